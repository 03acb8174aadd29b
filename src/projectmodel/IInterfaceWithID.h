// IInterfaceWithID: an entity with an identity (calendars, rules, tasks, dependencies,
// resources, requirements, the ISA-95 objects, schedule messages). Equality and hashing of
// entities go by the ID, a CObject that is null until the entity has one.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class IInterfaceWithID : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{43D4F3B8-E9D6-48B4-9491-2413CF4F32F3}");

  virtual CObject get_ID() = 0;
  virtual void set_ID(const CObject& value) = 0;

 protected:
  ~IInterfaceWithID() = default;
};

}  // namespace zelqo
