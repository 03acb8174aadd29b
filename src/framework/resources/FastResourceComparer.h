// FastResourceComparer: the name hash of the ".resources" format and the ordinal comparison
// of a name with its stored UTF-16LE bytes. Its comparisons of CObject values are not
// supported (NotImplementedException), so a Hashtable keyed with it cannot be searched.
#pragma once

#include <cstdint>
#include <span>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/IComparer.h"

namespace zelqo {

class FastResourceComparer final : public Implements<TBaseInterfacedObject, IComparer>, public virtual IEqualityComparer {
 public:
  // The one shared instance, created on first use under the process-wide lock.
  static Ref<FastResourceComparer> Default();

  // h = (h * 33) xor c from 5381 over the UTF-16 code units, wrapping at 32 bits.
  static int32_t HashName(const CString& name);
  static int32_t HashName(std::u16string_view name);
  // a against bCharLength code units stored as UTF-16LE in bytes: the first difference
  // a[i] - stored[i], else length(a) - bCharLength.
  static int32_t CompareOrdinal(const CString& a, std::span<const uint8_t> bytes, int32_t bCharLength);
  static int32_t CompareOrdinal(std::span<const uint8_t> bytes, int32_t aCharLength, const CString& b);

  int32_t Compare(const CObject& x, const CObject& y) override;
  bool Equals(const CObject& x, const CObject& y) override;
  int32_t GetHashCode(const CObject& obj) override;
  using TBaseInterfacedObject::Equals;
  using TBaseInterfacedObject::GetHashCode;
};

}  // namespace zelqo
