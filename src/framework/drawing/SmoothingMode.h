// SmoothingMode: whether lines and fills are antialiased; the numbers are GDI+'s.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class SmoothingMode : int32_t {
  Invalid = -1,
  Default = 0,
  HighSpeed = 1,
  HighQuality = 2,
  None = 3,
  AntiAlias = 4,
  AntiAlias8x8 = 5
};

}  // namespace zelqo
