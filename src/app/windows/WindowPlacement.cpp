#include "app/windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zelqo {

namespace {

QRect ScreenRect(const QWidget& widget) {
  if (widget.isWindow()) return widget.frameGeometry();
  return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The work area of the screen that shows area (the anchor's screen where none does); empty
// without a screen.
QRect WorkAreaAround(const QRect& area, const QWidget& anchor) {
  QScreen* screen = QGuiApplication::screenAt(area.center());
  if (!screen) screen = anchor.screen();
  return screen ? screen->availableGeometry() : QRect();
}

// A window larger than the work area is cut to it: its edges and buttons stay in reach.
void CutTo(QWidget& window, const QRect& workArea) {
  const QSize chrome = window.frameGeometry().size() - window.size();
  const QSize fitting = window.size().boundedTo(workArea.size() - chrome);
  if (fitting != window.size()) window.resize(fitting);
}

// The last screen row of keepClear where it shows, else the row above area.
int ClearBottom(const QWidget* keepClear, const QRect& area) {
  return keepClear && keepClear->isVisible() ? ScreenRect(*keepClear).bottom() : area.top() - 1;
}

}  // namespace

int Inside(int start, int extent, int low, int high) { return std::max(low, std::min(start, high - extent + 1)); }

QPoint PlaceBeside(const QSize& frame, const QRect& anchor, const QRect& workArea, int keepClearBottom) {
  const int w = frame.width(), h = frame.height();
  const bool fitsAcross = w <= workArea.width(), fitsDown = h <= workArea.height();
  const int besideY = Inside(anchor.top(), h, workArea.top(), workArea.bottom());
  const int alongX = Inside(anchor.left(), w, workArea.left(), workArea.right());
  if (fitsDown && anchor.right() + w <= workArea.right()) return {anchor.right() + 1, besideY};
  if (fitsAcross && anchor.bottom() + h <= workArea.bottom()) return {alongX, anchor.bottom() + 1};
  if (fitsDown && anchor.left() - w >= workArea.left()) return {anchor.left() - w, besideY};
  if (fitsAcross && anchor.top() - h >= workArea.top()) return {alongX, anchor.top() - h};
  // Over the anchor: its bottom-right corner, clear of its tool bars where the height allows.
  const int y = std::max(anchor.bottom() - h + 1, keepClearBottom + 1);
  return {Inside(anchor.right() - w + 1, w, workArea.left(), workArea.right()),
          Inside(y, h, workArea.top(), workArea.bottom())};
}

QPoint PlaceOver(const QSize& frame, const QRect& owner, const QRect& workArea, int keepClearBottom) {
  const int w = frame.width(), h = frame.height();
  const int y = std::max(owner.top() + (owner.height() - h) / 2, keepClearBottom + 1);
  return {Inside(owner.left() + (owner.width() - w) / 2, w, workArea.left(), workArea.right()),
          Inside(y, h, workArea.top(), workArea.bottom())};
}

namespace {

// Cuts window to the work area round other and moves it where place puts it.
template <class Place>
void MoveBy(QWidget& window, const QWidget& other, const QWidget* keepClear, Place place) {
  const QRect area = ScreenRect(other);
  const QRect workArea = WorkAreaAround(area, other);
  if (workArea.isEmpty()) return;
  CutTo(window, workArea);
  window.move(place(window.frameGeometry().size(), area, workArea, ClearBottom(keepClear, area)));
}

}  // namespace

void MoveBeside(QWidget& window, const QWidget& anchor, const QWidget* keepClear) {
  MoveBy(window, anchor, keepClear, PlaceBeside);
}

void MoveOver(QWidget& window, const QWidget& owner, const QWidget* keepClear) {
  MoveBy(window, owner, keepClear, PlaceOver);
}

}  // namespace zelqo
