/*
 * Boxed comparison and text for CBoolean: a null value sorts before both booleans, and a value of
 * another kind is refused.
 */
#include "framework/system/CBoolean.h"

#include "framework/system/CException.h"
#include "framework/system/CObject.h"

namespace zelqo {

int32_t CBoolean::CompareTo(const CObject& value) const {
  if (value.IsNull()) return 1;
  if (value.GetKind() != System_Boolean) throw ArgumentException(CString(u"Arg_MustBeBoolean"));
  return CompareTo(value.ToBoolean());
}

CString CBoolean::ToString() const { return CString(Value_ ? u"True" : u"False"); }

}  // namespace zelqo
