// The comparisons of styles and style parts take an object that must be there: comparing
// with nil raises instead of reading through it.
#pragma once

#include "framework/system/CException.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

template <class T>
T& RequiredArgument(T* value, const char16_t* name) {
  if (!value) throw ArgumentNullException(CString(name));
  return *value;
}

}  // namespace zelqo::internal
