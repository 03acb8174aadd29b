// WrapMode: how an image fills the area outside itself; the numbers are GDI+'s.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class WrapMode : int32_t {
  Tile = 0,
  TileFlipX = 1,
  TileFlipY = 2,
  TileFlipXY = 3,
  Clamp = 4
};

}  // namespace zelqo
