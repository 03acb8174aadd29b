// The model object as the interface a reader or writer needs; an object that does not answer
// it cannot be mapped and raises InvalidCastException "Interface not supported".
#pragma once

#include "framework/system/CException.h"
#include "framework/system/Ref.h"

namespace zelqo::internal {

template <class I, class U>
Ref<I> RequireInterface(const Ref<U>& object) {
  Ref<I> typed = Query<I>(object);
  if (!typed) throw InvalidCastException(CString(u"Interface not supported"));
  return typed;
}

}  // namespace zelqo::internal
