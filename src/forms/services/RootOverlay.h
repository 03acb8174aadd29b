// Reversible frames and lines over other programs' windows on X11: drawn on the root window
// with an exclusive-or function through the windows above it, clipped to leave out the
// program's own windows (there ScreenOverlay shows them), so that drawing the same item
// again takes it away. Elsewhere (Wayland, offscreen) nothing is drawn outside the program.
//
//   RootOverlay::Draw(item);   // shown over other windows
//   RootOverlay::Draw(item);   // gone
//
// Thread rules: GUI thread only.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace zelqo {

struct ReversibleItem {
  bool IsFrame = true;
  QRect Rect;         // frames, screen coordinates
  QPoint Start, End;  // lines, screen coordinates
  QColor Color;
  int Rop = 10;  // R2_NOTXORPEN or R2_XORPEN
  bool Thick = false;
};

class RootOverlay {
 public:
  // Whether the display server lets the program draw over other windows (X11).
  static bool Available();
  // Draws item over everything but ownWindows (screen coordinates); nothing where not
  // Available.
  static void Draw(const ReversibleItem& item, const QRegion& ownWindows);
};

}  // namespace zelqo
