// Conversions of one pixel word between the three 32-bit pixel formats, through
// non-premultiplied ARGB.
#pragma once

#include <cstdint>

#include "framework/drawing/CPixelFormat.h"

namespace zelqo::internal {

inline bool IsSupportedPixelFormat(CPixelFormat format) noexcept {
  return format == CPixelFormat::Format32bppRGB || format == CPixelFormat::Format32bppARGB ||
         format == CPixelFormat::Format32bppPARGB;
}

inline bool HasAlphaChannel(CPixelFormat format) noexcept { return format != CPixelFormat::Format32bppRGB; }

// Rounds a channel scaled by alpha / 255 to the nearest byte.
inline uint32_t ScaleChannel(uint32_t channel, uint32_t alpha) noexcept { return (channel * alpha + 127) / 255; }

inline uint32_t ToArgb(uint32_t word, CPixelFormat format) noexcept {
  if (format == CPixelFormat::Format32bppRGB) return word | 0xFF000000u;
  if (format != CPixelFormat::Format32bppPARGB) return word;
  const uint32_t a = word >> 24;
  if (a == 0) return 0;
  auto un = [a](uint32_t c) { return c >= a ? 255u : (c * 255 + a / 2) / a; };
  return a << 24 | un(word >> 16 & 0xFF) << 16 | un(word >> 8 & 0xFF) << 8 | un(word & 0xFF);
}

// An opaque format keeps the colour and drops the alpha.
inline uint32_t FromArgb(uint32_t argb, CPixelFormat format) noexcept {
  if (format == CPixelFormat::Format32bppRGB) return argb | 0xFF000000u;
  if (format != CPixelFormat::Format32bppPARGB) return argb;
  const uint32_t a = argb >> 24;
  return a << 24 | ScaleChannel(argb >> 16 & 0xFF, a) << 16 | ScaleChannel(argb >> 8 & 0xFF, a) << 8 |
         ScaleChannel(argb & 0xFF, a);
}

}  // namespace zelqo::internal
