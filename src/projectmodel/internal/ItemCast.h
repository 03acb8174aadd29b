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
  if (value.IsNull()) return nullptr;
  if (value.GetKind() != System_Interface) (void)value.ToInterface();  // raises the cast error
  // The query's own reference is the one handed out: no copy of the stored one is counted.
  Ref<I> typed = Query<I>(value.GetReference().get());
  if (!typed) throw InvalidCastException(u"Interface not supported");
  return typed;
}

}  // namespace zelqo::internal
