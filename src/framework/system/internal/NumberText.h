// Text to number and number to text for the value records: the platform conversions the
// records wrap (decimal and hexadecimal integers, floating point in general and printf-style
// layouts). Everything here is independent of the C library's locale; the decimal and
// thousands separators are passed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelqo::internal {

struct NumberSeparators {
  char16_t Decimal = u'.';
  char16_t Thousands = u',';
};

// The separators of the user's locale (the platform's locale values for the user default
// culture; "." and "," where it has none). Callers read them once per conversion.
NumberSeparators UserNumberSeparators();

// An integer in [min, max]: optional leading blanks, an optional sign, then decimal digits
// or, after "$", "0x" or "x", hexadecimal digits (which may use the whole unsigned range of
// the type and wrap into it). Nothing may follow. No value for anything else.
std::optional<int64_t> ParseInt64(std::u16string_view text, bool is32Bit);

// A floating-point number: optional blanks, an optional sign, digits with an optional
// decimal separator and fraction, an optional exponent (E or e, optional sign, digits),
// optional blanks. Underflow gives zero; overflow and anything else give no value.
std::optional<double> ParseDouble(std::u16string_view text, char16_t decimalSeparator);

std::u16string FormatInt64(int64_t value);

// The general layout with up to `precision` significant digits: fixed notation while the
// integer part has at most `precision` digits and the magnitude is at least 0.00001,
// otherwise d.dddE[-]x. Trailing zeros are dropped. NaN and infinities give "NAN", "INF",
// "-INF".
std::u16string FormatGeneral(double value, int precision, char16_t decimalSeparator);

// A printf-style template with at most one floating-point conversion
//   %[-][width][.precision]{f|e|g|n}   (letters in either case)
// and "%%" for a percent sign; all other text is copied. f: fixed (2 decimals unless
// given), e: d.ddd...E+ddd with `precision` digits in all (15 unless given), g: the general
// layout (15 significant digits unless given), n: like f with thousands separators. Width
// pads with blanks, on the right after "-". Width and precision above 999, a second
// conversion or any other conversion letter make the template invalid: no value.
std::optional<std::u16string> FormatPrintf(std::u16string_view format, double value,
                                           NumberSeparators separators);

}  // namespace zelqo::internal
