// Small value helpers of the parser: the strict kind conversions it relies on.
#pragma once

#include <cstdint>

#include "framework/system/CDouble.h"
#include "framework/system/CInteger.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

inline bool IsString(const CObject& value) { return !value.IsNull() && value.GetKind() == System_String; }

// A Double is required (the cast error otherwise).
inline double DoubleOf(const CObject& value) { return CDouble::FromCObject(value).ToDouble(); }
// A 32-bit integer is required; enumerations and sets do not count.
inline int32_t Int32Of(const CObject& value) { return CInteger::FromCObject(value).ToInteger(); }

// "==": two nulls equal, a null and a value differ, otherwise equal by kind.
inline bool ValuesEqual(const CObject& a, const CObject& b) { return a == b; }

// The range name of an argument text such as "CHILDS(Start)": the upper-cased text before
// its first "(", or null when it has none.
inline CString RangePrefix(const CString& text, int32_t& brace) {
  brace = text.IndexOf(u'(');
  if (brace < 0) return CString();
  return text.Substring(0, brace).ToUpper();
}

// The float-to-text form of a table row's value.
inline CString DoubleText(double value) { return CDouble(value).ToString(); }

}  // namespace zelqo::internal
