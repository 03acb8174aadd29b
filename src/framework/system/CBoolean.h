// CBoolean: a Boolean with .NET-style comparison and text ("True", "False").
#pragma once

#include <cstdint>

#include "framework/Forward.h"

namespace zelqo {

class CBoolean {
 public:
  constexpr CBoolean() noexcept = default;
  constexpr CBoolean(bool value) noexcept : Value_(value) {}

  static constexpr CBoolean FromBoolean(bool value) noexcept { return CBoolean(value); }
  constexpr bool ToBoolean() const noexcept { return Value_; }

  // 0 when equal, 1 when this value is true, else -1.
  constexpr int32_t CompareTo(bool value) const noexcept { return Value_ == value ? 0 : (Value_ ? 1 : -1); }
  // 1 for the null value; ArgumentException "Arg_MustBeBoolean" for another kind.
  int32_t CompareTo(const CObject& value) const;

  CString ToString() const;

 private:
  bool Value_ = false;
};

}  // namespace zelqo
