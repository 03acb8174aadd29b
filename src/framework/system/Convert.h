// Convert: the class-function names under which values come out of a CObject. Each is the
// CObject conversion of the same name (null value: NullReferenceException unless noted;
// wrong kind: the cast error). Also text to integers in a base, and text and ticks to dates.
//
//   Convert::ToInt32(CString(u"ff"), 16);   // 255
//   Convert::ToInt32(CString(u"1g"), 16);   // EConvertError "Cannot convert string to integer"
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CInt64.h"
#include "framework/system/CObject.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Variant.h"

namespace zelqo {

class Convert {
 public:
  Convert() = delete;

  static bool ToBoolean(const CObject& value) { return value.ToBoolean(); }
  static int32_t ToInt32(const CObject& value) { return value.ToInteger(); }
  static uint32_t ToUInt32(const CObject& value) { return value.ToUInt32(); }
  static int64_t ToInt64(const CObject& value) { return value.ToInt64(); }
  static int64_t ToInt64(const CInt64& value) { return value.ToInt64(); }
  static double ToDouble(const CObject& value) { return value.ToDouble(); }
  static Type ToType(const CObject& value) { return value.ToType(); }
  static ObjectArray ToArray(const CObject& value) { return value.ToArray(); }
  // The null value gives the null string.
  static CString ToString(const CObject& value) { return value.ToCString(); }
  // The null value gives nullptr.
  static TObject* ToObject(const CObject& value) { return value.ToObject(); }
  // Kind System_DateTime, range-checked as CDateTime::Create(ticks).
  static CDateTime ToDateTime(const CObject& value) { return CDateTime::Create(value.ToTicks(System_DateTime)); }
  static CTimeSpan ToTimeSpan(const CObject& value) { return CTimeSpan(value.ToTicks(System_TimeSpan)); }

  // Digits from the first character on, each worth its low byte's value: 0-9, A-F as 10-15,
  // a-z as 10-35. Reading stops at the first digit not below fromBase; stopping before the
  // end raises EConvertError "Cannot convert string to integer". The result wraps in 32
  // (64) bits. An empty text gives 0; the null string raises NullReferenceException; a
  // base outside 2 … 36 raises ArgumentException "Arg_InvalidBase".
  static int32_t ToInt32(const CString& value, int32_t fromBase);
  static int64_t ToInt64(const CString& value, int32_t fromBase);
  // CDateTime::Parse of the text; NullReferenceException for the null string.
  static CDateTime ToDateTime(const CString& value);
  // The integer in the variant's data. Our variants carry no decimal layout with a separate
  // sign byte, so the value is taken as it stands.
  static int64_t VariantToInt64(const Variant& value) { return value.AsInt64(); }
  // CDateTime::Create of the ticks, with its range check.
  static CDateTime ToDateTime(int64_t ticks) { return CDateTime::Create(ticks); }
};

}  // namespace zelqo
