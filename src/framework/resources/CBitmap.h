// CBitmap: the bitmap class of the drawing layer, kept free of any GUI toolkit in the core.
// It decodes image files (PNG or JPEG) into our own pixel buffer, which the GUI layer wraps
// without copying, and offers the pixel operations that need no GUI.
//
//   Ref<CBitmap> bmp = MakeRef<CBitmap>(CString(u"logo.png"));   // raises when unreadable
//   CColor c = bmp->GetPixel(0, 0);
//
// Two rules for failure: the bytes constructor (how resources make bitmaps) never raises
// and leaves a failed status (GetLastStatus) with no pixels and a size of 0 x 0; every
// other constructor and operation raises through GdiplusStatusCheck after keeping the status.
//
// A decoded file is Format32bppARGB when it has an alpha channel or a transparent colour,
// else Format32bppRGB. A bitmap made by size starts with all bits zero, as a GDI+ bitmap
// does (read as RGB: opaque black).
//
// Lifetime: reference-counted; a resource value (CObject) holding a bitmap shares it.
// Thread rules: one thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/drawing/CColor.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/RotateFlipType.h"
#include "framework/resources/CImage.h"
#include "framework/system/CString.h"

namespace zelqo {

// The GDI+ lock modes of LockBits.
inline constexpr int32_t ImageLockModeRead = 0x1;
inline constexpr int32_t ImageLockModeWrite = 0x2;

// A locked area's pixels in the asked format, as LockBits fills it.
struct BitmapData {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  CPixelFormat PixelFormat = CPixelFormat::Format32bppARGB;
  void* Scan0 = nullptr;
};

class CBitmap : public CImage {
 public:
  // A copy of the complete image file.
  explicit CBitmap(std::span<const uint8_t> imageFile);
  explicit CBitmap(std::vector<uint8_t>&& imageFile);
  // The image file of that name. FileNotFoundException "GdiplusFileNotFound" when it cannot
  // be read, ArgumentException "GdiplusUnknownImageFormat" for bytes that are no image.
  // Colour management is not offered: the flag is accepted and ignored.
  explicit CBitmap(const CString& fileName, bool useEmbeddedColorManagement = false);
  // A bitmap of that size with all bits zero. ArgumentException "GdiplusInvalidParameter"
  // for a size below 1 or a format other than the three 32-bit ones.
  CBitmap(int32_t width, int32_t height, CPixelFormat format = CPixelFormat::Format32bppARGB);

  // The bitmap of that name in the embedded resource blob named module (the resource
  // package, such as "Zelqo_Controls.bpl"). ArgumentException "GdiplusInvalidParameter"
  // when either is missing.
  static Ref<CBitmap> FromResource(const CString& module, const CString& bitmapName);

  // A copy of the whole bitmap in its own format.
  Ref<CBitmap> Clone() const;
  // A copy of that area in that format; "GdiplusInvalidParameter" for an area outside the
  // bitmap.
  Ref<CBitmap> Clone(const CRectangle& rect, CPixelFormat format) const;

  // The pixel's colour (unsigned FromArgb, alpha not premultiplied); "GdiplusInvalidParameter"
  // outside the bitmap.
  CColor GetPixel(int32_t x, int32_t y);

  // A copy of the area in the asked format, written back by UnlockBits when the mode has
  // ImageLockModeWrite. One lock at a time ("GdiplusWrongState" for a second one).
  void LockBits(const CRectangle& rect, int32_t flags, CPixelFormat format, BitmapData& data);
  void UnlockBits(BitmapData& data);

  void RotateFlip(RotateFlipType type);

  // Makes the colour of the bottom-left pixel transparent, only when that pixel is opaque.
  void MakeTransparent();
  // Every pixel whose red, green and blue equal the colour's becomes transparent (ARGB
  // 00FFFFFF); the bitmap becomes Format32bppARGB.
  void MakeTransparent(const CColor& transparentColor);

  // The image file the bitmap was made from; empty for a bitmap made otherwise.
  const std::vector<uint8_t>& ImageBytes() const noexcept { return Bytes_; }

 private:
  CBitmap() = default;
  void Decode();
  // The area's pixels in that format, rows top to bottom.
  std::vector<uint32_t> ReadArea(const CRectangle& rect, CPixelFormat format) const;
  // Keeps the status and raises through GdiplusStatusCheck unless it is Ok.
  void Check(GdiplusStatus status);

  std::vector<uint8_t> Bytes_;
  struct Lock {
    CRectangle Rect;
    int32_t Flags = 0;
    std::vector<uint32_t> Pixels;
  };
  std::vector<Lock> Locks_;  // at most one
};

}  // namespace zelqo
