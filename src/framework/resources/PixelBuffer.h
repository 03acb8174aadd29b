// The pixels of a decoded image, in a buffer of our own that the GUI layer wraps without
// copying (QImage::Format_ARGB32 has the same layout).
//
// Layout: rows top to bottom, Stride bytes apart (Width * 4); each pixel one 32-bit word
// 0xAARRGGBB in native byte order (bytes B, G, R, A on little-endian machines), alpha not
// premultiplied.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/resources/GdiplusStatus.h"

namespace zelqo {

struct PixelBuffer {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  std::vector<uint32_t> Pixels;
  // The image file had an alpha channel or a transparent colour.
  bool HasAlpha = false;

  uint32_t Pixel(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }
};

// Decodes a complete PNG or JPEG file. On failure `out` is left empty.
GdiplusStatus DecodeImage(std::span<const uint8_t> file, PixelBuffer& out);

// The largest image accepted, in pixels (256 MB of pixel data); a file that claims more is
// refused before anything is allocated.
inline constexpr uint64_t kMaxImagePixels = uint64_t{1} << 26;

}  // namespace zelqo
