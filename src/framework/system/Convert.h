// Convert: the class-function names under which values come out of a CObject. Each is the
// CObject conversion of the same name (null value: NullReferenceException unless noted;
// wrong kind: the cast error).
#pragma once

#include <cstdint>

#include "framework/system/CObject.h"

namespace zelqo {

class Convert {
 public:
  Convert() = delete;

  static bool ToBoolean(const CObject& value) { return value.ToBoolean(); }
  static int32_t ToInt32(const CObject& value) { return value.ToInteger(); }
  static uint32_t ToUInt32(const CObject& value) { return value.ToUInt32(); }
  static int64_t ToInt64(const CObject& value) { return value.ToInt64(); }
  static double ToDouble(const CObject& value) { return value.ToDouble(); }
  static Type ToType(const CObject& value) { return value.ToType(); }
  static ObjectArray ToArray(const CObject& value) { return value.ToArray(); }
  // The null value gives the null string.
  static CString ToString(const CObject& value) { return value.ToCString(); }
  // The null value gives nullptr.
  static TObject* ToObject(const CObject& value) { return value.ToObject(); }
};

}  // namespace zelqo
