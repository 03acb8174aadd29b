// CSizeF: a floating-point size, as text measuring answers it.
#pragma once

namespace zelqo {

class CSizeF {
 public:
  float _width = 0;
  float _height = 0;

  static CSizeF Create(float width, float height) noexcept {
    CSizeF s;
    s._width = width;
    s._height = height;
    return s;
  }
  float Width() const noexcept { return _width; }
  float Height() const noexcept { return _height; }
  friend bool operator==(const CSizeF&, const CSizeF&) noexcept = default;
};

}  // namespace zelqo
