// Small value helpers of the parser: the strict kind conversions it relies on and the
// number rules of its literals and functions.
#pragma once

#include <cstdint>
#include <string>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

inline bool IsString(const CObject& value) { return !value.IsNull() && value.GetKind() == System_String; }

// A Double is required (the cast error otherwise, also for the null value).
inline double DoubleOf(const CObject& value) {
  if (value.GetKind() != System_Double) RaiseCastError(value.GetKind(), System_Double);
  return value.ToDouble();
}
// A 32-bit integer is required; enumerations and sets do not count.
inline int32_t Int32Of(const CObject& value) {
  if (value.GetKind() != System_Int32) RaiseCastError(value.GetKind(), System_Int32);
  return value.ToInteger();
}

// "==": two nulls equal, a null and a value differ, otherwise equal by kind.
inline bool ValuesEqual(const CObject& a, const CObject& b) { return a == b; }

// The run-time library's float-to-text form of a table row's value.
CString DoubleText(double value);
std::u16string DecimalText(int64_t value);

}  // namespace zelqo::internal
