// Borders: the set of visible border sides of a styled box. A side is shown when
// (borders & side) == side.
#pragma once

#include <cstdint>

namespace zelqo {

enum class Borders : uint8_t { None = 0, Top = 1, Left = 2, Right = 4, Bottom = 8, All = 15 };

constexpr Borders operator&(Borders a, Borders b) noexcept {
  return static_cast<Borders>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr Borders operator|(Borders a, Borders b) noexcept {
  return static_cast<Borders>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

}  // namespace zelqo
