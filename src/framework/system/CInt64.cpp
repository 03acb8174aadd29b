/*
 * Holds the CInt64 operations that can raise, along with the text conversions. Each one checks its
 * input before using the value: the kind before unboxing, the divisor before dividing, null before
 * parsing.
 */
#include "framework/system/CInt64.h"

#include <limits>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/internal/NumberText.h"

namespace zelqo {

namespace {
[[noreturn]] void ThrowDivideByZero() { throw EZeroDivide(CString(u"Division by zero")); }
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
}  // namespace

CInt64 CInt64::FromCObject(const CObject& value) {
  const TTypes kind = value.GetKind();
  // Int32 is accepted because widening loses nothing; other kinds, null included, end in the cast
  // error.
  if (kind != System_Int32 && kind != System_Int64) RaiseCastError(kind, System_Int64);
  return CInt64(value.ToInt64());
}

CInt64 CInt64::IntDivide(CInt64 a, CInt64 b) {
  if (b.Value_ == 0) ThrowDivideByZero();
  // The one quotient that does not fit: it wraps to the dividend.
  if (b.Value_ == -1) return -a;
  return CInt64(a.Value_ / b.Value_);
}

CInt64 CInt64::Modulus(CInt64 a, CInt64 b) {
  if (b.Value_ == 0) ThrowDivideByZero();
  if (b.Value_ == -1) return CInt64(0);  // kMin % -1 would trap
  return CInt64(a.Value_ % b.Value_);
}

int32_t CInt64::CompareTo(const CObject& value) const {
  if (value.IsNull()) return 1;
  // Stricter than FromCObject: a boxed Int32 is refused here, even when the numbers are equal.
  if (value.GetKind() != System_Int64) throw ArgumentException(CString(u"Arg_MustBeInt64"));
  const int64_t other = value.ToInt64();
  // Comparing avoids the overflow that a subtraction would meet with values far apart.
  return Value_ < other ? -1 : (Value_ > other ? 1 : 0);
}

CInt64 CInt64::Parse(const CString& s) {
  // Must come first, so that null text raises its own exception and not EConvertError.
  s.CheckNotNull();
  auto value = internal::ParseInt64(s.View(), /*is32Bit=*/false);
  if (!value) throw EConvertError(CString::Concat(CString(u"'"), s, CString(u"' is not a valid integer value")));
  return CInt64(*value);
}

CString CInt64::ToString() const { return CString(internal::FormatInt64(Value_)); }

CString CInt64::ToString(const CString&, const Ref<IFormatProvider>&) const { return ToString(); }

}  // namespace zelqo
