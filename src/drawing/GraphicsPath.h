// GraphicsPath: a figure of lines, over a QPainterPath. PathPoints copies the points on its
// first read and answers that copy from then on, also after the path changes (callers rely
// on the first points). A plain object owned by whoever made it.
#pragma once

#include <QPainterPath>

#include <optional>
#include <span>

#include "drawing/GdiplusObject.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/PointArray.h"

namespace zelqo {

class GraphicsPath : public GdiplusObject {
 public:
  // Connected lines through all the points, continuing the current figure.
  void AddLines(std::span<const CPoint> points);
  // The integer world bounds, without a transform or pen.
  CRectangle GetBounds() const;
  const PointArray& PathPoints();
  int32_t PointCount() const { return static_cast<int32_t>(Path_.elementCount()); }
  const QPainterPath& ToQPainterPath() const noexcept { return Path_; }

 private:
  QPainterPath Path_;
  std::optional<PointArray> PathPoints_;
};

}  // namespace zelqo
