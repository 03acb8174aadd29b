/*
 * Orders an unsigned 32-bit number against a boxed value, ruling out null and other kinds before
 * it unboxes.
 */
#include "framework/system/CUInt32.h"

#include "framework/system/CException.h"
#include "framework/system/CObject.h"

namespace zelqo {

int32_t CUInt32::CompareTo(const CObject& value) const {
  if (value.IsNull()) return 1;
  if (value.GetKind() != System_UInt32) throw ArgumentException(CString(u"Arg_MustBeUInt32"));
  const uint32_t other = value.ToUInt32();
  // Compared, not subtracted, because an unsigned difference would wrap.
  return Value_ < other ? -1 : (Value_ > other ? 1 : 0);
}

}  // namespace zelqo
