// Where a tool window opens beside the window it belongs to (the schedule messages beside the
// project window that ran the reschedule): to its right, else below it, else to its left,
// else above it, the first place where it fits the screen's work area whole. Where none does
// (the anchor fills the screen) it goes over the anchor's bottom-right corner, below the strip
// the anchor keeps clear for its tool bars, and always inside the work area.
// Where a dialog opens over the window it belongs to (an editor larger than the main window):
// centred on it, below the owner's menu and tool bars where the work area's height allows,
// and inside the work area.
//
//   MoveBeside(*messages, *projectWindow, projectWindow->CoolBar1);
//   MoveOver(*editor, *mainWindow, mainWindow->menuWidget());
//
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zelqo {

// The start of an extent (a window's left and width, or top and height) moved as little as it
// must to lie inside [low, high]; one too long starts at low.
int Inside(int start, int extent, int low, int high);

// The top-left corner for a window of frame size beside anchor (both in screen coordinates);
// keepClearBottom is the last screen row of the anchor's tool bars (or anchor.top() - 1).
QPoint PlaceBeside(const QSize& frame, const QRect& anchor, const QRect& workArea, int keepClearBottom);

// The top-left corner for a window of frame size centred over owner, its top below
// keepClearBottom (the last screen row of the owner's menu and tool bars) where the work area's
// height allows.
QPoint PlaceOver(const QSize& frame, const QRect& owner, const QRect& workArea, int keepClearBottom);

// Moves the top-level window beside anchor's area on the screen; keepClear, when given, is
// the part of anchor the window should not cover where it must go over the anchor.
void MoveBeside(QWidget& window, const QWidget& anchor, const QWidget* keepClear = nullptr);

// Moves the top-level window over owner's area on the screen, clear of keepClear (the owner's
// menu bar) where it can be.
void MoveOver(QWidget& window, const QWidget& owner, const QWidget* keepClear = nullptr);

}  // namespace zelqo
