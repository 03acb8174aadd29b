// TProjectMemoryDataModel: the local task table of a project. Its rows hold the task objects;
// every value is read through the owning project, so summary rows and task properties
// answer the same from the table as from the project.
//
// Lifetime: owned by its project, which it references without counting.
#pragma once

#include "data/TDataModel.h"

namespace zelqo {

class TProjectDataModel;

class TProjectMemoryDataModel : public TDataModel {
 public:
  explicit TProjectMemoryDataModel(TProjectDataModel* projectDataModel) : ProjectDataModel_(projectDataModel) {}

  CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) override;

 private:
  TProjectDataModel* ProjectDataModel_;  // not counted: the project owns this table
};

}  // namespace zelqo
