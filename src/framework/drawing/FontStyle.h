// FontStyle: the flags of a font's style; the numbers are GDI+'s.
//
//   bool bold = (style & FontStyle::Bold) != FontStyle::Regular;
#pragma once

#include <cstdint>

namespace zelqo {

enum class FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };

constexpr FontStyle operator&(FontStyle a, FontStyle b) noexcept {
  return static_cast<FontStyle>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr FontStyle operator|(FontStyle a, FontStyle b) noexcept {
  return static_cast<FontStyle>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

}  // namespace zelqo
