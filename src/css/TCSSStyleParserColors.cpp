// The colour texts of the style-sheet parser.
#include <optional>
#include <string_view>

#include "css/ColorDictionary.h"
#include "css/TCSSStyleParser.h"
#include "css/internal/LengthText.h"

namespace zelqo {

namespace {

// "$" and the hexadecimal digits of an rgb() or argb() text: every character from index on
// that is not a blank, parenthesis or comma.
CString HexOfComponents(std::u16string_view text, size_t index, std::u16string_view prefix) {
  std::u16string hex(prefix);
  for (char16_t c : text.substr(index))
    if (c != u' ' && c != u'(' && c != u')' && c != u',') hex += c;
  return CString(hex);
}

std::optional<CColor> ColorOfHex(const CString& hex) {
  auto argb = internal::ReadInteger(hex);
  if (!argb) return std::nullopt;
  return TCSSStyleParser::ColorFromARGB(*argb);
}

// The colour a text names by the steps after "inherit"; nothing where the caller's default
// applies. Names are looked up as given.
std::optional<CColor> ReadColorText(const CString& text) {
  std::u16string_view t = text.View();
  if (t.starts_with(u'#')) {
    if (t.size() == 7) return ColorOfHex(CString(std::u16string(u"$FF").append(t.substr(1, 6))));
    if (t.size() == 9) return ColorOfHex(CString(std::u16string(u"$").append(t.substr(1, 8))));
    return std::nullopt;
  }
  // Nine characters: "$" and four two-digit components (alpha FF for rgb()).
  constexpr size_t HexLength = 9;
  if (t.size() >= 13 && t.starts_with(u"rgb")) {
    CString hex = HexOfComponents(t, 3, u"$FF");
    if (hex.GetLength() == HexLength) return ColorOfHex(hex);
  }
  if (t.size() > 16 && t.starts_with(u"argb")) {
    CString hex = HexOfComponents(t, 4, u"$");
    if (hex.GetLength() == HexLength) return ColorOfHex(hex);
  }
  CColor named;
  if (ColorTable()->TryGetValue(text, named)) return named;
  return std::nullopt;
}

}  // namespace

CColor TCSSStyleParser::StringToColor(const CString& cssColorString, const CColor& inheritedColor,
                                      const CColor& defaultColor) {
  if (CString::IsNullOrEmpty(cssColorString)) return defaultColor;
  CString text = cssColorString.ToLower();
  if (text.Equals(u"inherit")) return inheritedColor;
  return ReadColorText(text).value_or(defaultColor);
}

CColor TCSSStyleParser::ColorFromARGB(int32_t rgb) { return CColor::FromArgb(static_cast<uint32_t>(rgb)); }

bool TCSSStyleParser::IsColorText(const CString& text, bool allowInherit) const {
  if (CString::IsNullOrEmpty(text)) return false;
  if (text.Equals(u"inherit")) return allowInherit;
  return ReadColorText(text).has_value();
}

}  // namespace zelqo
