/*
 * Lays a QImage over the pixel memory of a CImage, using the bitmap's own size and stride, so that
 * Qt works on it in place at 96 dpi.
 */
#include "drawing/internal/BitmapImage.h"

#include "drawing/internal/Device96.h"

namespace zelqo::internal {

QImage::Format QtFormatOf(CPixelFormat format) {
  switch (format) {
    case CPixelFormat::Format32bppRGB: return QImage::Format_RGB32;
    case CPixelFormat::Format32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_ARGB32;
  }
}

QImage WrapPixels(CImage& image) {
  PixelBuffer& p = image.MutablePixels();
  // Without pixels there is nothing to wrap, and the caller gets a null QImage.
  if (p.Pixels.empty()) return QImage();
  QImage wrapped(reinterpret_cast<uchar*>(p.Pixels.data()), p.Width, p.Height, p.Stride, QtFormatOf(image.PixelFormat()));
  SetDpi96(wrapped);
  return wrapped;
}

QImage WrapPixels(const CImage& image) {
  const PixelBuffer& p = image.Pixels();
  if (p.Pixels.empty()) return QImage();
  // The const pointer selects QImage's read-only constructor: a later write makes Qt copy the
  // pixels first.
  QImage wrapped(reinterpret_cast<const uchar*>(p.Pixels.data()), p.Width, p.Height, p.Stride,
                 QtFormatOf(image.PixelFormat()));
  SetDpi96(wrapped);
  return wrapped;
}

}  // namespace zelqo::internal
