// A collection or enumerator that can copy itself.
#pragma once

#include "framework/Forward.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class ICloneable : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{25304ED6-6BE4-4498-A273-596C6AB2D0EC}");

  // The copy wrapped in a CObject (each class says how deep it copies).
  virtual CObject Clone() = 0;

 protected:
  ~ICloneable() = default;
};

}  // namespace zelqo
