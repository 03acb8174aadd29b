/*
 * Boxing, comparison, parsing and text for CInteger. Boxed values must be exactly Int32: an Int64
 * is refused even if its number would fit.
 */
#include "framework/system/CInteger.h"

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/internal/NumberText.h"

namespace zelqo {

CObject CInteger::ToCObject() const { return CObject::FromInteger(Value_); }

CInteger CInteger::FromCObject(const CObject& value) {
  if (value.GetKind() != System_Int32) RaiseCastError(value.GetKind(), System_Int32);
  return CInteger(value.ToInteger());
}

int32_t CInteger::CompareTo(const CObject& value) const {
  if (value.IsNull()) return 1;
  if (value.GetKind() != System_Int32) throw ArgumentException(CString(u"Arg_MustBeInt32"));
  // The unboxed number goes to the plain int32_t overload, so both forms share one ordering.
  return CompareTo(value.ToInteger());
}

CInteger CInteger::Parse(const CString& s) {
  s.CheckNotNull();
  // The 32-bit flag makes the parser reject text such as "2147483648", which the cast below would
  // otherwise silently narrow. "$FFFFFFFF" is accepted and ends up as -1.
  auto value = internal::ParseInt64(s.View(), /*is32Bit=*/true);
  if (!value) throw EConvertError(CString::Concat(CString(u"'"), s, CString(u"' is not a valid integer value")));
  return CInteger(static_cast<int32_t>(*value));
}

CString CInteger::ToString() const { return CString(internal::FormatInt64(Value_)); }

CString CInteger::ToString(const CString&, const Ref<IFormatProvider>&) const { return ToString(); }

}  // namespace zelqo
