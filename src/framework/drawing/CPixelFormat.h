// CPixelFormat: the layout of a bitmap's pixels; the numbers are GDI+'s (bits 8-15 the bits per pixel,
// 0x40000 alpha, 0x80000 premultiplied alpha, 0x200000 canonical).
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class CPixelFormat : int32_t {
  Format32bppRGB = 0x22009,
  Format32bppARGB = 0x26200a,
  Format32bppPARGB = 0xe200b
};

}  // namespace zelqo
