// GraphicsUnit: the unit of a length or of a font size; the numbers are GDI+'s. The system draws in pixels.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class GraphicsUnit : uint8_t {
  World = 0,
  Display = 1,
  Pixel = 2,
  Point = 3,
  Inch = 4,
  Document = 5,
  Millimeter = 6
};

}  // namespace zelqo
