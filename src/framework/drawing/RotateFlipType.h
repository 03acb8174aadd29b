// RotateFlipType: a rotation clockwise followed by a flip; the numbers are GDI+'s (several names share one
// value: a 180-degree turn with an X flip is a Y flip).
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class RotateFlipType : int32_t {
  RotateNoneFlipNone = 0,
  Rotate90FlipNone = 1,
  Rotate180FlipNone = 2,
  Rotate270FlipNone = 3,
  RotateNoneFlipX = 4,
  Rotate90FlipX = 5,
  Rotate180FlipX = 6,
  Rotate270FlipX = 7,
  RotateNoneFlipY = 6,
  Rotate90FlipY = 7,
  Rotate180FlipY = 4,
  Rotate270FlipY = 5,
  RotateNoneFlipXY = 2,
  Rotate90FlipXY = 3,
  Rotate180FlipXY = 0,
  Rotate270FlipXY = 1
};

}  // namespace zelqo
