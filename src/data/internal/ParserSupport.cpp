#include "data/internal/ParserSupport.h"

#include <limits>

#include "framework/system/Exception.h"

namespace zelqo::internal {

int64_t Truncate(double value) {
  // 2^63 is the first double past the 64-bit range.
  constexpr double limit = 9223372036854775808.0;
  if (std::isnan(value)) return std::numeric_limits<int64_t>::min();
  if (value >= limit) return std::numeric_limits<int64_t>::max();
  if (value < -limit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int64_t Round(double value) { return Truncate(std::nearbyint(value)); }

int64_t ToInt64(const char16_t* chars, int32_t length, int32_t base) {
  uint64_t result = 0;
  for (int32_t i = 0; i < length; ++i) {
    const unsigned low = chars[i] & 0xFF;
    unsigned digit = 240;
    if (low >= '0' && low <= '9') {
      digit = low - '0';
    } else if (low >= 'A' && low <= 'F') {
      digit = low - 'A' + 10;
    } else if (low >= 'a' && low <= 'z') {
      digit = low - 'a' + 10;
    }
    if (digit >= static_cast<unsigned>(base)) throw EConvertError(CString(u"Cannot convert string to integer"));
    result = result * static_cast<uint64_t>(base) + digit;
  }
  return static_cast<int64_t>(result);
}

CString DoubleText(double value) { return CDouble(value).ToString(); }

std::u16string DecimalText(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace zelqo::internal
