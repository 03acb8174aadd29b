// TextRenderingHint: how text is rendered; the numbers are GDI+'s.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class TextRenderingHint : int32_t {
  SystemDefault = 0,
  SingleBitPerPixelGridFit = 1,
  SingleBitPerPixel = 2,
  AntiAliasGridFit = 3,
  AntiAlias = 4,
  ClearTypeGridFit = 5
};

}  // namespace zelqo
