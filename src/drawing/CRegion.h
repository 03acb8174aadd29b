// CRegion: a clip region, over a QRegion, or the infinite region (no clip). A plain object
// owned by whoever made it.
#pragma once

#include <QRegion>

#include "drawing/GdiplusObject.h"
#include "framework/drawing/CRectangle.h"

namespace zelqo {

class CRegion : public GdiplusObject {
 public:
  // The infinite region.
  CRegion() = default;
  explicit CRegion(const CRectangle& rect);
  explicit CRegion(const QRegion& region) : Region_(region), Infinite_(false) {}

  bool IsInfinite() const noexcept { return Infinite_; }
  bool IsEmpty() const { return !Infinite_ && Region_.isEmpty(); }
  // The infinite region's bounds are GDI+'s infinite rectangle.
  CRectangle GetBounds() const;
  bool IsVisible(const CPoint& point) const { return Infinite_ || Region_.contains(QPoint(point.X, point.Y)); }
  void Intersect(const CRectangle& rect);
  void Union(const CRectangle& rect);
  void Exclude(const CRectangle& rect);
  void MakeInfinite() {
    Region_ = QRegion();
    Infinite_ = true;
  }
  // Meaningless for the infinite region.
  const QRegion& ToQRegion() const noexcept { return Region_; }

  // GDI+'s infinite rectangle.
  static constexpr int32_t InfiniteOrigin = -4194304;
  static constexpr int32_t InfiniteExtent = 8388608;

 private:
  QRegion Region_;
  bool Infinite_ = true;
};

}  // namespace zelqo
