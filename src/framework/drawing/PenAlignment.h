// PenAlignment: where a pen's width lies against the line it draws; the numbers are GDI+'s.
// Conversions to and from the number are static_casts.
#pragma once

#include <cstdint>

namespace zelqo {

enum class PenAlignment : int32_t {
  Center = 0,
  Inset = 1,
  Outset = 2,
  Left = 3,
  Right = 4
};

}  // namespace zelqo
