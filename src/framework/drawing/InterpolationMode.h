// InterpolationMode: how a scaled image samples its pixels; the numbers are GDI+'s.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class InterpolationMode : int32_t {
  Invalid = -1,
  Default = 0,
  LowQuality = 1,
  HighQuality = 2,
  Bilinear = 3,
  Bicubic = 4,
  NearestNeighbor = 5,
  HighQualityBilinear = 6,
  HighQualityBicubic = 7
};

}  // namespace zelqo
