// CInteger: a 32-bit signed integer with wrapping arithmetic, boxing, comparison against
// boxed values, parsing and text.
//
//   CInteger n = CInteger::Parse(text);   // EConvertError "'x' is not a valid integer value"
//
// A value; thread rules: none needed.
#pragma once

#include <compare>
#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CInteger {
 public:
  constexpr CInteger() noexcept = default;
  constexpr CInteger(int32_t value) noexcept : Value_(value) {}

  static constexpr CInteger Create(int32_t value) noexcept { return CInteger(value); }
  static constexpr CInteger FromInteger(int32_t value) noexcept { return CInteger(value); }
  constexpr int32_t ToInteger() const noexcept { return Value_; }

  // Kind System_Int32.
  CObject ToCObject() const;
  // Kind System_Int32 required, else the cast error to Int32.
  static CInteger FromCObject(const CObject& value);

  // Two's-complement wrap on overflow.
  friend constexpr CInteger operator+(CInteger a, CInteger b) noexcept {
    return CInteger(static_cast<int32_t>(static_cast<uint32_t>(a.Value_) + static_cast<uint32_t>(b.Value_)));
  }
  friend constexpr CInteger operator-(CInteger a, CInteger b) noexcept {
    return CInteger(static_cast<int32_t>(static_cast<uint32_t>(a.Value_) - static_cast<uint32_t>(b.Value_)));
  }
  friend constexpr CInteger operator|(CInteger a, CInteger b) noexcept { return CInteger(a.Value_ | b.Value_); }
  friend constexpr bool operator==(CInteger, CInteger) noexcept = default;
  friend constexpr auto operator<=>(CInteger, CInteger) noexcept = default;

  // -1, 0, 1.
  int32_t CompareTo(int32_t value) const noexcept { return Value_ < value ? -1 : (Value_ > value ? 1 : 0); }
  // 1 for the null value; ArgumentException "Arg_MustBeInt32" for another kind.
  int32_t CompareTo(const CObject& value) const;

  // Optional blanks, a sign, decimal digits or "$"/"0x" and hexadecimal digits. Bad text or
  // a value outside 32 bits raises EConvertError; a null text NullReferenceException.
  static CInteger Parse(const CString& s);

  CString ToString() const;
  // Plain decimal text: integers take no format.
  CString ToString(const CString& format, const Ref<IFormatProvider>& provider) const;

 private:
  int32_t Value_ = 0;
};

}  // namespace zelqo
