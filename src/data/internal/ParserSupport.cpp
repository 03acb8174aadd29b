/*
 * Turns numbers into text, doubles through CObject's own conversion and integers by widening their
 * ASCII digits.
 */
#include "data/internal/ParserSupport.h"

namespace zelqo::internal {

CString DoubleText(double value) { return CObject::FromDouble(value).ToString(); }

std::u16string DecimalText(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace zelqo::internal
