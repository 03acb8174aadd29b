// A buffered control for tests: its OnPaint counts its calls and fills the whole client area
// with a new colour each time (red 10, 20, 30, ...); it records the rectangle of every paint
// event, every scroll event and every re-application of its window.
#pragma once

#include <QPainter>
#include <functional>
#include <vector>

#include "grid/CExtendedControl.h"

namespace zelqo::testing {

struct ScrollRecord {
  ScrollEventType Type;
  int32_t OldValue;
  int32_t NewValue;
  TScrollOrientation Orientation;
  bool operator==(const ScrollRecord&) const = default;
};

class PaintCountingControl : public CExtendedControl {
 public:
  using CExtendedControl::CExtendedControl;
  using CExtendedControl::CreateWindowHandle;

  // The colour of the n-th OnPaint (from 1).
  static QColor ColourOf(int paint) { return QColor(10 * paint % 256, 0, 0); }

  int Paints = 0;
  std::vector<CRectangle> PaintRectangles;
  std::vector<QRect> Updates;
  std::vector<ScrollRecord> Scrolls;
  int Recreations = 0;
  // Runs inside OnPaint, after the fill.
  std::function<void()> DuringPaint;

  void WndProc(TMessage& m) override {
    if (m.Msg == WM_PAINT && m.LParam) Updates.push_back(*reinterpret_cast<const QRect*>(m.LParam));
    CExtendedControl::WndProc(m);
  }

 protected:
  void OnPaint(PaintEventArgs* e) override {
    ++Paints;
    PaintRectangles.push_back(e->ClipRectangle());
    const CRectangle& r = e->ClipRectangle();
    e->Graphics()->GetHdc()->fillRect(QRect(r.X(), r.Y(), r.Width(), r.Height()), ColourOf(Paints));
    if (DuringPaint) DuringPaint();
  }
  void OnHScroll(ScrollEventArgs* e) override { Record(e); }
  void OnVScroll(ScrollEventArgs* e) override { Record(e); }
  void CreateWindowHandle() override {
    ++Recreations;
    CExtendedControl::CreateWindowHandle();
  }

 private:
  void Record(ScrollEventArgs* e) { Scrolls.push_back({e->ScrollType, e->OldValue, e->NewValue, e->ScrollOrientation}); }
};

}  // namespace zelqo::testing
