#include "css/TCSSStyleParser.h"

#include <optional>

#include "css/CStyle.h"
#include "css/internal/LengthText.h"
#include "drawing/Font.h"

namespace zelqo {

namespace {

using internal::ReadInteger;

std::optional<int32_t> ReadScaled(const CString& text, double factor) {
  auto number = internal::ReadDecimal(text);
  if (!number) return std::nullopt;
  return internal::RoundedPixels(*number, factor);
}

// Digits and points, with a minus sign allowed in front.
bool IsSignedDecimalText(const CString& text) {
  std::u16string_view digits = text.View();
  if (!digits.empty() && digits.front() == u'-') digits.remove_prefix(1);
  for (char16_t c : digits)
    if (!((c >= u'0' && c <= u'9') || c == u'.')) return false;
  return true;
}

}  // namespace

TCSSStyleParser::TCSSStyleParser() {
  // The default style is only read for its font size.
  Ref<IStyle> defaultStyle = MakeRef<CStyle>(this);
  MulPixelsToPoints_ = 1.0f;
  CssDefaultFontSize_ = defaultStyle->get_Font()->Size();
  FillCssPropertyTable(CssProps_);
}

int32_t TCSSStyleParser::GetPropertyIndex(const CString& name) const {
  for (int32_t code = 0; code < CssPropertyCount; ++code)
    if (!CssProps_[code].Name.IsNull() && CString::Equals(CssProps_[code].Name, name)) return code;
  return CssPropertyCount;
}

bool TCSSStyleParser::IsNumberText(const CString& text, bool allowInherit) const {
  if (CString::IsNullOrEmpty(text)) return false;
  if (allowInherit && text.Equals(u"inherit")) return true;
  return internal::ConsistsOfDigits(text, false);
}

int32_t TCSSStyleParser::ParseSize(const CString& text, Font* font, int32_t inheritedValue,
                                   int32_t defaultValue) const {
  if (text.IsNull()) return defaultValue;
  if (text.Contains(CString(u"inherit"))) return inheritedValue;
  std::optional<int32_t> size;
  if (int32_t px = text.IndexOf(CString(u"px")); px >= 0) {
    size = ReadInteger(text.Remove(px, 2).Trim());
  } else if (int32_t pt = text.IndexOf(CString(u"pt")); pt > 0) {
    size = ReadScaled(text.Remove(pt, 2).Trim(), MulPixelsToPoints_);
  } else if (int32_t em = text.IndexOf(CString(u"em")); em > 0) {
    CString number = text.Remove(em, 2).Trim();
    if (font && IsSignedDecimalText(number)) size = ReadScaled(number, font->Size());
  } else {
    size = ReadInteger(text.Trim());
  }
  return size.value_or(defaultValue);
}

}  // namespace zelqo
