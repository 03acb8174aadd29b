// Text helpers of the platform: UTF-8 <-> UTF-16 at the library boundaries (pugixml speaks
// UTF-8, the framework UTF-16; ill-formed input becomes U+FFFD rather than failing or being
// dropped), and the ASCII-case-insensitive comparison of identifiers (component and
// property names).
#pragma once

#include <string>
#include <string_view>

namespace zelqo::platform::internal {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// Equal, ignoring the case of ASCII letters only.
bool SameIdentifier(std::u16string_view a, std::u16string_view b) noexcept;

}  // namespace zelqo::platform::internal
