// IVirtualDatasetColumns: how the model of a dataset over a data model reaches the
// dataset's column logic (the model answers it through its query controllers).
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IDataModel;

class IVirtualDatasetColumns : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{29617640-6A53-4F4B-BD8D-2A93491529A2}");

  // Takes the level count and clones of the columns of source.
  virtual void CopyStructure(IDataModel* source) = 0;
  // Builds the columns from the fields unless that was done already.
  virtual void EnsureColumns() = 0;
  // Builds the columns from the fields.
  virtual void UpdateColumns() = 0;

 protected:
  ~IVirtualDatasetColumns() = default;
};

}  // namespace zelqo
