// What the chart's mouse and drag tests share: a chart whose window is active (a press
// needs the focus), mouse handlers called with built arguments, modifier keys held for a
// scope, and the drag executor replaced by one that records each drag and runs no loop.
//
// Test code only.
#pragma once

#include <QTest>
#include <vector>

#include "forms/dragdrop/DragExecutor.h"
#include "forms/services/CursorPosition.h"
#include "gantt/testing/GanttChartFixture.h"

namespace zelqo {

class GanttMouseFixture : public GanttChartFixture {
 protected:
  GanttMouseFixture() {
    PreviousExecutor_ = SetDragExecutor([this](const DragRequest& request) {
      Drags.push_back(request);
      return 0u;
    });
  }
  ~GanttMouseFixture() override {
    SetDragExecutor(PreviousExecutor_);
    SetCursorPositionSource(nullptr);
  }

  // The chart shown, painted and focused (the first paint makes room for the scroll bars
  // and paints nothing).
  void ShowChart() {
    MakeChart();
    Paint();
    Paint();
    Chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Chart.get()));
    Chart->setFocus();
  }

  void Down(int32_t x, int32_t y, MouseButtons button = MouseButtons::Left) {
    MouseEventArgs e(button, 1, x, y, 0);
    Chart->OnMouseDown(&e);
  }
  void MoveTo(int32_t x, int32_t y) {
    MouseEventArgs e(MouseButtons::None, 0, x, y, 0);
    Chart->OnMouseMove(&e);
  }
  void Up(int32_t x, int32_t y, MouseButtons button = MouseButtons::Left) {
    MouseEventArgs e(button, 1, x, y, 0);
    Chart->OnMouseUp(&e);
  }
  void Click(int32_t x, int32_t y) {
    Down(x, y);
    Up(x, y);
  }

  int32_t X(int32_t day) { return Timebar->DateTime2X(At(2010, 1, day)); }
  // The client rectangle of a bar's click area.
  CRectangle ClientClickRect(const Ref<IGanttBar>& bar) {
    CRectangle click = bar->get_ClickRect();
    click.Offset(0, bar->get_GanttRow()->get_Top());
    return Chart->ContentToClient(click);
  }
  Ref<IGanttBar> BarOf(int32_t row) { return Row(row)->get_Bars()->get_Item_bar(0); }
  CPoint Middle(const Ref<IGanttBar>& bar) {
    const CRectangle r = ClientClickRect(bar);
    return CPoint{r.X() + r.Width() / 2, r.Y() + r.Height() / 2};
  }

  // Holds Shift or Control (QGuiApplication's modifier state) while it lives.
  class HeldKey {
   public:
    HeldKey(QWidget* target, Qt::Key key) : Target_(target), Key_(key) {
      if (Key_ == Qt::Key_unknown) return;
      QTest::keyPress(Target_, Key_, Modifier());
    }
    ~HeldKey() {
      if (Key_ != Qt::Key_unknown) QTest::keyRelease(Target_, Key_, Qt::NoModifier);
    }

   private:
    Qt::KeyboardModifier Modifier() const { return Key_ == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier; }
    QWidget* Target_;
    Qt::Key Key_;
  };

  std::vector<DragRequest> Drags;

 private:
  DragExecutor PreviousExecutor_;
};

}  // namespace zelqo
