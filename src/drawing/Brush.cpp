/*
 * Turns brush settings into Qt brushes. A texture builds its tile once, in the constructor, so
 * ToQBrush only attaches the current transform. Qt repeats that tile without end, so a clamped
 * texture relies on its caller to limit painting to PaintedArea.
 */
#include "drawing/Brush.h"

#include <QPainter>

#include "drawing/internal/BitmapImage.h"

namespace zelqo {

namespace {

// The mirrored 2 x 2 tile of a flip mode: the image, then mirrored across x and/or y.
QImage FlipTile(const QImage& image, bool flipX, bool flipY) {
  const int w = image.width(), h = image.height();
  // A 10 x 6 image flipped both ways needs a 20 x 12 tile.
  QImage tile(flipX ? w * 2 : w, flipY ? h * 2 : h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and drawing blends over them, so they are cleared
  // first.
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  p.drawImage(0, 0, image);
  if (flipX) p.drawImage(w, 0, image.mirrored(true, false));
  if (flipY) p.drawImage(0, h, image.mirrored(false, true));
  if (flipX && flipY) p.drawImage(w, h, image.mirrored(true, true));
  return tile;
}

}  // namespace

QBrush SolidBrush::ToQBrush() const { return QBrush(QColor::fromRgba(static_cast<QRgb>(Argb_))); }

TextureBrush::TextureBrush(const CImage& image, WrapMode wrapMode) : WrapMode_(wrapMode) {
  const QImage source = internal::WrapPixels(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Kept apart from the tile, whose size doubles along each flipped axis.
  ImageSize_ = source.size();
  switch (wrapMode) {
    case WrapMode::TileFlipX: Tile_ = FlipTile(source, true, false); break;
    case WrapMode::TileFlipY: Tile_ = FlipTile(source, false, true); break;
    case WrapMode::TileFlipXY: Tile_ = FlipTile(source, true, true); break;
    default: Tile_ = source; break;
  }
}

QBrush TextureBrush::ToQBrush() const {
  QBrush brush(Tile_);
  brush.setTransform(Transform_);
  return brush;
}

QRectF TextureBrush::PaintedArea() const {
  // A clamped texture paints the image once, at the brush's origin.
  if (WrapMode_ != WrapMode::Clamp) return QRectF();
  // mapRect gives the bounding rectangle, so under a rotation the area is larger than the image
  // itself.
  return Transform_.mapRect(QRectF(QPointF(0, 0), QSizeF(ImageSize_)));
}

}  // namespace zelqo
