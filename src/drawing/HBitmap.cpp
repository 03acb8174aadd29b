/*
 * Fills a new image with the background and paints the bitmap over it, so transparent pixels show
 * the background.
 */
#include "drawing/HBitmap.h"

#include <QPainter>

#include "drawing/internal/BitmapImage.h"
#include "drawing/internal/Device96.h"

namespace zelqo {

QImage GetHBitmap(const CBitmap& bitmap, const CColor& background) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
  // Qt gives a null image for an empty size, and nothing can be painted on it.
  if (image.isNull()) return image;
  internal::SetDpi96(image);
  image.fill(QColor::fromRgba(static_cast<QRgb>(background.ToArgb())));
  QPainter painter(&image);
  painter.drawImage(0, 0, internal::WrapPixels(bitmap));
  return image;
}

}  // namespace zelqo
