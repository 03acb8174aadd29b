// CSize: an integer size in pixels, a plain value.
#pragma once

#include <cstdint>

#include "framework/drawing/CSizeF.h"

namespace zelqo {

class CSize {
 public:
  int32_t _width = 0;
  int32_t _height = 0;

  static CSize Create(int32_t width, int32_t height) noexcept {
    CSize s;
    s._width = width;
    s._height = height;
    return s;
  }
  static CSize Empty() noexcept { return CSize{}; }
  int32_t Width() const noexcept { return _width; }
  int32_t Height() const noexcept { return _height; }
  void SetWidth(int32_t value) noexcept { _width = value; }
  void SetHeight(int32_t value) noexcept { _height = value; }

  // Both components rounded up (CMath::Ceiling, which raises when one leaves 32 bits).
  static CSize Ceiling(const CSizeF& size);
  // Both components truncated toward zero.
  static CSize Truncate(const CSizeF& size);

  friend bool operator==(const CSize&, const CSize&) noexcept = default;
};

}  // namespace zelqo
