// LineCap: the shape at the ends of a line; the numbers are GDI+'s.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class LineCap : uint8_t {
  Flat = 0,
  Square = 1,
  Round = 2,
  Triangle = 3,
  NoAnchor = 16,
  SquareAnchor = 17,
  RoundAnchor = 18,
  DiamondAnchor = 19,
  ArrowAnchor = 20,
  Custom = 255
};

}  // namespace zelqo
