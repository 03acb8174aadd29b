// Fonts of a given size for tests of lengths written in em. Test code only.
#pragma once

#include "drawing/Font.h"

namespace zelqo::testing_css {

// A regular "Tahoma" font whose Size is emSize, in points.
Ref<Font> FontOfSize(float emSize);

}  // namespace zelqo::testing_css
