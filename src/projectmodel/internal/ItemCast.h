// Typed reads of the model's lists and dictionaries: the stored CObject's interface, asked
// for the element interface. The null value gives null; a value of another kind raises the
// CObject cast error; an interface that is not an I raises InvalidCastException
// "Interface not supported".
#pragma once

#include "framework/system/CException.h"
#include "framework/system/CObject.h"

namespace zelqo::internal {

template <class I>
Ref<I> CastItem(const CObject& value) {
  Ref<IBaseInterface> intf = value.ToInterface();
  if (!intf) return nullptr;
  Ref<I> typed = Query<I>(intf);
  if (!typed) throw InvalidCastException(u"Interface not supported");
  return typed;
}

}  // namespace zelqo::internal
