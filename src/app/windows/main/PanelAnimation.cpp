#include "app/windows/main/PanelAnimation.h"

#include <QWidget>
#include <chrono>
#include <thread>
#include <utility>

#include "forms/services/ControlPaint.h"

namespace zelqo {

namespace {

constexpr int32_t StepPauseMs = 30;

PanelAnimationHooks& Hooks() {
  static PanelAnimationHooks hooks;
  return hooks;
}

void DrawFrame(const CRectangle& rect) {
  if (Hooks().DrawFrame) Hooks().DrawFrame(rect);
  else ControlPaint::DrawReversibleFrame(rect, CColor::Gray(), FrameStyle::Thick);
}

void Pause() {
  if (Hooks().Sleep) Hooks().Sleep(StepPauseMs);
  else std::this_thread::sleep_for(std::chrono::milliseconds(StepPauseMs));
}

// One frame: shown, a pause, erased.
void Flash(const CRectangle& rect) {
  DrawFrame(rect);
  Pause();
  DrawFrame(rect);
}

struct Frame {
  int32_t X, Y, Width, Height;
};

// One growth step of 2a by 2b that keeps the anchored edge in place; a negative a and b
// shrink toward the same anchor.
void Grow(Frame& f, PanelAlign align, int32_t a, int32_t b) {
  switch (align) {
    case PanelAlign::Top:
      f.X -= a;
      break;
    case PanelAlign::Bottom:
      f.X -= a;
      f.Y -= 2 * b;
      break;
    case PanelAlign::Left:
      f.Y -= b;
      break;
    case PanelAlign::Right:
      f.X -= 2 * a;
      f.Y -= b;
      break;
    case PanelAlign::None:
      f.X -= a;
      f.Y -= b;
      break;
  }
  f.Width += 2 * a;
  f.Height += 2 * b;
}

}  // namespace

PanelAnimationHooks SetPanelAnimationHooks(PanelAnimationHooks hooks) { return std::exchange(Hooks(), std::move(hooks)); }

void ShowPanelAnimated(QWidget* control, PanelAlign align) {
  if (control->isVisible()) return;
  const int32_t w = control->width(), h = control->height();
  const int32_t a = w / 8, b = h / 8;
  const QPoint origin = control->parentWidget() ? control->parentWidget()->mapToGlobal(control->pos()) : control->pos();
  // Where the first, smallest frame sits: the middle of the anchored edge, or the centre.
  const int32_t middleX = w / 2 - w / 16, middleY = h / 2 - h / 16;
  int32_t x = middleX, y = middleY;
  switch (align) {
    case PanelAlign::Top:
      y = 0;
      break;
    case PanelAlign::Bottom:
      y = h - b;
      break;
    case PanelAlign::Left:
      x = 0;
      break;
    case PanelAlign::Right:
      x = w - a;
      break;
    case PanelAlign::None:
      break;
  }
  Frame frame{origin.x() + x, origin.y() + y, a, b};
  // A panel narrower than 8 pixels has no steps: it simply shows.
  while (a > 0 && frame.Width < w) {
    Flash(CRectangle::Create(frame.X, frame.Y, frame.Width, frame.Height));
    Grow(frame, align, a, b);
  }
  control->show();
}

void HidePanelAnimated(QWidget* control, PanelAlign align) {
  if (!control->isVisible()) return;
  const int32_t w = control->width(), h = control->height();
  const int32_t a = w / 8, b = h / 8;
  const QPoint origin = control->parentWidget() ? control->parentWidget()->mapToGlobal(control->pos()) : control->pos();
  Frame frame{origin.x(), origin.y(), w, h};
  while (a > 0 && b > 0 && frame.Width >= 1 && frame.Height >= 1) {
    Flash(CRectangle::Create(frame.X, frame.Y, frame.Width, frame.Height));
    Grow(frame, align, -a, -b);
  }
  control->hide();
}

}  // namespace zelqo
