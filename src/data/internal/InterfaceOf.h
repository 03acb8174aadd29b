// The interface of type I held by a value, by a checked cast (some of the data model's
// interfaces carry no id to query by); nil for any other value.
#pragma once

#include "framework/system/CObject.h"

namespace zelqo::internal {

template <class I>
Ref<I> InterfaceOf(const CObject& value) {
  if (value.GetKind() != System_Interface) return nullptr;
  IBaseInterface* held = value.GetReference().get();
  I* typed = held ? CastAnswer<I>(held) : nullptr;
  return typed ? Ref<I>::Retain(typed) : nullptr;
}

}  // namespace zelqo::internal
