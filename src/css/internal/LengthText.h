// The length texts of the style parts' value setters (pen and border widths, tick lengths,
// shadow offsets): "2px", "1.5pt", "2em", plain pixels and a few keywords.
//
// Numbers are read with "." as the decimal separator whatever the user's culture, as CSS
// writes them. Keywords compare exactly and case-sensitively; the declaration applier
// lower-cases values before they get here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "css/Forward.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

struct LengthKeyword {
  const char16_t* Name;
  int32_t Pixels;
};

// Whether value is a length: one of the keywords (and "inherit" with allowInherit), or a
// non-negative decimal number with an optional "px", "pt" or "em" after its first character
// ("px" also at the very start when pxAtStart).
bool IsValidLengthText(const CString& value, std::initializer_list<const char16_t*> keywords, bool allowInherit,
                       bool pxAtStart = false);

// The pixels a length text stands for, or nothing when it is no length: a keyword's pixels;
// "px" and unit-less values as whole pixels; "pt" times mulPixelsToPoints and "em" times the
// font's size, both rounded half up. An "em" length without a font is no length.
std::optional<int32_t> ReadLengthText(const CString& value, std::initializer_list<LengthKeyword> keywords,
                                      Font* font, float mulPixelsToPoints);

// Every character is a decimal digit (and, with allowPoint, "."); true for the empty text.
bool ConsistsOfDigits(const CString& text, bool allowPoint);

// A decimal number written with "."; nothing when the text is none.
std::optional<double> ReadDecimal(const CString& text);
// A whole number by the framework's integer conversion; nothing when the text is none.
std::optional<int32_t> ReadInteger(const CString& text);
// trunc(number * factor + 0.5), rounding half up; nothing outside 32 bits.
std::optional<int32_t> RoundedPixels(double number, double factor);

}  // namespace zelqo::internal
