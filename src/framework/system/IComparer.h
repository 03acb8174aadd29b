// The comparer interfaces of sorting and hashing: IComparer orders two values,
// IEqualityComparer tests them for equality and hashes them consistently (equal values,
// equal hashes).
#pragma once

#include <cstdint>

#include "framework/system/Ref.h"
#include "framework/Forward.h"

namespace zelqo {

class IComparer : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{050CD2D1-2805-4A18-B200-A0F69880C2DB}");

  // Negative, zero or positive.
  virtual int32_t Compare(const CObject& x, const CObject& y) = 0;

 protected:
  ~IComparer() = default;
};

// No interface id: holders keep it typed, never ask for it by query.
class IEqualityComparer : public virtual IInterface {
 public:
  virtual bool Equals(const CObject& x, const CObject& y) = 0;
  virtual int32_t GetHashCode(const CObject& obj) = 0;

 protected:
  ~IEqualityComparer() = default;
};

}  // namespace zelqo
