/*
 * Collects integer points into one connected figure and reads them back as bounds or as a point
 * array. AddLines changes the path, while PathPoints freezes its first answer, so the two can
 * differ later.
 */
#include "drawing/GraphicsPath.h"

#include <cmath>

namespace zelqo {

void GraphicsPath::AddLines(std::span<const CPoint> points) {
  // Check raises here, so the first point below is read only from a non-empty span.
  if (points.empty()) Check(GdiplusStatus::InvalidParameter);
  auto it = points.begin();
  if (Path_.elementCount() == 0)
    Path_.moveTo(it->X, it->Y);
  else
    Path_.lineTo(it->X, it->Y);
  for (++it; it != points.end(); ++it) Path_.lineTo(it->X, it->Y);
}

CRectangle GraphicsPath::GetBounds() const {
  const QRectF r = Path_.boundingRect();
  // Rounds outwards, so the rectangle covers the whole figure.
  const auto left = static_cast<int32_t>(std::floor(r.left())), top = static_cast<int32_t>(std::floor(r.top()));
  return CRectangle::FromLTRB(left, top, static_cast<int32_t>(std::ceil(r.right())), static_cast<int32_t>(std::ceil(r.bottom())));
}

const PointArray& GraphicsPath::PathPoints() {
  // The optional tells "not read yet" from "read while empty"; an empty first reading is kept too.
  if (!PathPoints_) {
    PointArray points;
    points.reserve(static_cast<size_t>(Path_.elementCount()));
    for (int i = 0; i < Path_.elementCount(); ++i) {
      const QPainterPath::Element e = Path_.elementAt(i);
      points.push_back(CPoint::Create(static_cast<int32_t>(std::lround(e.x)), static_cast<int32_t>(std::lround(e.y))));
    }
    PathPoints_ = std::move(points);
  }
  return *PathPoints_;
}

}  // namespace zelqo
