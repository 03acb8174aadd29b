/*
 * Ties obj to a counted guard while Value_ keeps its address.
 */
#include "framework/system/IntPtr.h"

namespace zelqo {

IntPtr IntPtr::FromObject(TObject* obj) {
  IntPtr p;
  p.guard_ = AutoObject::Guard(obj);
  p.Value_ = obj;
  return p;
}

}  // namespace zelqo
