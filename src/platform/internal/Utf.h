// UTF-8 <-> UTF-16 at the platform's library boundaries (pugixml speaks UTF-8, the
// framework UTF-16). Ill-formed input becomes U+FFFD rather than failing or being dropped.
#pragma once

#include <string>
#include <string_view>

namespace zelqo::platform::internal {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace zelqo::platform::internal
