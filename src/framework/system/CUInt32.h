// CUInt32: a 32-bit unsigned integer that compares against boxed values.
#pragma once

#include <cstdint>

#include "framework/Forward.h"

namespace zelqo {

class CUInt32 {
 public:
  constexpr CUInt32() noexcept = default;
  constexpr CUInt32(uint32_t value) noexcept : Value_(value) {}

  static constexpr CUInt32 FromCardinal(uint32_t value) noexcept { return CUInt32(value); }
  constexpr uint32_t ToCardinal() const noexcept { return Value_; }

  // 1 for the null value; ArgumentException "Arg_MustBeUInt32" for another kind; otherwise
  // the unsigned comparison, -1, 0 or 1.
  int32_t CompareTo(const CObject& value) const;

 private:
  uint32_t Value_ = 0;
};

}  // namespace zelqo
