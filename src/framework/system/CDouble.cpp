/*
 * Boxes, compares, parses and prints a double. The overloads without a separator look up the
 * user's decimal separator at each call and pass it on to the explicit ones. The text work is done
 * by the internal number helpers, which report bad input as an empty result; the methods here turn
 * that into an exception.
 */
#include "framework/system/CDouble.h"

#include <cmath>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/internal/NumberText.h"

namespace zelqo {

namespace {
// The platform's general float-to-text precision.
constexpr int kGeneralDigits = 15;
}  // namespace

CObject CDouble::ToCObject() const { return CObject::FromDouble(Value_); }

CDouble CDouble::FromCObject(const CObject& value) {
  if (value.GetKind() != System_Double) RaiseCastError(value.GetKind(), System_Double);
  return CDouble(value.ToDouble());
}

int32_t CDouble::CompareTo(const CObject& value) const {
  if (value.IsNull()) return 1;
  if (value.GetKind() != System_Double) throw ArgumentException(CString(u"Arg_MustBeDouble"));
  const double other = value.ToDouble();
  // Comparisons with NaN are false, so without the isnan tests NaN would fall through to the next
  // line and return 0, as if equal. NaN against NaN gives -1 as well.
  if (std::isnan(Value_) || std::isnan(other) || Value_ < other) return -1;
  return Value_ > other ? 1 : 0;
}

CDouble CDouble::Parse(const CString& s) { return Parse(s, internal::UserNumberSeparators().Decimal); }

CDouble CDouble::Parse(const CString& s, char16_t decimalSeparator) {
  // Null is stopped first, so it raises NullReferenceException and not the conversion error that
  // empty text gets.
  s.CheckNotNull();
  auto value = internal::ParseDouble(s.View(), decimalSeparator);
  if (!value)
    throw EConvertError(CString::Concat(CString(u"'"), s, CString(u"' is not a valid floating point value")));
  return CDouble(*value);
}

CString CDouble::ToString() const { return ToString(internal::UserNumberSeparators().Decimal); }

CString CDouble::ToString(char16_t decimalSeparator) const {
  return CString(internal::FormatGeneral(Value_, kGeneralDigits, decimalSeparator));
}

CString CDouble::ToString(const CString& format, const Ref<IFormatProvider>&) const {
  if (CString::IsNullOrEmpty(format)) return ToString();
  // The template is parsed here, never handed to a C formatter: a caller's text cannot
  // reach a conversion that reads arguments that are not there.
  auto text = internal::FormatPrintf(format.View(), Value_, internal::UserNumberSeparators());
  if (!text) throw FormatException(CString(u"Format_InvalidString"));
  return CString(*text);
}

}  // namespace zelqo
