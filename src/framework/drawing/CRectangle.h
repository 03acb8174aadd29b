// CRectangle: an integer rectangle in pixels, a plain value. Right and Bottom are computed
// (x + width, y + height) and exclusive: a point on them is outside.
//
//   CRectangle r = CRectangle::Create(0, 0, 10, 10);
//   r.Contains(9, 9);   // true; (10, 10) is outside
#pragma once

#include <cstdint>

#include "framework/drawing/CPoint.h"
#include "framework/drawing/CSize.h"

namespace zelqo {

class CRectangle {
 public:
  int32_t _x = 0;
  int32_t _y = 0;
  int32_t _width = 0;
  int32_t _height = 0;

  static CRectangle Create(int32_t x, int32_t y, int32_t width, int32_t height) noexcept {
    CRectangle r;
    r._x = x;
    r._y = y;
    r._width = width;
    r._height = height;
    return r;
  }
  static CRectangle Create(const CPoint& location, const CSize& size) noexcept {
    return Create(location.X, location.Y, size.Width(), size.Height());
  }
  static CRectangle Empty() noexcept { return CRectangle{}; }
  // From a platform rectangle's edges.
  static CRectangle FromLTRB(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept {
    return Create(left, top, right - left, bottom - top);
  }

  int32_t X() const noexcept { return _x; }
  int32_t Y() const noexcept { return _y; }
  int32_t Width() const noexcept { return _width; }
  void SetWidth(int32_t value) noexcept { _width = value; }
  int32_t Height() const noexcept { return _height; }
  int32_t Right() const noexcept { return _x + _width; }
  int32_t Bottom() const noexcept { return _y + _height; }
  CPoint Location() const noexcept { return CPoint{_x, _y}; }
  CSize Size() const noexcept { return CSize::Create(_width, _height); }
  void SetSize(const CSize& size) noexcept {
    _width = size.Width();
    _height = size.Height();
  }

  // Width or height below 1.
  bool IsEmpty() const noexcept { return _width < 1 || _height < 1; }
  bool Contains(const CPoint& point) const noexcept { return Contains(point.X, point.Y); }
  bool Contains(int32_t x, int32_t y) const noexcept { return _x <= x && x < Right() && _y <= y && y < Bottom(); }
  bool Contains(const CRectangle& rect) const noexcept {
    return _x <= rect._x && rect.Right() <= Right() && _y <= rect._y && rect.Bottom() <= Bottom();
  }
  // Rectangles that only touch do not intersect.
  bool IntersectsWith(const CRectangle& rect) const noexcept {
    return _x < rect.Right() && rect._x < Right() && _y < rect.Bottom() && rect._y < Bottom();
  }
  // Becomes the overlap; Empty when there is none, a zero-width or zero-height strip when
  // the two only touch.
  void Intersect(const CRectangle& rect) noexcept;
  static CRectangle Union(const CRectangle& a, const CRectangle& b) noexcept;
  void Inflate(int32_t dx, int32_t dy) noexcept {
    _x -= dx;
    _y -= dy;
    _width += 2 * dx;
    _height += 2 * dy;
  }
  void Offset(const CPoint& point) noexcept { Offset(point.X, point.Y); }
  void Offset(int32_t dx, int32_t dy) noexcept {
    _x += dx;
    _y += dy;
  }

  friend bool operator==(const CRectangle&, const CRectangle&) noexcept = default;
};

}  // namespace zelqo
