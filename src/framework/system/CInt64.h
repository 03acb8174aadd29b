// CInt64: a 64-bit signed integer with wrapping arithmetic, the mixed integer/floating
// operators the date arithmetic uses, boxing and text.
//
//   CInt64 ticks = 7;
//   CInt64::IntDivide(ticks, -2);   // -3 (truncates toward zero)
//   ticks % CInt64(-2);             // 1  (sign of the dividend)
//   ticks / CInt64(-2);             // -3.5 (a double)
//
// Integer division by zero raises EZeroDivide; everything else wraps (done in unsigned
// arithmetic, so the wrap is defined). A value; thread rules: none needed.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CInt64 {
 public:
  constexpr CInt64() noexcept = default;
  constexpr CInt64(int64_t value) noexcept : Value_(value) {}

  static constexpr CInt64 FromInt64(int64_t value) noexcept { return CInt64(value); }
  constexpr int64_t ToInt64() const noexcept { return Value_; }

  // Kind System_Int32 (sign-extended) or System_Int64, else the cast error to Int64.
  static CInt64 FromCObject(const CObject& value);

  friend constexpr CInt64 operator+(CInt64 a, CInt64 b) noexcept { return Wrap(Bits(a) + Bits(b)); }
  friend constexpr CInt64 operator-(CInt64 a, CInt64 b) noexcept { return Wrap(Bits(a) - Bits(b)); }
  friend constexpr CInt64 operator-(CInt64 a) noexcept { return Wrap(0 - Bits(a)); }
  friend constexpr CInt64 operator*(CInt64 a, CInt64 b) noexcept { return Wrap(Bits(a) * Bits(b)); }
  template <std::integral T>
  friend constexpr CInt64 operator*(CInt64 a, T b) noexcept {
    return Wrap(Bits(a) * static_cast<uint64_t>(static_cast<int64_t>(b)));
  }
  template <std::floating_point T>
  friend constexpr double operator*(CInt64 a, T b) noexcept {
    return static_cast<double>(a.Value_) * static_cast<double>(b);
  }
  // The floating-point quotient (IEEE rules for a zero divisor).
  friend constexpr double operator/(CInt64 a, CInt64 b) noexcept {
    return static_cast<double>(a.Value_) / static_cast<double>(b.Value_);
  }
  template <std::floating_point T>
  friend constexpr double operator/(CInt64 a, T b) noexcept {
    return static_cast<double>(a.Value_) / static_cast<double>(b);
  }
  // div and mod: truncating toward zero, the remainder takes the dividend's sign. A zero
  // divisor raises EZeroDivide; the most negative value div -1 wraps to itself.
  static CInt64 IntDivide(CInt64 a, CInt64 b);
  static CInt64 Modulus(CInt64 a, CInt64 b);
  friend CInt64 operator%(CInt64 a, CInt64 b) { return Modulus(a, b); }

  friend constexpr bool operator==(CInt64, CInt64) noexcept = default;
  friend constexpr auto operator<=>(CInt64, CInt64) noexcept = default;

  // 1 for the null value; ArgumentException "Arg_MustBeInt64" for another kind.
  int32_t CompareTo(const CObject& value) const;

  // Optional blanks, a sign, decimal digits or "$"/"0x" and hexadecimal digits. Bad text or
  // a value outside 64 bits raises EConvertError; a null text NullReferenceException.
  static CInt64 Parse(const CString& s);

  CString ToString() const;
  // Decimal text; format and provider are not used.
  CString ToString(const CString& format, const Ref<IFormatProvider>& provider) const;

 private:
  static constexpr uint64_t Bits(CInt64 v) noexcept { return static_cast<uint64_t>(v.Value_); }
  static constexpr CInt64 Wrap(uint64_t bits) noexcept { return CInt64(static_cast<int64_t>(bits)); }

  int64_t Value_ = 0;
};

}  // namespace zelqo
