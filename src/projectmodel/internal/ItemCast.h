// Typed reads of the model's lists and dictionaries: the stored CObject's interface, asked
// for the element interface. The null value gives null; a value of another kind raises the
// CObject cast error; an interface that is not an I raises InvalidCastException
// "Interface not supported".
#pragma once

#include "framework/system/CException.h"
#include "framework/system/CObject.h"

namespace zelqo::internal {

// The I the value holds, or null when it holds another interface (or none), without
// counting a reference when the object answers the query with itself (hashing, comparing
// and gathering read items at every step, and a count would touch each item twice more);
// keep holds any other answer.
template <class I>
I* PeekItemOrNull(const CObject& value, Ref<I>& keep) {
  if (value.IsNull()) return nullptr;
  if (value.GetKind() != System_Interface) (void)value.ToInterface();  // raises the cast error
  return Borrow<I>(value.GetReference().get(), keep);
}

// As PeekItemOrNull, where an interface that is not an I is an error.
template <class I>
I* PeekItem(const CObject& value, Ref<I>& keep) {
  I* typed = PeekItemOrNull<I>(value, keep);
  if (!typed && !value.IsNull()) throw InvalidCastException(u"Interface not supported");
  return typed;
}

// The same answer as a counted reference: one count, the one handed out.
template <class I>
Ref<I> CastItem(const CObject& value) {
  Ref<I> keep;
  I* typed = PeekItem<I>(value, keep);
  if (keep) return keep;
  return Ref<I>::Retain(typed);
}

}  // namespace zelqo::internal
