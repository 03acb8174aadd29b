// The engines read the keys and values of their untyped dictionaries and lists back as the
// interfaces they hold, through the converter the typed collections use.
//
//   Ref<ITask> task = internal::As<ITask>(entry->Key());
#pragma once

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo::internal {

template <class I>
Ref<I> As(const CObject& value) {
  return CObjectCast<Ref<I>>::Default()->ReverseCast(value);
}

}  // namespace zelqo::internal
