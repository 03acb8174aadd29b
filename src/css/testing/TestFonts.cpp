/*
 * Makes a new regular point-sized font object on each call.
 */
#include "css/testing/TestFonts.h"

namespace zelqo::testing_css {

Ref<Font> FontOfSize(float emSize) {
  return MakeRef<CFont>(CString(u"Tahoma"), emSize, FontStyle::Regular, GraphicsUnit::Point);
}

}  // namespace zelqo::testing_css
