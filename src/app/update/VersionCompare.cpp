/*
 * Compares two dotted version texts from the left and lets the first differing part decide.
 * PartsOf cuts them into views, which stay valid only as long as the caller's text, and NumberOf
 * reads a part when the loop reaches it.
 */
#include "app/update/VersionCompare.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zelqo {

namespace {

// Empty parts are kept: "1..3" gives "1", "" and "3".
std::vector<std::u16string_view> PartsOf(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  if (text.empty()) return parts;
  for (size_t start = 0;;) {
    const size_t dot = text.find(u'.', start);
    parts.push_back(text.substr(start, dot == std::u16string_view::npos ? std::u16string_view::npos : dot - start));
    if (dot == std::u16string_view::npos) return parts;
    start = dot + 1;
  }
}

// Decimal digits only; nothing for an empty part, another character or a number too large.
std::optional<uint64_t> NumberOf(std::u16string_view part) {
  if (part.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char16_t c : part) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // Up to this bound, value * 10 + 9 still fits, so the next step cannot overflow whatever the
    // digit is.
    if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
  }
  return value;
}

}  // namespace

bool IsNewerVersion(std::u16string_view running, std::u16string_view offered) {
  const std::vector<std::u16string_view> current = PartsOf(running);
  const std::vector<std::u16string_view> candidate = PartsOf(offered);
  for (size_t i = 0; i < candidate.size(); ++i) {
    const std::optional<uint64_t> offeredPart = NumberOf(candidate[i]);
    const std::optional<uint64_t> runningPart = i < current.size() ? NumberOf(current[i]) : uint64_t{0};
    if (!offeredPart || !runningPart) return false;
    if (*offeredPart < *runningPart) return false;
    if (*offeredPart > *runningPart) return true;
  }
  return false;
}

}  // namespace zelqo
