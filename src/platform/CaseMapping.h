// Upper- and lower-case mapping of UTF-16 text in place, one code point at a time (the
// Windows CharUpperBuffW / CharLowerBuffW behaviour): the length never changes, so "ß"
// stays "ß" and a character whose mapping would change the length is left as it is.
#pragma once

#include <cstdint>

namespace zelqo::platform {

void ToUpperInPlace(char16_t* text, int32_t length);
void ToLowerInPlace(char16_t* text, int32_t length);

}  // namespace zelqo::platform
