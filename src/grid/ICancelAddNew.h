// ICancelAddNew: a data list that wants to hear when the new item a row list inserted is
// committed (EndNew) or abandoned (CancelNew), by the item's index. The row list asks its
// data for it at the end of a row edit of a new item; no list of the program answers it, so
// it matters only for data that comes from outside.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"

namespace zelqo {

class ICancelAddNew : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{CF222852-2560-41F9-A442-F30987CC75D5}");

  virtual void CancelNew(int32_t itemIndex) = 0;
  virtual void EndNew(int32_t itemIndex) = 0;

 protected:
  ~ICancelAddNew() = default;
};

}  // namespace zelqo
