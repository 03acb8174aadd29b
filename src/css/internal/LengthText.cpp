/*
 * Checks length texts and turns them into whole pixels, giving an empty result instead of an
 * exception when a text cannot be converted. The check and the reading try keywords first, then
 * "px", "pt" and "em", then a plain number. A digit test precedes the framework's conversion,
 * which keeps out signs and exponents. Nothing is shared between calls except the unit strings,
 * built on first use.
 */
#include "css/internal/LengthText.h"

#include <cmath>

#include "drawing/Font.h"
#include "framework/system/CDouble.h"
#include "framework/system/CInteger.h"
#include "framework/system/Exception.h"

namespace zelqo::internal {

namespace {

const CString& Px() {
  static const CString text(u"px");
  return text;
}
const CString& Pt() {
  static const CString text(u"pt");
  return text;
}
const CString& Em() {
  static const CString text(u"em");
  return text;
}

// The text without the unit at index, trimmed.
CString WithoutUnit(const CString& value, int32_t index) { return value.Remove(index, 2).Trim(); }

std::optional<int32_t> ReadWholePixels(const CString& text) {
  if (!ConsistsOfDigits(text, false)) return std::nullopt;
  return ReadInteger(text);
}

std::optional<int32_t> ReadScaledPixels(const CString& text, double factor) {
  if (!ConsistsOfDigits(text, true)) return std::nullopt;
  auto number = ReadDecimal(text);
  if (!number) return std::nullopt;
  return RoundedPixels(*number, factor);
}

}  // namespace

// Several points, or no characters, still pass, so a caller needs the conversion that follows to
// know whether there is a number.
bool ConsistsOfDigits(const CString& text, bool allowPoint) {
  for (char16_t c : text.View())
    if (!((c >= u'0' && c <= u'9') || (allowPoint && c == u'.'))) return false;
  return true;
}

std::optional<double> ReadDecimal(const CString& text) {
  try {
    return CDouble::Parse(text, u'.').ToDouble();
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

std::optional<int32_t> ReadInteger(const CString& text) {
  try {
    return CInteger::Parse(text).ToInteger();
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

std::optional<int32_t> RoundedPixels(double number, double factor) {
  // For non-negative numbers halves go up: 1.5 times 3 is 4.5, which gives 5.
  double pixels = std::trunc(number * factor + 0.5);
  // Tested before the cast, which is undefined outside the 32-bit range. Written as a negation so
  // that NaN, for which the comparison is false, is refused too.
  if (!(std::fabs(pixels) < 2147483648.0)) return std::nullopt;
  return static_cast<int32_t>(pixels);
}

bool IsValidLengthText(const CString& value, std::initializer_list<const char16_t*> keywords, bool allowInherit,
                       bool pxAtStart) {
  if (CString::IsNullOrEmpty(value)) return false;
  for (const char16_t* keyword : keywords)
    if (value.Equals(keyword)) return true;
  if (allowInherit && value.Equals(u"inherit")) return true;

  CString number = value;
  int32_t px = value.IndexOf(Px());
  if (px > 0 || (pxAtStart && px == 0)) {
    number = value.Remove(px, 2);
  } else if (int32_t pt = value.IndexOf(Pt()); pt > 0) {
    number = value.Remove(pt, 2);
  } else if (int32_t em = value.IndexOf(Em()); em > 0) {
    number = value.Remove(em, 2);
  }
  // Passing is no promise of a reading: "1.5px" passes here, but ReadLengthText takes whole pixels
  // and returns nothing for it.
  return ConsistsOfDigits(number, true) && ReadDecimal(number).has_value();
}

std::optional<int32_t> ReadLengthText(const CString& value, std::initializer_list<LengthKeyword> keywords,
                                      Font* font, float mulPixelsToPoints) {
  if (CString::IsNullOrEmpty(value)) return std::nullopt;
  for (const LengthKeyword& keyword : keywords)
    if (value.Equals(keyword.Name)) return keyword.Pixels;

  // "inherit" has no meaning here and ends as nothing, so callers resolve it beforehand.
  if (int32_t px = value.IndexOf(Px()); px > 0) return ReadWholePixels(WithoutUnit(value, px));
  if (int32_t pt = value.IndexOf(Pt()); pt > 0) return ReadScaledPixels(WithoutUnit(value, pt), mulPixelsToPoints);
  if (int32_t em = value.IndexOf(Em()); em > 0) {
    if (!font) return std::nullopt;
    return ReadScaledPixels(WithoutUnit(value, em), font->Size());
  }
  return ReadWholePixels(value.Trim());
}

}  // namespace zelqo::internal
