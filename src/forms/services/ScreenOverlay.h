// Drawing on the screen outside painting. Qt draws a window only in its paint event, so the
// reversible frames and lines of ControlPaint (and the chart's rubber band) and the drag
// image live in one process-wide list, shown by an input-transparent overlay child on top
// of each of the program's top-level windows. Drawing an item that is already in the list
// removes it, as exclusive-or drawing on the screen does. On X11 the frames and lines also
// show over other programs' windows (RootOverlay.h); elsewhere nothing shows outside the
// program's windows.
//
//   ScreenOverlay::ToggleFrame(rect, color, 10, false);   // shown
//   ScreenOverlay::ToggleFrame(rect, color, 10, false);   // gone
//
// Coordinates are screen coordinates. Thread rules: GUI thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

namespace zelqo {

// The raster operations of the reversible items.
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;

class ScreenOverlay {
 public:
  // A rectangle outline (x .. right - 1, y .. bottom - 1): a dotted pen of width 1, or a
  // solid one of width 2 when thick.
  static void ToggleFrame(const QRect& rect, const QColor& color, int rasterOperation, bool thick);
  // A line of width 1 from start to end.
  static void ToggleLine(const QPoint& start, const QPoint& end, const QColor& color, int rasterOperation);
  // The drag image with its top left at topLeft; a null image removes it.
  static void SetDragImage(const QImage& image, const QPoint& topLeft);
  static void MoveDragImage(const QPoint& topLeft);
  static void ShowDragImage(bool show);
  // Items in the list (frames and lines).
  static int ItemCount();
};

}  // namespace zelqo
