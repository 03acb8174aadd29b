/*
 * Computes the overlap and the bounding box of two rectangles from their edges, then turns the
 * resulting edges back into a position and a size.
 */
#include "framework/drawing/CRectangle.h"

#include <algorithm>

namespace zelqo {

void CRectangle::Intersect(const CRectangle& rect) noexcept {
  const int32_t left = std::max(_x, rect._x);
  const int32_t right = std::min(Right(), rect.Right());
  const int32_t top = std::max(_y, rect._y);
  const int32_t bottom = std::min(Bottom(), rect.Bottom());
  *this = right < left || bottom < top ? Empty() : FromLTRB(left, top, right, bottom);
}

// An empty operand is not skipped: uniting Empty with (5, 5, 2, 2) gives (0, 0, 7, 7).
CRectangle CRectangle::Union(const CRectangle& a, const CRectangle& b) noexcept {
  return FromLTRB(std::min(a._x, b._x), std::min(a._y, b._y), std::max(a.Right(), b.Right()),
                  std::max(a.Bottom(), b.Bottom()));
}

}  // namespace zelqo
