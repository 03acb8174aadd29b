// Small value helpers of the parser: the strict kind conversions it relies on and the
// number rules of its literals and functions.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/system/CDouble.h"
#include "framework/system/CInteger.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

inline constexpr double ParserPi = 3.141592653589793;
inline constexpr double ParserE = 2.718281828459045;

inline bool IsString(const CObject& value) { return !value.IsNull() && value.GetKind() == System_String; }

// A Double is required (the cast error otherwise).
inline double DoubleOf(const CObject& value) { return CDouble::FromCObject(value).ToDouble(); }
// A 32-bit integer is required; enumerations and sets do not count.
inline int32_t Int32Of(const CObject& value) { return CInteger::FromCObject(value).ToInteger(); }

// "==": two nulls equal, a null and a value differ, otherwise equal by kind.
inline bool ValuesEqual(const CObject& a, const CObject& b) { return a == b; }

// Toward zero, in 64 bits; values beyond the range saturate rather than being undefined.
int64_t Truncate(double value);
// To the nearest integer, halves to the even neighbour.
int64_t Round(double value);

// The digits of text in the base, each digit's value taken from its character's low byte;
// an empty text gives 0; a character that is not a digit of the base raises EConvertError
// "Cannot convert string to integer". 64-bit wrap-around, no overflow check.
int64_t ToInt64(const char16_t* chars, int32_t length, int32_t base);

// The run-time library's float-to-text form of a table row's value.
CString DoubleText(double value);
std::u16string DecimalText(int64_t value);

}  // namespace zelqo::internal
