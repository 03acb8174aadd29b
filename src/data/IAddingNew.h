// IAddingNew: a list that hands an editor a new blank item (not added to the list); the
// model's typed lists answer it, and the grid's row lists ask for it when a row is inserted.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class IAddingNew : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{8039071B-7421-4214-B559-83282FA1221D}");

  virtual CObject AddingNew() = 0;

 protected:
  ~IAddingNew() = default;
};

}  // namespace zelqo
