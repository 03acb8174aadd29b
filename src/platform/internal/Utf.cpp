/*
 * Converts between UTF-16 and UTF-8 through ICU and compares identifiers. Both conversions
 * allocate for the worst case, let ICU write once and then cut the string to the reported length.
 */
#include "platform/internal/Utf.h"

#include <unicode/ustring.h>

#include <climits>
#include <stdexcept>

namespace zelqo::platform::internal {

std::string ToUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  // ICU counts in int32_t, so three times the size must still fit.
  if (text.size() > INT32_MAX / 3) throw std::length_error("text too long for UTF-8 conversion");
  // One unit needs at most three bytes; a surrogate pair takes four for its two units.
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error("UTF-16 to UTF-8 conversion failed");
  out.resize(static_cast<size_t>(length));
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > INT32_MAX) throw std::length_error("text too long for UTF-16 conversion");
  // UTF-16 never needs more units than UTF-8 has bytes: four bytes give at most two units.
  std::u16string out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  // ASCII fills the buffer exactly, leaving no room for a terminator; ICU reports that as a
  // warning, which U_FAILURE ignores.
  if (U_FAILURE(status)) throw std::runtime_error("UTF-8 to UTF-16 conversion failed");
  out.resize(static_cast<size_t>(length));
  return out;
}

bool SameIdentifier(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - (u'a' - u'A'));
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - (u'a' - u'A'));
    if (x != y) return false;
  }
  return true;
}

}  // namespace zelqo::platform::internal
