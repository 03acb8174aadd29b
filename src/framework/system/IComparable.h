// IComparable: an object that orders itself against a value. CObject.CompareTo asks the
// held object or interface for it before falling back to its own rules.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/Ref.h"

namespace zelqo {

class IComparable : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{876AF0A2-4929-4210-B1D0-1F4AF313D3D0}");

  // Negative, zero or positive as this sorts before, with or after other.
  virtual int32_t CompareTo(const CObject& other) = 0;

 protected:
  ~IComparable() = default;
};

}  // namespace zelqo
