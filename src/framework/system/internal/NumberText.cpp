/*
 * Converts numbers to and from UTF-16 text by way of std::to_chars and std::from_chars, which work
 * on narrow characters and know only the point as decimal separator. Output is first produced as
 * ASCII, either as fixed text or as the digits and exponent from ToDecimal, and is then laid out
 * with the caller's separators. ParseDouble goes the other way and rebuilds its input in narrow
 * form before converting it. FormatPrintf reads a template and hands the value to one of the three
 * layouts. Input that cannot be converted gives an empty optional, not an exception.
 */
#include "framework/system/internal/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/LocaleProvider.h"

namespace zelqo::internal {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Copies each byte to one code unit, which is right only for ASCII; the callers pass output of
// to_chars and to_string.
std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The digits and the decimal exponent of |value| rounded to `digits` significant digits:
// value = 0.d1d2d3... x 10^(exponent + 1), i.e. d1 stands at 10^exponent.
struct Decimal {
  std::string Digits;
  int Exponent = 0;
};

// Needs a finite value, since the text of an infinity has no "e" to split at. The sign is dropped
// here, so callers write it themselves. 1234.5 with 3 digits is printed as "1.23e+03" and gives
// Digits "123" and Exponent 3.
Decimal ToDecimal(double value, int digits) {
  std::string buf(static_cast<size_t>(digits) + 16, '\0');  // digits, point, "e+308"
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific,
                         digits - 1);
  std::string_view text(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
  size_t e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e))
    if (c != '.') d.Digits.push_back(c);
  // from_chars accepts a minus but no plus, so a plus is stepped over first.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), d.Exponent);
  return d;
}

std::u16string NonFinite(double value) {
  // NaN has to be tested first: it compares false with 0 and would otherwise come out as "INF".
  if (std::isnan(value)) return u"NAN";
  return value < 0 ? u"-INF" : u"INF";
}

// Fixed notation with `decimals` digits after the separator; thousands grouped on request.
std::u16string FormatFixed(double value, int decimals, NumberSeparators sep, bool grouped) {
  if (!std::isfinite(value)) return NonFinite(value);
  // 309 integer digits at most, a sign, a point and the decimals.
  std::string buf(static_cast<size_t>(decimals) + 320, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  std::string_view text(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
  std::u16string out;
  size_t pos = 0;
  // The sign is taken off before grouping so that only digits are counted. Left in, "-123456"
  // would have seven characters and become "-,123,456".
  if (!text.empty() && text[0] == '-') {
    out.push_back(u'-');
    pos = 1;
  }
  size_t point = text.find('.');
  std::string_view integer = text.substr(pos, (point == std::string_view::npos ? text.size() : point) - pos);
  for (size_t i = 0; i < integer.size(); ++i) {
    // A separator goes before a digit when the digits from there to the end are a multiple of
    // three. "1234567" gets one at i = 1 (six left) and at i = 4 (three left), giving 1,234,567.
    // The test i > 0 keeps "123456" from starting with one.
    if (grouped && i > 0 && (integer.size() - i) % 3 == 0) out.push_back(sep.Thousands);
    out.push_back(static_cast<char16_t>(integer[i]));
  }
  // With 0 decimals to_chars writes no point, and then no separator appears either.
  if (point != std::string_view::npos) {
    out.push_back(sep.Decimal);
    out += Widen(text.substr(point + 1));
  }
  return out;
}

// d.ddd...E+ddd with `digits` digits in all.
std::u16string FormatScientific(double value, int digits, char16_t decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = ToDecimal(value, digits);
  std::u16string out;
  // signbit also sees the sign of negative zero, which value < 0 would miss.
  if (std::signbit(value)) out.push_back(u'-');
  out.push_back(static_cast<char16_t>(d.Digits[0]));
  if (d.Digits.size() > 1) {
    out.push_back(decimalSeparator);
    out += Widen(std::string_view(d.Digits).substr(1));
  }
  out.push_back(u'E');
  out.push_back(d.Exponent < 0 ? u'-' : u'+');
  std::string exponent = std::to_string(std::abs(d.Exponent));
  // Pads to at least three exponent digits: 1234.5 with 3 digits ends up as 1.23E+003.
  if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
  out += Widen(exponent);
  return out;
}

}  // namespace

NumberSeparators UserNumberSeparators() {
  NumberSeparators result;
  // The platform's separators are single characters; a longer locale value gives its first.
  auto decimal = LocaleProvider::GetLocaleInfo(LocaleId::UserDefault, LocaleType::SDECIMAL);
  if (decimal && !decimal->empty()) result.Decimal = (*decimal)[0];
  auto thousands = LocaleProvider::GetLocaleInfo(LocaleId::UserDefault, LocaleType::STHOUSAND);
  if (thousands && !thousands->empty()) result.Thousands = (*thousands)[0];
  return result;
}

std::optional<int64_t> ParseInt64(std::u16string_view text, bool is32Bit) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // The sign comes before any hexadecimal prefix, so "-$10" is -16 and "$-10" is refused at its
  // minus.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16, ++i;
  } else if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
    base = 16, ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16, i += 2;
  }
  // Catches texts with no digits at all, such as "", "-" or "$", which the loop below would accept
  // as 0.
  if (i >= text.size()) return std::nullopt;
  // Decimal: the magnitude may reach max + 1 for the negative bound. Hexadecimal: the whole
  // unsigned range of the type, read as its bit pattern.
  const uint64_t typeMax = is32Bit ? uint64_t{INT32_MAX} : uint64_t{INT64_MAX};
  const uint64_t limit = base == 16 ? (is32Bit ? uint64_t{UINT32_MAX} : UINT64_MAX) : typeMax + (negative ? 1 : 0);
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = base == 16 ? HexValue(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
    if (digit < 0) return std::nullopt;
    // Tests before multiplying, so magnitude never passes limit and cannot wrap. For 32-bit
    // "2147483648" the last step compares 214748364 with (2147483647 - 8) / 10 = 214748363 and
    // refuses; after a minus the limit is one higher, the quotient is 214748364 and the number is
    // accepted.
    if (magnitude > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) return std::nullopt;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  uint64_t bits = negative ? 0 - magnitude : magnitude;  // unsigned: wraps by definition
  // Cutting to 32 bits and then sign-extending makes "$FFFFFFFF" come out as -1 rather than
  // 4294967295.
  if (is32Bit) return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
  return static_cast<int64_t>(bits);
}

std::optional<double> ParseDouble(std::u16string_view text, char16_t decimalSeparator) {
  size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  // Rebuilt in the form from_chars reads: [-]digits[.digits][e[-]digits].
  std::string s;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) {
    // Only a minus is copied, because from_chars refuses a leading plus.
    if (text[i] == u'-') s.push_back('-');
    ++i;
  }
  // digits counts both sides of the separator, so "5." and ".5" pass while a lone separator fails.
  // integerDigits serves only the range decision at the end.
  int digits = 0, integerDigits = 0;
  bool leading = true;  // counts the integer digits after leading zeros
  for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
    if (text[i] != u'0') leading = false;
    if (!leading) ++integerDigits;
    s.push_back(static_cast<char>(text[i]));
  }
  if (i < end && text[i] == decimalSeparator) {
    s.push_back('.');
    for (++i; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) s.push_back(static_cast<char>(text[i]));
  }
  if (digits == 0) return std::nullopt;
  int exponent = 0;
  if (i < end && (text[i] == u'e' || text[i] == u'E')) {
    s.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) {
      negativeExponent = text[i] == u'-';
      if (negativeExponent) s.push_back('-');
      ++i;
    }
    int exponentDigits = 0;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++exponentDigits) {
      s.push_back(static_cast<char>(text[i]));
      // Stops growing once it reaches 100000, which keeps a very long exponent from overflowing
      // the int. The full digits still go into s; this copy only helps to estimate the magnitude.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - u'0');
    }
    if (exponentDigits == 0) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  // Whatever is left over, such as a blank inside the number or a thousands separator, makes the
  // text invalid.
  if (i != end) return std::nullopt;
  double value = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars reports overflow and underflow with the same code and leaves value unchanged, so
  // the magnitude is estimated from the digit count and exponent: "1e-400" gives 1 - 400 = -399
  // and becomes zero, "1e400" gives 401 and is refused.
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is an error.
    if (integerDigits + exponent <= 0) return s[0] == '-' ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::u16string FormatInt64(int64_t value) {
  // The longest value, the minimum of int64_t, takes 20 characters including its sign.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return Widen(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

std::u16string FormatGeneral(double value, int precision, char16_t decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Covers negative zero too, which therefore loses its sign here.
  if (value == 0) return u"0";
  // Rounding comes before the choice of layout, so the rounded exponent decides. 999.9 with
  // precision 3 becomes 1.00 x 10^3, whose exponent is no longer below the precision, and prints
  // as "1E3".
  Decimal d = ToDecimal(value, precision);
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  std::u16string out;
  if (value < 0) out.push_back(u'-');
  const int count = static_cast<int>(d.Digits.size());
  if (d.Exponent >= precision || d.Exponent < -5) {
    out.push_back(static_cast<char16_t>(d.Digits[0]));
    if (count > 1) {
      out.push_back(decimalSeparator);
      out += Widen(std::string_view(d.Digits).substr(1));
    }
    out.push_back(u'E');
    if (d.Exponent < 0) out.push_back(u'-');
    out += Widen(std::to_string(std::abs(d.Exponent)));
  } else if (d.Exponent >= 0) {
    const int integerDigits = d.Exponent + 1;
    // Positions past the kept digits are filled with zeros, since trailing zeros were dropped
    // above: 100 is held as "1" with exponent 2.
    for (int k = 0; k < integerDigits; ++k) out.push_back(k < count ? static_cast<char16_t>(d.Digits[static_cast<size_t>(k)]) : u'0');
    if (count > integerDigits) {
      out.push_back(decimalSeparator);
      out += Widen(std::string_view(d.Digits).substr(static_cast<size_t>(integerDigits)));
    }
  } else {
    out.push_back(u'0');
    out.push_back(decimalSeparator);
    // Restores the zeros between the separator and the first digit: 0.00012 has digits "12" and
    // exponent -4, so three zeros are added.
    out.append(static_cast<size_t>(-d.Exponent - 1), u'0');
    out += Widen(d.Digits);
  }
  return out;
}

// The index i is the single cursor over the template; readNumber advances it as well. A template
// without a conversion is valid and gives its own text.
std::optional<std::u16string> FormatPrintf(std::u16string_view format, double value, NumberSeparators separators) {
  constexpr int kMaxField = 999;  // keeps a caller's template from asking for huge texts
  std::u16string out;
  bool converted = false;
  for (size_t i = 0; i < format.size();) {
    char16_t c = format[i++];
    if (c != u'%') {
      out.push_back(c);
      continue;
    }
    if (i < format.size() && format[i] == u'%') {
      out.push_back(u'%');
      ++i;
      continue;
    }
    if (converted) return std::nullopt;  // one value, one conversion
    converted = true;
    bool left = false;
    if (i < format.size() && format[i] == u'-') left = true, ++i;
    // -1 when no digits stand here; above kMaxField when too large.
    auto readNumber = [&]() {
      if (i >= format.size() || format[i] < u'0' || format[i] > u'9') return -1;
      int number = 0;
      while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        number = number * 10 + (format[i++] - u'0');
        // Leaving at the first value above the limit also keeps number from overflowing on a long
        // run of digits.
        if (number > kMaxField) return kMaxField + 1;
      }
      return number;
    };
    int width = readNumber(), precision = -1;
    if (width > kMaxField) return std::nullopt;
    if (i < format.size() && format[i] == u'.') {
      ++i;
      precision = readNumber();
      // A point must be followed by digits, so "%.f" is refused.
      if (precision < 0 || precision > kMaxField) return std::nullopt;
    }
    // The template ended before its conversion letter, as in "%10".
    if (i >= format.size()) return std::nullopt;
    std::u16string text;
    switch (format[i++]) {
      case u'f':
      case u'F':
        // A precision of 0 is kept here and gives no decimals, whereas e and g below take 0 like a
        // missing precision and use 15, because they need at least one digit.
        text = FormatFixed(value, precision < 0 ? 2 : precision, separators, false);
        break;
      case u'n':
      case u'N':
        text = FormatFixed(value, precision < 0 ? 2 : precision, separators, true);
        break;
      case u'e':
      case u'E':
        text = FormatScientific(value, precision < 1 ? 15 : precision, separators.Decimal);
        break;
      case u'g':
      case u'G':
        text = FormatGeneral(value, precision < 1 ? 15 : precision, separators.Decimal);
        break;
      default:
        return std::nullopt;
    }
    // Compared as int because a missing width is -1; as an unsigned number it would be huge and
    // force padding. With "%8.2f" and a point as separator, 3.14159 gives "3.14" with four blanks
    // before it.
    if (static_cast<int>(text.size()) < width) {
      std::u16string pad(static_cast<size_t>(width) - text.size(), u' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

}  // namespace zelqo::internal
