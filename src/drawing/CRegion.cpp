/*
 * Combines a clip region with rectangles, testing the infinite flag before the QRegion, which
 * carries no meaning while the flag is set.
 */
#include "drawing/CRegion.h"

namespace zelqo {

namespace {
QRect ToQRect(const CRectangle& r) { return QRect(r.X(), r.Y(), r.Width(), r.Height()); }
QRect InfiniteRect() {
  return QRect(CRegion::InfiniteOrigin, CRegion::InfiniteOrigin, CRegion::InfiniteExtent, CRegion::InfiniteExtent);
}
}  // namespace

CRegion::CRegion(const CRectangle& rect) : Region_(ToQRect(rect)), Infinite_(false) {}

CRectangle CRegion::GetBounds() const {
  if (Infinite_) return CRectangle::Create(InfiniteOrigin, InfiniteOrigin, InfiniteExtent, InfiniteExtent);
  const QRect b = Region_.boundingRect();
  return CRectangle::Create(b.x(), b.y(), b.width(), b.height());
}

void CRegion::Intersect(const CRectangle& rect) {
  // Everything intersected with a rectangle is that rectangle.
  Region_ = Infinite_ ? QRegion(ToQRect(rect)) : Region_.intersected(ToQRect(rect));
  Infinite_ = false;
}

void CRegion::Union(const CRectangle& rect) {
  // An infinite region already contains any rectangle, so it stays infinite.
  if (!Infinite_) Region_ = Region_.united(ToQRect(rect));
}

void CRegion::Exclude(const CRectangle& rect) {
  // A QRegion cannot be unbounded, so the infinite rectangle stands in and the result becomes
  // finite.
  Region_ = (Infinite_ ? QRegion(InfiniteRect()) : Region_).subtracted(ToQRect(rect));
  Infinite_ = false;
}

}  // namespace zelqo
