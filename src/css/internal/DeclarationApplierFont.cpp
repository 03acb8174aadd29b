// The font declarations. Each change makes a new font; the old font object is never changed.
#include <cmath>

#include "css/TCSSStyleParser.h"
#include "css/internal/DeclarationApplier.h"
#include "css/internal/LengthText.h"
#include "drawing/Font.h"
#include "drawing/FontFamily.h"

namespace zelqo::internal {

namespace {

// Clears the given bits and keeps the rest: Bold and Italic without Bold leaves Italic.
FontStyle Without(FontStyle style, FontStyle bits) {
  return static_cast<FontStyle>(static_cast<uint8_t>(style) & ~static_cast<uint8_t>(bits));
}

// One step between font sizes, cut to a whole number: 16 goes down to 12 (12.83 cut) and up to 19
// (19.7 cut). A step down from 1 gives 0, which SetFontSizeValue turns away.
float StepDown(float size) { return std::trunc(size * 0.833333f - 0.5f); }
float StepUp(float size) { return std::trunc(size * 1.2f + 0.5f); }

// The number before a unit written after the first character ("120%", "1.5em"), when the
// text has that unit; digits and "." only.
std::optional<double> NumberBefore(const CString& text, const char16_t* unit) {
  const int32_t at = text.IndexOf(CString(unit));
  // A unit at the very start has no number before it. The digit test then refuses signs and stray
  // letters, so "-1.5em" gives nothing, while a text such as "1.2.3" passes it and is left to
  // ReadDecimal.
  if (at <= 0) return std::nullopt;
  const CString number = text.Remove(at, static_cast<int32_t>(std::u16string_view(unit).size())).Trim();
  if (!ConsistsOfDigits(number, true)) return std::nullopt;
  return ReadDecimal(number);
}

// The generic family a CSS generic name stands for; nil for another name.
Ref<FontFamily> GenericFamily(const CString& genericName) {
  // The names compare exactly, so the caller lower-cases first. Cursive and fantasy share the
  // serif family.
  if (genericName.Equals(u"serif") || genericName.Equals(u"cursive") || genericName.Equals(u"fantasy"))
    return CFontFamily::GenericSerif();
  if (genericName.Equals(u"sans-serif")) return CFontFamily::GenericSansSerif();
  if (genericName.Equals(u"monospace")) return CFontFamily::GenericMonospace();
  return nullptr;
}

}  // namespace

// Each case swaps one aspect of the current font and carries the others over into the new one.
// "inherit" without a parent matches no keyword, so the font stays as it was.
bool DeclarationApplier::ApplyFont(int32_t propertyID, const CString& text) {
  Ref<Font> font = Style_.get_Font();
  const bool inherit = text.Equals(u"inherit");
  switch (propertyID) {
    case 22:  // font-family
      if (inherit && Parent_)
        Style_.set_Font(MakeRef<CFont>(Parent_->get_Font()->GetFontFamily(), font->Size(), font->Style(), font->Unit()));
      else if (!inherit)
        SetFontFamily(text);
      return true;
    case 23: {  // font-weight
      if (inherit && Parent_) {
        // Just the bold bit comes from the parent; an italic of the style's own survives.
        SetFontStyle(Parent_->get_Font()->Bold() ? font->Style() | FontStyle::Bold : Without(font->Style(), FontStyle::Bold));
        return true;
      }
      for (const char16_t* word : {u"normal", u"lighter", u"100", u"200", u"300", u"400", u"500"})
        if (text.Equals(word)) SetFontStyle(Without(font->Style(), FontStyle::Bold));
      for (const char16_t* word : {u"bold", u"bolder", u"600", u"700", u"800", u"900"})
        if (text.Equals(word)) SetFontStyle(font->Style() | FontStyle::Bold);
      return true;
    }
    case 24:  // font-style
      if (inherit && Parent_)
        SetFontStyle(Parent_->get_Font()->Style());
      else if (text.Equals(u"normal"))
        SetFontStyle(Without(font->Style(), FontStyle::Bold | FontStyle::Italic));
      else if (text.Equals(u"italic") || text.Equals(u"oblique"))
        SetFontStyle(font->Style() | FontStyle::Italic);
      return true;
    case 25:  // font-size
      if (inherit && Parent_)
        Style_.set_Font(MakeRef<CFont>(font->GetFontFamily(), Parent_->get_Font()->Size(), font->Style(), font->Unit()));
      else if (!inherit)
        SetFontSize(text);
      return true;
    default:
      return false;
  }
}

// The given style replaces the old one entirely, so callers start from the current bits and add or
// clear some.
void DeclarationApplier::SetFontStyle(FontStyle style) { Style_.set_Font(MakeRef<CFont>(Style_.get_Font(), style)); }

void DeclarationApplier::SetFontSizeValue(float size, GraphicsUnit unit) {
  // A font cannot be made without a positive, finite size.
  if (!std::isfinite(size) || size <= 0) return;
  Ref<Font> font = Style_.get_Font();
  Style_.set_Font(MakeRef<CFont>(font->GetFontFamily(), size, font->Style(), unit));
}

// Once a unit is recognised the function returns even if its number is unusable, so a bad value is
// never tried as another kind of size and the current font stays.
void DeclarationApplier::SetFontSize(const CString& text) {
  const float current = Style_.get_Font()->Size();
  if (text.Contains(CString(u"px"))) {
    const CString digits = text.Remove(text.IndexOf(CString(u"px")), 2).Trim();
    // Pixels with a unit have to be whole: "12px" is taken, "12.5px" changes nothing.
    if (!ConsistsOfDigits(digits, false)) return;
    if (std::optional<int32_t> size = ReadInteger(digits)) SetFontSizeValue(static_cast<float>(*size), GraphicsUnit::Pixel);
    return;
  }
  static constexpr std::pair<const char16_t*, int> keywords[] = {
      {u"xx-small", -3}, {u"x-small", -2}, {u"small", -1}, {u"medium", 0},
      {u"large", 1},     {u"x-large", 2},  {u"xx-large", 3}};
  for (const auto& [keyword, steps] : keywords) {
    if (!text.Equals(keyword)) continue;
    // Keywords count steps from the parser's default size, not from the current font, and every
    // step is cut to a whole number. With a default of 16, "x-large" goes 16, 19, 23 and "x-small"
    // goes 16, 12, 9.
    float size = Parser_.CssDefaultFontSize();
    for (int step = 0; step < std::abs(steps); ++step) size = steps < 0 ? StepDown(size) : StepUp(size);
    SetFontSizeValue(size, GraphicsUnit::Pixel);
    return;
  }
  if (text.Equals(u"smaller")) return SetFontSizeValue(StepDown(current), GraphicsUnit::Pixel);
  if (text.Equals(u"larger")) return SetFontSizeValue(StepUp(current), GraphicsUnit::Pixel);
  if (text.IndexOf(u'%') > 0) {
    // The result is cut, not rounded: 120% of 16 is 19.2 and becomes 19. The "em" branch does the
    // same, so 1.5em of 15 becomes 22.
    if (auto percent = NumberBefore(text, u"%"))
      SetFontSizeValue(static_cast<float>(std::trunc(current * *percent / 100)), GraphicsUnit::Pixel);
    return;
  }
  if (text.IndexOf(CString(u"pt")) > 0) {
    // Points keep their fraction and their own unit, so "10.5pt" makes a font of 10.5 points.
    if (auto points = NumberBefore(text, u"pt")) SetFontSizeValue(static_cast<float>(*points), GraphicsUnit::Point);
    return;
  }
  if (text.IndexOf(CString(u"em")) > 0) {
    if (auto ems = NumberBefore(text, u"em"))
      SetFontSizeValue(static_cast<float>(std::trunc(current * *ems)), GraphicsUnit::Pixel);
    return;
  }
  // Unknown words end here, as they are no digits. A number without a unit is pixels and may have
  // a fraction.
  if (!ConsistsOfDigits(text, true)) return;
  if (std::optional<double> size = ReadDecimal(text)) SetFontSizeValue(static_cast<float>(*size), GraphicsUnit::Pixel);
}

void DeclarationApplier::SetFontFamily(const CString& text) {
  std::u16string unquoted;
  // Quotes of either kind around a family name are no part of it.
  for (char16_t c : text.View())
    if (c != u'"' && c != u'\'') unquoted.push_back(c);
  const CString value(unquoted);
  // The text after the first comma counts as one name, so it has to be a single generic name to
  // match. Without a comma genericName stays null, which skips the generic lookup below.
  const int32_t comma = value.IndexOf(u',');
  const CString familyName = (comma < 0 ? value : value.Substring(0, comma)).Trim();
  const CString genericName = comma < 0 ? CString() : value.Substring(comma + 1).Trim().ToLower();
  if (familyName.GetLength() == 0) return;
  Ref<Font> font = Style_.get_Font();
  // A family the machine does not have gives way to the generic family named after the
  // comma; without one the font stays.
  Ref<FontFamily> family = MakeRef<CFontFamily>(familyName);
  // The name is compared as well as the status, so a family object reporting another name does not
  // count as found. Case is ignored.
  if (family->GetLastStatus() == GdiplusStatus::Ok && CString::CompareIgnoreCase(family->get_Name(), familyName) == 0) {
    Style_.set_Font(MakeRef<CFont>(familyName, font->Size(), font->Style(), font->Unit()));
  } else if (Ref<FontFamily> generic = genericName.IsNull() ? nullptr : GenericFamily(genericName)) {
    Style_.set_Font(MakeRef<CFont>(generic, font->Size(), font->Style(), font->Unit()));
  }
}

}  // namespace zelqo::internal
