// CColor: a colour as the drawing layer passes it around, a plain value copied by assignment.
//
//   CColor c = CColor::FromArgb(0xFF336699u);   // unsigned: the value is zero-extended
//   c.GetR();                                   // 0x33
//
// The 64-bit value keeps which FromArgb overload made it: the signed one sign-extends, so
// for alpha 128 and more the two give colours with equal ARGB bits that still compare
// unequal. The CSS colour parser relies on that difference (hex and rgb() use the unsigned
// form, its named colours the signed one).
#pragma once

#include <cstdint>
#include <span>

namespace zelqo {

// The value and state fields together define a colour, and each factory that yields a set colour
// ends in Make, which writes both. The fields are public, so code that assigns value directly must
// also set state, or IsEmpty goes on reporting the colour as empty.
class CColor {
 public:
  // knownColor is kept for the record's layout; nothing here sets or reads it.
  int16_t knownColor = 0;
  // 0: empty (never set); 2: value holds a valid ARGB colour.
  uint16_t state = 0;
  // ARGB in the low 32 bits; the high 32 bits extend it as the making overload did.
  int64_t value = 0;

  // Zero matches the default of the state field, so a default-constructed CColor is already empty.
  static constexpr uint16_t StateEmpty = 0;
  static constexpr uint16_t StateValid = 2;

  // Not the same as FromArgb(0): both hold value 0, but the state is 0 here and 2 there, so the
  // two compare unequal.
  static CColor Empty() noexcept { return CColor{}; }
  // Looks at state alone, so a fully transparent colour or one made from 0 does not count as
  // empty.
  bool IsEmpty() const noexcept { return state == StateEmpty; }

  // Widening keeps the sign: the bits 0xFF0000FF arrive as -16776961 and are stored as
  // 0xFFFFFFFFFF0000FF. With alpha below 128 the number is not negative and the high half stays
  // zero.
  static CColor FromArgb(int32_t argb) noexcept { return Make(static_cast<int64_t>(argb)); }
  // The same bits 0xFF0000FF are stored here as 0x00000000FF0000FF. The argument's type picks the
  // overload, so changing a variable from uint32_t to int32_t can change how the resulting colour
  // compares.
  static CColor FromArgb(uint32_t argb) noexcept { return Make(static_cast<int64_t>(argb)); }
  // The result is opaque: FromRgb(255, 0, 0) becomes 0xFFFF0000.
  static CColor FromRgb(uint8_t red, uint8_t green, uint8_t blue) noexcept {
    return FromArgbComponents(255, red, green, blue);
  }
  // Alpha goes in the top byte, followed by red, green and blue, so 0x12, 0x34, 0x56, 0x78 gives
  // 0x12345678. The casts matter: a uint8_t promotes to int, and an int result would select the
  // sign-extending overload.
  static CColor FromArgbComponents(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) noexcept {
    return FromArgb(static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                    static_cast<uint32_t>(green) << 8 | blue);
  }

  // Cuts off the high 32 bits, so both overloads give the same answer for the same bits. Colours
  // with alpha 128 or more come back negative; cast to uint32_t before printing or comparing with
  // a hex literal.
  int32_t ToArgb() const noexcept { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
  // Returns the 32-bit ARGB number and not the 64-bit field called value, so the extension is lost
  // here too.
  int32_t GetValue() const noexcept { return ToArgb(); }
  // The four channel getters do not check state; an empty colour reads as 0 in each of them.
  uint8_t GetA() const noexcept { return Byte(24); }
  uint8_t GetR() const noexcept { return Byte(16); }
  uint8_t GetG() const noexcept { return Byte(8); }
  uint8_t GetB() const noexcept { return Byte(0); }
  // The platform colour reference 0x00BBGGRR; alpha is dropped.
  uint32_t ToWin32() const noexcept {
    // Red and blue trade places: 0xFF8FBC8B becomes 0x008BBC8F. Because alpha is lost, Transparent
    // and White both give 0x00FFFFFF.
    return static_cast<uint32_t>(GetB()) << 16 | static_cast<uint32_t>(GetG()) << 8 | GetR();
  }
  // (max + min) / 2 of red, green and blue, each scaled to 0..1.
  float GetBrightness() const noexcept;

  // value and state; knownColor is not compared.
  friend bool operator==(const CColor& a, const CColor& b) noexcept {
    // Compares all 64 bits, so the high half counts. To ask whether two colours have the same ARGB
    // bits however they were made, compare their ToArgb results instead.
    return a.value == b.value && a.state == b.state;
  }

  // The extended colour keywords, without the "grey" spellings, plus Transparent.
  static CColor AliceBlue() noexcept { return FromArgb(0xFFF0F8FFu); }
  // Each named colour is a function that builds a fresh value, so using one during static
  // initialisation depends on no other object. The unsigned literals leave the high 32 bits zero,
  // and a colour made from the same bits as an int32_t will not equal an opaque one from here.
  static CColor AntiqueWhite() noexcept { return FromArgb(0xFFFAEBD7u); }
  // Equal to Cyan in value and state, so a colour cannot be traced back to one certain name.
  static CColor Aqua() noexcept { return FromArgb(0xFF00FFFFu); }
  static CColor Aquamarine() noexcept { return FromArgb(0xFF7FFFD4u); }
  static CColor Azure() noexcept { return FromArgb(0xFFF0FFFFu); }
  static CColor Beige() noexcept { return FromArgb(0xFFF5F5DCu); }
  static CColor Bisque() noexcept { return FromArgb(0xFFFFE4C4u); }
  // All three channels are 0 but alpha is 255, which keeps it distinct from both Empty and
  // FromArgb(0).
  static CColor Black() noexcept { return FromArgb(0xFF000000u); }
  static CColor BlanchedAlmond() noexcept { return FromArgb(0xFFFFEBCDu); }
  static CColor Blue() noexcept { return FromArgb(0xFF0000FFu); }
  static CColor BlueViolet() noexcept { return FromArgb(0xFF8A2BE2u); }
  static CColor Brown() noexcept { return FromArgb(0xFFA52A2Au); }
  static CColor BurlyWood() noexcept { return FromArgb(0xFFDEB887u); }
  static CColor CadetBlue() noexcept { return FromArgb(0xFF5F9EA0u); }
  static CColor Chartreuse() noexcept { return FromArgb(0xFF7FFF00u); }
  static CColor Chocolate() noexcept { return FromArgb(0xFFD2691Eu); }
  static CColor Coral() noexcept { return FromArgb(0xFFFF7F50u); }
  static CColor CornflowerBlue() noexcept { return FromArgb(0xFF6495EDu); }
  static CColor Cornsilk() noexcept { return FromArgb(0xFFFFF8DCu); }
  static CColor Crimson() noexcept { return FromArgb(0xFFDC143Cu); }
  static CColor Cyan() noexcept { return FromArgb(0xFF00FFFFu); }
  static CColor DarkBlue() noexcept { return FromArgb(0xFF00008Bu); }
  static CColor DarkCyan() noexcept { return FromArgb(0xFF008B8Bu); }
  static CColor DarkGoldenrod() noexcept { return FromArgb(0xFFB8860Bu); }
  // Lighter than Gray despite the name: its channels are 0xA9 (169) against 0x80 (128). The
  // keyword values are fixed by the CSS standard, so they should not be evened out.
  static CColor DarkGray() noexcept { return FromArgb(0xFFA9A9A9u); }
  static CColor DarkGreen() noexcept { return FromArgb(0xFF006400u); }
  static CColor DarkKhaki() noexcept { return FromArgb(0xFFBDB76Bu); }
  static CColor DarkMagenta() noexcept { return FromArgb(0xFF8B008Bu); }
  static CColor DarkOliveGreen() noexcept { return FromArgb(0xFF556B2Fu); }
  static CColor DarkOrange() noexcept { return FromArgb(0xFFFF8C00u); }
  static CColor DarkOrchid() noexcept { return FromArgb(0xFF9932CCu); }
  static CColor DarkRed() noexcept { return FromArgb(0xFF8B0000u); }
  static CColor DarkSalmon() noexcept { return FromArgb(0xFFE9967Au); }
  static CColor DarkSeaGreen() noexcept { return FromArgb(0xFF8FBC8Bu); }
  static CColor DarkSlateBlue() noexcept { return FromArgb(0xFF483D8Bu); }
  static CColor DarkSlateGray() noexcept { return FromArgb(0xFF2F4F4Fu); }
  static CColor DarkTurquoise() noexcept { return FromArgb(0xFF00CED1u); }
  static CColor DarkViolet() noexcept { return FromArgb(0xFF9400D3u); }
  static CColor DeepPink() noexcept { return FromArgb(0xFFFF1493u); }
  static CColor DeepSkyBlue() noexcept { return FromArgb(0xFF00BFFFu); }
  static CColor DimGray() noexcept { return FromArgb(0xFF696969u); }
  static CColor DodgerBlue() noexcept { return FromArgb(0xFF1E90FFu); }
  static CColor Firebrick() noexcept { return FromArgb(0xFFB22222u); }
  static CColor FloralWhite() noexcept { return FromArgb(0xFFFFFAF0u); }
  static CColor ForestGreen() noexcept { return FromArgb(0xFF228B22u); }
  // The same value as Magenta; the two compare equal.
  static CColor Fuchsia() noexcept { return FromArgb(0xFFFF00FFu); }
  static CColor Gainsboro() noexcept { return FromArgb(0xFFDCDCDCu); }
  static CColor GhostWhite() noexcept { return FromArgb(0xFFF8F8FFu); }
  static CColor Gold() noexcept { return FromArgb(0xFFFFD700u); }
  static CColor Goldenrod() noexcept { return FromArgb(0xFFDAA520u); }
  static CColor Gray() noexcept { return FromArgb(0xFF808080u); }
  // Half-strength green, 0x80; the full 0xFF channel belongs to Lime.
  static CColor Green() noexcept { return FromArgb(0xFF008000u); }
  static CColor GreenYellow() noexcept { return FromArgb(0xFFADFF2Fu); }
  static CColor Honeydew() noexcept { return FromArgb(0xFFF0FFF0u); }
  static CColor HotPink() noexcept { return FromArgb(0xFFFF69B4u); }
  static CColor IndianRed() noexcept { return FromArgb(0xFFCD5C5Cu); }
  static CColor Indigo() noexcept { return FromArgb(0xFF4B0082u); }
  static CColor Ivory() noexcept { return FromArgb(0xFFFFFFF0u); }
  static CColor Khaki() noexcept { return FromArgb(0xFFF0E68Cu); }
  static CColor Lavender() noexcept { return FromArgb(0xFFE6E6FAu); }
  static CColor LavenderBlush() noexcept { return FromArgb(0xFFFFF0F5u); }
  static CColor LawnGreen() noexcept { return FromArgb(0xFF7CFC00u); }
  static CColor LemonChiffon() noexcept { return FromArgb(0xFFFFFACDu); }
  static CColor LightBlue() noexcept { return FromArgb(0xFFADD8E6u); }
  static CColor LightCoral() noexcept { return FromArgb(0xFFF08080u); }
  static CColor LightCyan() noexcept { return FromArgb(0xFFE0FFFFu); }
  static CColor LightGoldenrodYellow() noexcept { return FromArgb(0xFFFAFAD2u); }
  static CColor LightGray() noexcept { return FromArgb(0xFFD3D3D3u); }
  static CColor LightGreen() noexcept { return FromArgb(0xFF90EE90u); }
  static CColor LightPink() noexcept { return FromArgb(0xFFFFB6C1u); }
  static CColor LightSalmon() noexcept { return FromArgb(0xFFFFA07Au); }
  static CColor LightSeaGreen() noexcept { return FromArgb(0xFF20B2AAu); }
  static CColor LightSkyBlue() noexcept { return FromArgb(0xFF87CEFAu); }
  static CColor LightSlateGray() noexcept { return FromArgb(0xFF778899u); }
  static CColor LightSteelBlue() noexcept { return FromArgb(0xFFB0C4DEu); }
  static CColor LightYellow() noexcept { return FromArgb(0xFFFFFFE0u); }
  static CColor Lime() noexcept { return FromArgb(0xFF00FF00u); }
  static CColor LimeGreen() noexcept { return FromArgb(0xFF32CD32u); }
  static CColor Linen() noexcept { return FromArgb(0xFFFAF0E6u); }
  static CColor Magenta() noexcept { return FromArgb(0xFFFF00FFu); }
  static CColor Maroon() noexcept { return FromArgb(0xFF800000u); }
  static CColor MediumAquamarine() noexcept { return FromArgb(0xFF66CDAAu); }
  static CColor MediumBlue() noexcept { return FromArgb(0xFF0000CDu); }
  static CColor MediumOrchid() noexcept { return FromArgb(0xFFBA55D3u); }
  static CColor MediumPurple() noexcept { return FromArgb(0xFF9370DBu); }
  static CColor MediumSeaGreen() noexcept { return FromArgb(0xFF3CB371u); }
  static CColor MediumSlateBlue() noexcept { return FromArgb(0xFF7B68EEu); }
  static CColor MediumSpringGreen() noexcept { return FromArgb(0xFF00FA9Au); }
  static CColor MediumTurquoise() noexcept { return FromArgb(0xFF48D1CCu); }
  static CColor MediumVioletRed() noexcept { return FromArgb(0xFFC71585u); }
  static CColor MidnightBlue() noexcept { return FromArgb(0xFF191970u); }
  static CColor MintCream() noexcept { return FromArgb(0xFFF5FFFAu); }
  static CColor MistyRose() noexcept { return FromArgb(0xFFFFE4E1u); }
  static CColor Moccasin() noexcept { return FromArgb(0xFFFFE4B5u); }
  static CColor NavajoWhite() noexcept { return FromArgb(0xFFFFDEADu); }
  static CColor Navy() noexcept { return FromArgb(0xFF000080u); }
  static CColor OldLace() noexcept { return FromArgb(0xFFFDF5E6u); }
  static CColor Olive() noexcept { return FromArgb(0xFF808000u); }
  static CColor OliveDrab() noexcept { return FromArgb(0xFF6B8E23u); }
  static CColor Orange() noexcept { return FromArgb(0xFFFFA500u); }
  static CColor OrangeRed() noexcept { return FromArgb(0xFFFF4500u); }
  static CColor Orchid() noexcept { return FromArgb(0xFFDA70D6u); }
  static CColor PaleGoldenrod() noexcept { return FromArgb(0xFFEEE8AAu); }
  static CColor PaleGreen() noexcept { return FromArgb(0xFF98FB98u); }
  static CColor PaleTurquoise() noexcept { return FromArgb(0xFFAFEEEEu); }
  static CColor PaleVioletRed() noexcept { return FromArgb(0xFFDB7093u); }
  static CColor PapayaWhip() noexcept { return FromArgb(0xFFFFEFD5u); }
  static CColor PeachPuff() noexcept { return FromArgb(0xFFFFDAB9u); }
  static CColor Peru() noexcept { return FromArgb(0xFFCD853Fu); }
  static CColor Pink() noexcept { return FromArgb(0xFFFFC0CBu); }
  static CColor Plum() noexcept { return FromArgb(0xFFDDA0DDu); }
  static CColor PowderBlue() noexcept { return FromArgb(0xFFB0E0E6u); }
  static CColor Purple() noexcept { return FromArgb(0xFF800080u); }
  static CColor Red() noexcept { return FromArgb(0xFFFF0000u); }
  static CColor RosyBrown() noexcept { return FromArgb(0xFFBC8F8Fu); }
  static CColor RoyalBlue() noexcept { return FromArgb(0xFF4169E1u); }
  static CColor SaddleBrown() noexcept { return FromArgb(0xFF8B4513u); }
  static CColor Salmon() noexcept { return FromArgb(0xFFFA8072u); }
  static CColor SandyBrown() noexcept { return FromArgb(0xFFF4A460u); }
  static CColor SeaGreen() noexcept { return FromArgb(0xFF2E8B57u); }
  static CColor SeaShell() noexcept { return FromArgb(0xFFFFF5EEu); }
  static CColor Sienna() noexcept { return FromArgb(0xFFA0522Du); }
  static CColor Silver() noexcept { return FromArgb(0xFFC0C0C0u); }
  static CColor SkyBlue() noexcept { return FromArgb(0xFF87CEEBu); }
  static CColor SlateBlue() noexcept { return FromArgb(0xFF6A5ACDu); }
  static CColor SlateGray() noexcept { return FromArgb(0xFF708090u); }
  static CColor Snow() noexcept { return FromArgb(0xFFFFFAFAu); }
  static CColor SpringGreen() noexcept { return FromArgb(0xFF00FF7Fu); }
  static CColor SteelBlue() noexcept { return FromArgb(0xFF4682B4u); }
  static CColor Tan() noexcept { return FromArgb(0xFFD2B48Cu); }
  static CColor Teal() noexcept { return FromArgb(0xFF008080u); }
  static CColor Thistle() noexcept { return FromArgb(0xFFD8BFD8u); }
  static CColor Tomato() noexcept { return FromArgb(0xFFFF6347u); }
  // White channels with alpha 0, so it counts as set and not as empty. It differs from
  // FromArgb(0), whose channels are black, and code that ignores alpha will see white.
  static CColor Transparent() noexcept { return FromArgb(0x00FFFFFFu); }
  static CColor Turquoise() noexcept { return FromArgb(0xFF40E0D0u); }
  static CColor Violet() noexcept { return FromArgb(0xFFEE82EEu); }
  static CColor Wheat() noexcept { return FromArgb(0xFFF5DEB3u); }
  static CColor White() noexcept { return FromArgb(0xFFFFFFFFu); }
  static CColor WhiteSmoke() noexcept { return FromArgb(0xFFF5F5F5u); }
  static CColor Yellow() noexcept { return FromArgb(0xFFFFFF00u); }
  static CColor YellowGreen() noexcept { return FromArgb(0xFF9ACD32u); }

  // Pairs a keyword with the function that makes its colour. It holds a function pointer and not a
  // CColor because the enclosing class is still incomplete at this point and cannot be a member by
  // value.
  struct NamedColor {
    // A bare pointer, so the text must outlive the entry, as a string literal does.
    const char16_t* Name;
    // The noexcept is part of the pointer type, so a function added to the table must be declared
    // noexcept as well.
    CColor (*Make)() noexcept;
  };
  // The 141 named colours above, in the order the CSS colour table lists them.
  static std::span<const NamedColor> NamedColors() noexcept;

 private:
  // The one place that sets StateValid. It takes the number already widened, so the choice between
  // sign and zero extension stays with the FromArgb overloads; knownColor keeps its 0.
  static CColor Make(int64_t v) noexcept {
    CColor c;
    c.value = v;
    c.state = StateValid;
    return c;
  }
  // Shifts the wanted channel to the bottom and lets the narrowing cast drop the rest: for
  // 0xFF336699 and shift 16, 0xFF33 is cut to 0x33. The largest shift used is 24, so the extension
  // bits from 32 upwards never reach the result.
  uint8_t Byte(int shift) const noexcept { return static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift); }
};

}  // namespace zelqo
