// Reading a column's data type back from its stored name.
#pragma once

#include "framework/system/CString.h"
#include "framework/system/Type.h"

namespace zelqo::internal {

// The kind with that display name, else the registered class of that name (a data type
// that has type information is stored under its type-information name); neither raises
// ArgumentOutOfRangeException.
Type DataTypeByName(const CString& name);

}  // namespace zelqo::internal
