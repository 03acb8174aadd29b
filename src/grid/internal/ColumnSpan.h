// How many display positions a cell covers when the grid advances, widens or paints by its
// style's ColSpan.
#pragma once

#include <algorithm>
#include <cstdint>

#include "css/IStyle.h"

namespace zelqo::internal {

// A span below 1 (a sheet's "colspan: 0" or a negative one) would never advance, so it counts
// as 1; a span past the last position ends there, so rows carry no runs of nil entries.
inline int32_t SpanAt(const Ref<IStyle>& style, int32_t position, int32_t positions) {
  const int32_t span = style ? style->get_ColSpan() : 1;
  return std::max(1, std::min(span, positions - position));
}

}  // namespace zelqo::internal
