// The interface of type I held by a value, by a checked cast (some of the data model's
// interfaces carry no id to query by); nil for any other value.
#pragma once

#include "framework/system/CObject.h"

namespace zelqo::internal {

template <class I>
Ref<I> InterfaceOf(const CObject& value) {
  if (value.GetKind() != System_Interface) return nullptr;
  Ref<IBaseInterface> intf = value.ToInterface();
  I* typed = dynamic_cast<I*>(intf.get());
  return typed ? Ref<I>::Retain(typed) : nullptr;
}

}  // namespace zelqo::internal
