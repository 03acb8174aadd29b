/*
 * Gives out new heap-allocated event arguments, or one static instance that must not be Disposed.
 */
#include "framework/system/EventArgs.h"

namespace zelqo {

CObject EventArgs::Clone() { return CObject::Create(new EventArgs(), true); }

EventArgs* EventArgs::Empty() {
  static EventArgs instance;
  return &instance;
}

}  // namespace zelqo
