// CImage: the base of the bitmap classes: size, pixel format, image flags and the pixels
// themselves, in our own buffer that the GUI layer wraps without copying. Free of any GUI
// toolkit.
//
// The pixels are 32-bit words in the layout of PixelBuffer; their meaning follows the pixel
// format: 0xAARRGGBB (Format32bppARGB), premultiplied (Format32bppPARGB), or 0xFFRRGGBB with
// the alpha byte always 0xFF (Format32bppRGB, so that the GUI layer can wrap it as an opaque
// image).
//
// Lifetime: reference-counted. Thread rules: one thread at a time.
#pragma once

#include <cstdint>

#include "framework/drawing/CPixelFormat.h"
#include "framework/drawing/CSize.h"
#include "framework/resources/GdiplusStatus.h"
#include "framework/resources/PixelBuffer.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class CImage : public TBaseInterfacedObject {
 public:
  // The GDI+ image flag of an image with an alpha channel.
  static constexpr int32_t ImageFlagsHasAlpha = 0x2;

  int32_t Width() const noexcept { return Pixels_.Width; }
  int32_t Height() const noexcept { return Pixels_.Height; }
  CSize Size() const noexcept { return CSize::Create(Width(), Height()); }
  CPixelFormat PixelFormat() const noexcept { return Format_; }
  // The GDI+ image flags: ImageFlagsHasAlpha when the format has an alpha channel.
  int32_t Flags() const noexcept;
  // The status of the last operation that reports one (Ok, or why it failed).
  GdiplusStatus GetLastStatus() const noexcept { return Status_; }

  const PixelBuffer& Pixels() const noexcept { return Pixels_; }
  // Writable pixels. Keep the size: the GUI layer may be painting over this buffer.
  PixelBuffer& MutablePixels() noexcept { return Pixels_; }

 protected:
  CImage() = default;

  PixelBuffer Pixels_;
  CPixelFormat Format_ = CPixelFormat::Format32bppARGB;
  GdiplusStatus Status_ = GdiplusStatus::Ok;
};

}  // namespace zelqo
