// SystemFonts: the process-wide default fonts, "Tahoma" 11 pixels (which the alias table
// maps onto an installed family), regular and bold. Made on first use, the same Font on
// every later call, released when the drawing layer shuts down. GUI thread only.
#pragma once

#include "drawing/Font.h"

namespace zelqo {

class SystemFonts {
 public:
  SystemFonts() = delete;

  static Ref<Font> DefaultFont();
  static Ref<Font> DefaultBoldFont();
  // Drops both fonts (the drawing layer's shut-down).
  static void Release();
};

}  // namespace zelqo
