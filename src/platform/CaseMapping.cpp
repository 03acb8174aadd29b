/*
 * Steps through UTF-16 text by code point and writes ICU's simple case mapping back over it when
 * the mapping takes as many units as the original.
 */
#include "platform/CaseMapping.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace zelqo::platform {

namespace {

template <class Map>
void MapInPlace(char16_t* text, int32_t length, Map map) {
  int32_t i = 0;
  while (i < length) {
    int32_t start = i;
    UChar32 c;
    U16_NEXT(text, i, length, c);
    UChar32 mapped = map(c);
    // i already stands past the character, so skipping it needs no further step.
    if (mapped == c || U16_LENGTH(mapped) != i - start) continue;
    int32_t at = start;
    UBool unused = false;  // cannot fail: the mapping has the same length
    U16_APPEND(text, at, length, mapped, unused);
    (void)unused;
  }
}

}  // namespace

void ToUpperInPlace(char16_t* text, int32_t length) { MapInPlace(text, length, u_toupper); }
void ToLowerInPlace(char16_t* text, int32_t length) { MapInPlace(text, length, u_tolower); }

}  // namespace zelqo::platform
