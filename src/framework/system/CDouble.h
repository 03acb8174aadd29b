// CDouble: a double with boxing, comparison against boxed values, parsing and text in the
// user's locale (its decimal separator).
//
//   CDouble(3.14159).ToString(u"%.2f", nullptr);   // "3.14" ("3,14" in a comma locale)
//
// A value; thread rules: none needed.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CDouble {
 public:
  constexpr CDouble() noexcept = default;
  constexpr CDouble(double value) noexcept : Value_(value) {}

  static constexpr CDouble FromDouble(double value) noexcept { return CDouble(value); }
  constexpr double ToDouble() const noexcept { return Value_; }

  // Kind System_Double.
  CObject ToCObject() const;
  // Kind System_Double required, else the cast error to Double.
  static CDouble FromCObject(const CObject& value);

  friend constexpr CDouble operator+(CDouble a, double b) noexcept { return CDouble(a.Value_ + b); }
  // An integer only: a fractional subtrahend would be cut silently.
  template <std::integral T>
  friend constexpr CDouble operator-(CDouble a, T b) noexcept {
    return CDouble(a.Value_ - static_cast<double>(b));
  }

  // 1 for the null value; ArgumentException "Arg_MustBeDouble" for another kind; otherwise
  // -1 when this value is smaller or either is NaN, 1 when greater, 0 when equal.
  int32_t CompareTo(const CObject& value) const;

  // Digits with the locale's decimal separator and an optional exponent, blanks around
  // allowed; anything else raises EConvertError.
  static CDouble Parse(const CString& s);
  static CDouble Parse(const CString& s, char16_t decimalSeparator);

  // Up to 15 significant digits in the locale's notation.
  CString ToString() const;
  CString ToString(char16_t decimalSeparator) const;
  // An empty format gives ToString(). Otherwise a printf-style template with at most one
  // floating-point conversion, %[-][width][.precision] and f, e, g or n ("%.2f"); text
  // without a percent sign comes back unchanged. Any other template raises FormatException
  // "Format_InvalidString". The provider is not used.
  CString ToString(const CString& format, const Ref<IFormatProvider>& provider) const;

 private:
  double Value_ = 0;
};

}  // namespace zelqo
