// A bitmap's pixels seen as a QImage, without copying: the QImage format follows the pixel
// format (RGB32, ARGB32, ARGB32 premultiplied). The bitmap must outlive the QImage and keep
// its size while it is used.
#pragma once

#include <QImage>

#include "framework/resources/CImage.h"

namespace zelqo::internal {

QImage::Format QtFormatOf(CPixelFormat format);

// Writable: painting on it changes the bitmap.
QImage WrapPixels(CImage& image);
// Read-only.
QImage WrapPixels(const CImage& image);

}  // namespace zelqo::internal
