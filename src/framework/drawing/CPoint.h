// CPoint: an integer point in pixels, a plain value.
#pragma once

#include <cstdint>

namespace zelqo {

struct CPoint {
  int32_t X = 0;
  int32_t Y = 0;

  static CPoint Create(int32_t x, int32_t y) noexcept { return CPoint{x, y}; }
  void Offset(const CPoint& point) noexcept { Offset(point.X, point.Y); }
  void Offset(int32_t dx, int32_t dy) noexcept {
    X += dx;
    Y += dy;
  }
  friend bool operator==(const CPoint&, const CPoint&) noexcept = default;
};

}  // namespace zelqo
