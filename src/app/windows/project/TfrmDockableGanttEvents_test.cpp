// The Gantt window's answers to its chart and tree: drags and resizes written into the task,
// tooltips, a clicked task brought into view, and the texts of the duration and constraint
// cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <optional>

#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/project/testing/BarsAtGridDates.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "forms/dragdrop/DragExecutor.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttDragInfo.h"
#include "gantt/TGanttDropInfo.h"
#include "gantt/TGanttHitInfo.h"
#include "gantt/PredecessorLineInfo.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "timebar/TTimebar.h"

namespace zelqo {
namespace {

using namespace testing;

class GanttEventsTest : public ProjectWindowFixture {
 protected:
  void SetUp() override {
    ProjectWindowFixture::SetUp();
    Window = Gantt(Open());
  }
  // The chart row showing the task; null when none does.
  Ref<IGanttRow> ChartRowOf(int64_t id) {
    Ref<IGanttRowList> rows = Window->GanttChart->get_View();
    for (int32_t i = 0; rows && i < rows->Count(); ++i) {
      Ref<IGanttRow> row = rows->GetRow(i);
      Ref<IDataRowView> viewRow = Query<IDataRowView>(row->get_DataRow());
      Ref<ITask> task = Query<ITask>(viewRow->get_Row()->get_Data().ToInterface());
      if (task->get_ID().ToInt64() == id) return row;
    }
    return nullptr;
  }
  // The task's bar of the named template.
  Ref<IGanttBar> BarOf(int64_t id, const char16_t* templateName) {
    Ref<IGanttRow> row = ChartRowOf(id);
    if (!row) return nullptr;
    Ref<IGanttbarList> bars = row->get_Bars();
    for (int32_t i = 0; i < bars->Count(); ++i)
      if (bars->get_Item_bar(i)->get_Template()->get_Name() == CString(templateName)) return bars->get_Item_bar(i);
    return nullptr;
  }
  Ref<TGanttHitInfo> HitOn(const Ref<IGanttBar>& bar) {
    auto hit = MakeRef<TGanttHitInfo>(CPoint::Create(10, 10));
    hit->set_Bar(bar);
    hit->set_Position(HitPositionFlags{HitPosition_Row, HitPosition_OverBar});
    return hit;
  }
  // Drags the bar so that its copy spans start to stop and drops it; answers the drop's Accept.
  bool Drag(const Ref<IGanttBar>& bar, const CDateTime& start, const CDateTime& stop) {
    Ref<TGanttHitInfo> hit = HitOn(bar);
    Ref<IGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Window->GanttChart, hit, CPoint::Create(0, 0));
    drag->get_Bar()->set_Start(start);
    drag->get_Bar()->set_Stop(stop);
    Ref<IGanttDropInfo> drop = MakeRef<TGanttDropInfo>(hit);
    drop->set_DropAction(DropAction_Move);
    drop->set_Accept(true);
    GanttDragEventArgs e(nullptr, hit, drag, drop);
    Window->GanttChartDragDrop(nullptr, &e);
    return drop->get_Accept();
  }
  bool Resize(const Ref<IGanttBar>& bar, const CDateTime& start, const CDateTime& stop) {
    Ref<IGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Window->GanttChart, HitOn(bar), CPoint::Create(0, 0));
    drag->get_Bar()->set_Start(start);
    drag->get_Bar()->set_Stop(stop);
    BarSizingEventArgs e(drag, nullptr);
    Window->GanttChartBarSized(nullptr, &e);
    return e.Accept();
  }
  Ref<ITask> Task(int64_t id) { return TaskOf(Window, id); }
  static CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

  TfrmDockableGantt* Window = nullptr;
};

// --- drags and resizes ---

TEST_F(GanttEventsTest, DraggingTheTaskbarOfAnAsapTaskPinsItsStart) {
  Ref<IGanttBar> bar = BarOf(workbench::B, u"Taskbar");
  ASSERT_TRUE(bar);
  EXPECT_FALSE(Drag(bar, At(3, 4, 10), At(3, 4, 19)));
  Ref<ITask> b = Task(workbench::B);
  EXPECT_EQ(b->get_Start(), At(3, 4, 10));
  EXPECT_EQ(b->get_Stop(), At(3, 4, 19));
  EXPECT_EQ(b->get_Constraint(), Constraint(Constraint_SNET));
  EXPECT_EQ(b->get_ConstraintDate(), At(3, 4, 10));
  EXPECT_TRUE(Window->get_GanttData()->DataChanged());
}

TEST_F(GanttEventsTest, DraggingATaskWithAnotherConstraintKeepsIt) {
  Edit(Window, workbench::A2a, u"Constraint", Constraint(Constraint_SNLT).Box());
  Edit(Window, workbench::A2a, u"ConstraintDate", At(3, 5, 8).ToCObject());
  Window->GanttChart->grab();
  Ref<IGanttBar> bar = BarOf(workbench::A2a, u"Taskbar");
  ASSERT_TRUE(bar);
  Drag(bar, At(3, 6, 9), At(3, 6, 17));
  Ref<ITask> task = Task(workbench::A2a);
  EXPECT_EQ(task->get_Start(), At(3, 6, 9));
  EXPECT_EQ(task->get_Constraint(), Constraint(Constraint_SNLT));
  EXPECT_EQ(task->get_ConstraintDate(), At(3, 5, 8));
}

TEST_F(GanttEventsTest, DraggingTheSummaryBarOrTheConstraintMarkerIsLeftToTheChart) {
  struct Case {
    int64_t task;
    const char16_t* bar;
  };
  for (const Case& c : {Case{workbench::A, u"Summary bar"}, Case{workbench::A2, u"ConstraintDateMarker"}}) {
    Ref<IGanttBar> bar = BarOf(c.task, c.bar);
    ASSERT_TRUE(bar) << c.task;
    const CDateTime start = Task(c.task)->get_Start();
    const Constraint constraint = Task(c.task)->get_Constraint();
    EXPECT_TRUE(Drag(bar, At(3, 20, 8), At(3, 20, 17)));
    EXPECT_EQ(Task(c.task)->get_Start(), start);
    EXPECT_EQ(Task(c.task)->get_Constraint(), constraint);
  }
  EXPECT_FALSE(Window->get_GanttData()->DataChanged());
}

TEST_F(GanttEventsTest, ResizingStoresTheWorkingTimeOfTheTasksResourceOrTheWholeSpan) {
  // A1 needs Ann, who works 08:00-12:00 and 13:00-17:00 on weekdays: Monday 10:00 to Tuesday
  // 11:00 is 2 + 4 + 3 hours. B needs no one, and the project has no calendar.
  struct Case {
    int64_t task;
    CTimeSpan duration;
  };
  for (const Case& c : {Case{workbench::A1, Hours(9)}, Case{workbench::B, Hours(25)}}) {
    Ref<IGanttBar> bar = BarOf(c.task, u"Taskbar");
    ASSERT_TRUE(bar) << c.task;
    EXPECT_FALSE(Resize(bar, At(3, 2, 10), At(3, 3, 11))) << c.task;
    Ref<ITask> task = Task(c.task);
    EXPECT_EQ(task->get_Start(), At(3, 2, 10)) << c.task;
    EXPECT_EQ(task->get_Stop(), At(3, 3, 11)) << c.task;
    EXPECT_EQ(task->get_Duration(), c.duration) << c.task;
  }
}

// --- drags and resizes with the mouse ---

// The chart under a real mouse: presses, moves and releases on its viewport. A drag runs in
// the platform's drag loop; here the loop takes the mouse straight to DropPoint and lets go
// there, through the chart's own drag and drop events.
class ChartMouseTest : public GanttEventsTest {
 protected:
  void SetUp() override {
    GanttEventsTest::SetUp();
    Window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->window()));
    Previous_ = SetDragExecutor([this](const DragRequest& request) { return DropLoop(request); });
  }
  void TearDown() override {
    SetDragExecutor(Previous_);
    GanttEventsTest::TearDown();
  }
  QWidget* Viewport() { return Window->GanttChart->viewport(); }
  // The client rectangle of the bar's click area.
  CRectangle ClickRect(const Ref<IGanttBar>& bar) {
    CRectangle click = bar->get_ClickRect();
    click.Offset(0, bar->get_GanttRow()->get_Top());
    return Window->GanttChart->ContentToClient(click);
  }
  // The ticks one pixel of the chart stands for.
  int64_t Pixel() { return (Window->Timebar->X2DateTime(1) - Window->Timebar->X2DateTime(0)).Ticks(); }
  // The pixels from one date to another on the time scale.
  int32_t Pixels(const CDateTime& from, const CDateTime& to) {
    return Window->Timebar->DateTime2X(to) - Window->Timebar->DateTime2X(from);
  }
  static int64_t Distance(const CDateTime& a, const CDateTime& b) { return (a < b ? b - a : a - b).Ticks(); }
  // The client rectangle of the bar as it is drawn (its body, without the click margins).
  CRectangle Drawn(const Ref<IGanttBar>& bar) {
    CRectangle body = bar->get_BarRectangle();
    body.Offset(0, bar->get_GanttRow()->get_Top());
    return Window->GanttChart->ContentToClient(body);
  }
  // Turns the wheel over the chart at p, one notch at a time, until the time scale counts
  // hours: the planner's zoom.
  void ZoomToHoursAt(const QPoint& p) {
    for (int notch = 0; notch < 12 && Window->Timebar->get_ControllingBand()->get_Scale() != Scale_Hour; ++notch) {
      QWheelEvent wheel(QPointF(p), QPointF(Viewport()->mapToGlobal(p)), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(Viewport(), &wheel);
      Window->GanttChart->grab();
    }
    ASSERT_EQ(Window->Timebar->get_ControllingBand()->get_Scale(), Scale_Hour);
  }

  QPoint DropPoint;
  int Drags = 0;

 private:
  uint32_t DropLoop(const DragRequest& request) {
    ++Drags;
    DataObjectMimeData mime(request.Data);
    const Qt::DropActions offered = QtDropActions(request.AllowedEffects);
    QDragEnterEvent enter(DropPoint, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &enter);
    QDragMoveEvent move(DropPoint, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &move);
    if (!move.isAccepted()) return 0;
    QDropEvent drop(QPointF(DropPoint), move.dropAction(), &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &drop);
    return PlatformEffectOf(move.dropAction());
  }

  DragExecutor Previous_;
};

TEST_F(ChartMouseTest, AnAsapTaskDraggedWithTheMouseStartsNoEarlierThanWhereItWasDropped) {
  Ref<ITask> b = Task(workbench::B);
  const CDateTime start = b->get_Start();
  const CTimeSpan length = b->get_Stop() - start;
  Ref<IGanttBar> bar = BarOf(workbench::B, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle r = ClickRect(bar);
  const QPoint grab(r.X() + r.Width() / 2, r.Y() + r.Height() / 2);
  DropPoint = grab + QPoint(Pixels(start, At(3, 4, 10)), 0);
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, grab);
  QTest::mouseMove(Viewport(), grab + QPoint(3, 0));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, DropPoint);
  ASSERT_EQ(Drags, 1);
  EXPECT_LE(Distance(b->get_Start(), At(3, 4, 10)), Pixel());
  EXPECT_EQ(b->get_Stop() - b->get_Start(), length);
  EXPECT_EQ(b->get_Constraint(), Constraint(Constraint_SNET));
  EXPECT_EQ(b->get_ConstraintDate(), b->get_Start());
  EXPECT_TRUE(Window->get_GanttData()->DataChanged());
}

TEST_F(ChartMouseTest, ABarsEndPulledWithTheMouseStoresTheTimeBetweenItsDates) {
  Ref<ITask> b = Task(workbench::B);
  const CDateTime start = b->get_Start();
  const CDateTime stop = b->get_Stop();
  Ref<IGanttBar> bar = BarOf(workbench::B, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle r = ClickRect(bar);
  const QPoint end(r.Right() - 1, r.Y() + r.Height() / 2);
  const CDateTime target = stop + CTimeSpan(int64_t{30} * CTimeSpan::TicksPerHour);
  const QPoint to = end + QPoint(Pixels(stop, target), 0);
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, end);
  QTest::mouseMove(Viewport(), end + QPoint(1, 0));
  QTest::mouseMove(Viewport(), to);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(Drags, 0);
  EXPECT_EQ(b->get_Start(), start);
  EXPECT_LE(Distance(b->get_Stop(), target), Pixel());
  // B needs no one and the project has no calendar: the whole span.
  EXPECT_EQ(b->get_Duration(), b->get_Stop() - start);
  EXPECT_TRUE(Window->get_GanttData()->DataChanged());
}

// A1 needs Ann: pulling its end keeps its start and stores Ann's working time between them.
TEST_F(ChartMouseTest, TheEndOfATaskWithARequirementPulledWithTheMouseKeepsItsStart) {
  Ref<ITask> a1 = Task(workbench::A1);
  const CDateTime start = a1->get_Start();
  const CDateTime stop = a1->get_Stop();
  Ref<IGanttBar> bar = BarOf(workbench::A1, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle r = ClickRect(bar);
  const QPoint end(r.Right() - 1, r.Y() + r.Height() / 2);
  const CDateTime target = At(3, 4, 17);
  const QPoint to = end + QPoint(Pixels(stop, target), 0);
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, end);
  QTest::mouseMove(Viewport(), end + QPoint(1, 0));
  QTest::mouseMove(Viewport(), to);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(Drags, 0);
  EXPECT_EQ(a1->get_Start(), start);
  EXPECT_LE(Distance(a1->get_Stop(), target), Pixel());
  // Tuesday 08:00-12:00, 13:00-17:00 and Wednesday 08:00-12:00, 13:00-17:00 at most.
  EXPECT_FALSE(Hours(16) < a1->get_Duration());
  EXPECT_FALSE(a1->get_Duration() < Hours(15));
}

// Zoomed to hours, the planner takes the end of A1's bar where it is drawn (two pixels inside
// it) and pulls it four hours later: the end moves, the start stays.
TEST_F(ChartMouseTest, AtHourZoomTheDrawnEndOfABarPulledMovesOnlyItsEnd) {
  Ref<ITask> a1 = Task(workbench::A1);
  const CDateTime start = a1->get_Start();
  const CDateTime stop = a1->get_Stop();
  ASSERT_NO_FATAL_FAILURE(ZoomToHoursAt(QPoint(Window->Timebar->DateTime2X(stop), Drawn(BarOf(workbench::A1, u"Taskbar")).Y())));
  Ref<IGanttBar> bar = BarOf(workbench::A1, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle body = Drawn(bar);
  ASSERT_GT(body.Width(), 40);
  const QPoint end(body.Right() - 2, body.Y() + body.Height() / 2);
  const CDateTime target = stop + CTimeSpan(int64_t{4} * CTimeSpan::TicksPerHour);
  const QPoint to = end + QPoint(Pixels(stop, target), 0);
  // Taken for a move, the bar would be dropped there.
  DropPoint = to;
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, end);
  QTest::mouseMove(Viewport(), end + QPoint(1, 0));
  QTest::mouseMove(Viewport(), to);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(Drags, 0);
  EXPECT_EQ(a1->get_Start(), start);
  EXPECT_LE(Distance(a1->get_Stop(), target), 3 * Pixel());
  EXPECT_EQ(a1->get_Constraint(), Constraint(Constraint_ASAP));
}

// Zoomed to hours, the end of A1's bar pulled into Wednesday evening, after Ann's working day:
// when the mouse lets go, the bar shows what the task stored (the grid's dates), not where the
// mouse left it; it kept the pulled end until the next reschedule.
TEST_F(ChartMouseTest, ABarEndPulledIntoNonWorkingHoursShowsWhatWasStored) {
  Ref<ITask> a1 = Task(workbench::A1);
  const CDateTime stop = a1->get_Stop();
  ASSERT_NO_FATAL_FAILURE(ZoomToHoursAt(QPoint(Window->Timebar->DateTime2X(stop), Drawn(BarOf(workbench::A1, u"Taskbar")).Y())));
  Ref<IGanttBar> bar = BarOf(workbench::A1, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle body = Drawn(bar);
  const QPoint end(body.Right() - 2, body.Y() + body.Height() / 2);
  const QPoint to = end + QPoint(Pixels(stop, At(3, 4, 20, 45)), 0);
  DropPoint = to;
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, end);
  QTest::mouseMove(Viewport(), end + QPoint(1, 0));
  QTest::mouseMove(Viewport(), to);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
  Window->grab();
  QApplication::processEvents();
  const int32_t row = TreeRowOf(Window, workbench::A1);
  EXPECT_EQ(testing::CellText(Window->TreeControl, row, u"Stop"), a1->get_Stop().ToString().ToUtf8());
  EXPECT_EQ(testing::BarsOffTheirGridDates(Window), std::vector<std::string>{});
}

// A1 (twelve hours of Ann's work) dragged by its middle so that it would start on a Saturday
// morning: it keeps its work and starts at Ann's next working hour, from Monday 08:00 to
// Tuesday 12:00, and the constraint holds that start.
TEST_F(ChartMouseTest, ABarMovedOntoAWeekendKeepsItsWorkAndStartsAtTheNextWorkingHour) {
  Ref<ITask> a1 = Task(workbench::A1);
  const CDateTime start = a1->get_Start();
  Ref<IGanttBar> bar = BarOf(workbench::A1, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle body = Drawn(bar);
  const QPoint grab(body.X() + body.Width() / 2, body.Y() + body.Height() / 2);
  // Saturday 7 March, 08:48.
  DropPoint = grab + QPoint(Pixels(start, At(3, 7, 8, 48)), 0);
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, grab);
  QTest::mouseMove(Viewport(), grab + QPoint(3, 0));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, DropPoint);
  ASSERT_EQ(Drags, 1);
  EXPECT_EQ(a1->get_Start(), At(3, 9, 8));
  EXPECT_EQ(a1->get_Stop(), At(3, 10, 12));
  EXPECT_EQ(a1->get_Constraint(), Constraint(Constraint_SNET));
  EXPECT_EQ(a1->get_ConstraintDate(), At(3, 9, 8));
}

// The mouse rests on a bar (hovered), the wheel zooms (the chart makes its rows again) and the
// mouse leaves the chart: the hover the chart remembered must not reach into a row it dropped.
TEST_F(ChartMouseTest, LeavingTheChartAfterAZoomUnderTheMouseIsSafe) {
  const QPoint over = [&] {
    const CRectangle body = Drawn(BarOf(workbench::B, u"Taskbar"));
    return QPoint(body.X() + body.Width() / 2, body.Y() + body.Height() / 2);
  }();
  QTest::mouseMove(Viewport(), over);
  QTest::mouseMove(Viewport(), over + QPoint(1, 0));
  ASSERT_TRUE(Window->GanttChart->get_MouseHoverInfo());
  ASSERT_NO_FATAL_FAILURE(ZoomToHoursAt(over));
  // The rows were made again: a hover the chart still holds is one of the new rows' bars.
  if (Ref<IGanttHitInfo> hover = Window->GanttChart->get_MouseHoverInfo()) {
    EXPECT_EQ(hover->get_Bar()->get_GanttRow(), ChartRowOf(workbench::B).get());
  }
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(Window->GanttChart, &leave);
  EXPECT_FALSE(Window->GanttChart->get_MouseHoverInfo());
}

// The window as the program shows it: with the task properties window docked below.
class ChartMouseWithPropertiesTest : public ChartMouseTest {
 protected:
  void SetUp() override {
    InstallTaskPropertiesWindow();
    ChartMouseTest::SetUp();
  }
  void TearDown() override {
    ChartMouseTest::TearDown();
    SetTaskPropertiesWindowFactory(nullptr);
  }
};

// Three new tasks, unsaved, the way a planner starts a project: a bar dropped inside another
// task's row makes its task that task's child; expanded and outdented again with the tree and
// the tool bar under the mouse, the task goes back to the top level.
TEST_F(ChartMouseWithPropertiesTest, NewTasksDroppedIntoARowAndOutdentedWithTheMouse) {
  std::vector<int64_t> made;
  for (const char16_t* name : {u"Foundation", u"Walls", u"Roof"}) {
    Window->TreeControl->set_Current(Window->TreeControl->get_View()->Count() - 1);
    Window->UpdateActions();
    Window->acInsertTask->trigger();
    Window->TreeControl->EndEdit();
    Ref<IRowList> rows = Window->get_GanttData()->ProjectDataModel->DataModel()->get_Rows();
    Ref<ITask> task = Query<ITask>(rows->get_Row(rows->Count() - 1)->get_Data().ToInterface());
    made.push_back(task->get_ID().ToInt64());
    Edit(Window, made.back(), u"Description", CObject(CString(name)));
  }
  Window->grab();
  QCoreApplication::processEvents();
  const int64_t walls = made[1], roof = made[2];
  Ref<IGanttBar> bar = BarOf(roof, u"Taskbar");
  ASSERT_TRUE(bar);
  const CRectangle r = ClickRect(bar);
  const QPoint grab(r.X() + r.Width() / 2, r.Y() + r.Height() / 2);
  Ref<IGanttRow> target = ChartRowOf(walls);
  const CRectangle row =
      Window->GanttChart->ContentToClient(CRectangle::Create(0, target->get_Top(), 10, target->get_Height()));
  DropPoint = QPoint(grab.x(), row.Y() + row.Height() / 2);
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, grab);
  QTest::mouseMove(Viewport(), grab + QPoint(0, 3));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, DropPoint);
  ASSERT_EQ(Drags, 1);
  Window->grab();
  QCoreApplication::processEvents();

  Window->TreeControl->set_Current(TreeRowOf(Window, walls));
  Window->UpdateActions();
  if (Window->acExpandTask->isEnabled()) Window->acExpandTask->trigger();
  Window->grab();
  QCoreApplication::processEvents();
  const int32_t index = TreeRowOf(Window, roof);
  ASSERT_GE(index, 0);
  const CRectangle cell = Window->TreeControl->GetCellRectangle(
      Window->TreeControl->get_View()->get_Row(index)->get_Cells()->get_Item_cell(2));
  QTest::mouseClick(Window->TreeControl->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(cell.X() + cell.Width() / 2, cell.Y() + cell.Height() / 2));
  Window->UpdateActions();
  QWidget* outdent = Window->ToolBar2->widgetForAction(Window->acOutdentTask);
  ASSERT_TRUE(outdent);
  QTest::mouseClick(outdent, Qt::LeftButton);
  for (int i = 0; i < 5; ++i) {
    Window->grab();
    QCoreApplication::processEvents();
  }
  Ref<IRowList> rows = Window->get_GanttData()->ProjectDataModel->DataModel()->get_Rows();
  ASSERT_EQ(rows->Count(), 8);
  EXPECT_EQ(rows->get_Row(7)->get_Level(), 0);
}

// --- dependency lines ---

// B starts no earlier than Thursday but is placed on the Monday after; the line from A1 ends
// at B's bar, not at the constraint's diamond days before it.
TEST_F(GanttEventsTest, ALineEndsAtTheTasksBarNotAtItsConstraintMark) {
  Edit(Window, workbench::B, u"Constraint", Constraint(Constraint_SNET).Box());
  Edit(Window, workbench::B, u"ConstraintDate", At(3, 5, 8).ToCObject());
  Ref<ITask> b = Task(workbench::B);
  b->get_Predecessors()->Add(Factory::Instance()->CreateTaskDependency(
      CObject(), CObject(Task(workbench::A1)), CObject(b), DependencyType::FromInteger(0), CTimeSpan(int64_t{0})));
  Window->GanttChart->grab();
  Ref<IGanttBar> bar = BarOf(workbench::B, u"Taskbar");
  Ref<IGanttBar> mark = BarOf(workbench::B, u"ConstraintDateMarker");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(mark);
  ASSERT_LT(mark->get_BoundingRectangle().Right(), bar->get_BoundingRectangle().X());
  Ref<IPredecessorLineInfoList> lines = Window->GanttChart->get_PredecessorLines();
  ASSERT_EQ(lines->Count(), 1);
  const PointArray& points = lines->get_Item_line(0)->get_Points();
  ASSERT_FALSE(points.empty());
  const CRectangle target = bar->get_BoundingRectangle();
  const int32_t middle = ChartRowOf(workbench::B)->get_Top() + target.Y() + target.Height() / 2;
  // The arrow head takes a few pixels before the bar's start.
  EXPECT_LE(points.back().X, target.X());
  EXPECT_GT(points.back().X, mark->get_BoundingRectangle().Right());
  EXPECT_EQ(points.back().Y, middle);
}

// --- tooltips ---

TEST_F(GanttEventsTest, TheTooltipOverABarNamesTheTaskItsDatesAndItsComments) {
  Ref<IGanttBar> bar = BarOf(workbench::A1, u"Taskbar");
  ASSERT_TRUE(bar);
  ToolTipNeededEventArgs plain(HitOn(bar));
  Window->GanttChartTooltipNeeded(nullptr, &plain);
  EXPECT_EQ(plain.ToolTip().ToUtf8(), "Name: A1\r\nStart: 3/3/2026 8:00:00 AM\r\nStop: 3/4/2026 12:00:00 PM");
  Query<IExtendedTask>(Task(workbench::A1))->set_Comments(CString(u"bring gloves"));
  ToolTipNeededEventArgs commented(HitOn(bar));
  Window->GanttChartTooltipNeeded(nullptr, &commented);
  EXPECT_EQ(commented.ToolTip().ToUtf8(),
            "Name: A1\r\nStart: 3/3/2026 8:00:00 AM\r\nStop: 3/4/2026 12:00:00 PM\r\n\r\nComments:\r\nbring gloves");
}

TEST_F(GanttEventsTest, TheTooltipElsewhereIsTheDateUnderTheMouse) {
  const int32_t x = Window->Timebar->DateTime2X(At(3, 5, 12)) + Window->GanttChart->get_XOffset();
  auto hit = MakeRef<TGanttHitInfo>(CPoint::Create(x, 5));
  ToolTipNeededEventArgs e(hit);
  Window->GanttChartTooltipNeeded(nullptr, &e);
  EXPECT_EQ(e.ToolTip(), At(3, 5, 12).ToString(CString(u"f")));
}

// --- a click on a row brings its task into view ---

struct MouseUpCase {
  const char* name;
  CDateTime start, stop, date;
};

TEST_F(GanttEventsTest, AClickOnARowBringsItsTaskIntoView) {
  // The view shows 2 to 16 March.
  Window->Timebar->set_Date(At(3, 2));
  Window->GanttChart->setFixedWidth(Window->Timebar->DateTime2X(At(3, 16)));
  ASSERT_EQ(Window->Timebar->X2DateTime(Window->GanttChart->width()), At(3, 16));
  const MouseUpCase cases[] = {
      {"starts before the view", At(2, 27), At(3, 3), At(2, 27)},
      {"ends after the view", At(3, 10), At(3, 18), At(3, 5)},
      {"longer than the view", At(3, 3), At(3, 20), At(3, 3)},
      {"inside the view", At(3, 4), At(3, 6), At(3, 2)},
  };
  for (const MouseUpCase& c : cases) {
    Window->Timebar->set_Date(At(3, 2));
    Edit(Window, workbench::B, u"Start", c.start.ToCObject());
    Edit(Window, workbench::B, u"Stop", c.stop.ToCObject());
    Window->GanttChart->grab();
    Ref<IGanttRow> row = ChartRowOf(workbench::B);
    ASSERT_TRUE(row);
    const CRectangle r = Window->GanttChart->ContentToClient(CRectangle::Create(0, row->get_Top(), 10, row->get_Height()));
    Window->GanttChartMouseUp(5, r.Y() + r.Height() / 2);
    EXPECT_EQ(Window->Timebar->get_Date(), c.date) << c.name;
  }
}

// --- the tree's cells ---

class TreeCellsTest : public GanttEventsTest {
 protected:
  Ref<ITreeCell> Cell(int64_t task, const char16_t* property) {
    Ref<ITreeRow> row = Window->TreeControl->get_View()->get_Row(TreeRowOf(Window, task));
    Ref<ITreeCellList> cells = row->get_Cells();
    for (int32_t i = 0; i < cells->Count(); ++i)
      if (cells->get_Item_cell(i)->get_Column()->get_PropertyName() == CString(property)) return cells->get_Item_cell(i);
    return nullptr;
  }
  std::string Shown(int64_t task, const char16_t* property) {
    Ref<ITreeCell> cell = Cell(task, property);
    CObject result;
    bool applied = false;
    cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), result, applied);
    return result.ToString().ToUtf8();
  }
  // Parses text as the cell's value; false when the window refuses it.
  bool Parse(int64_t task, const char16_t* property, const char16_t* text, CObject& value) {
    Ref<ITreeCell> cell = Cell(task, property);
    CellParsingEventArgs e(cell, cell->get_Content()->get_Item_content(0), CObject(CString(text)));
    Window->TreeControlCellParsing(nullptr, &e);
    value = e.get_Value();
    return e.get_DataIsValid();
  }
  StartEditEventArgs StartEdit(int64_t task, const char16_t* property) {
    Ref<ITreeCell> cell = Cell(task, property);
    StartEditEventArgs e(cell, cell->get_Row()->get_DataItem(), cell->get_Content()->get_Item_content(0));
    Window->TreeControlEditStart(nullptr, &e);
    return e;
  }
};

TEST_F(TreeCellsTest, DurationsShowAndParseInWorkingDays) {
  EXPECT_EQ(Shown(workbench::B, u"Duration"), "1.00:00:00");
  CObject value;
  ASSERT_TRUE(Parse(workbench::B, u"Duration", u"2.00:00:00", value));
  EXPECT_EQ(CTimeSpan::FromCObject(value), Hours(16));
  EXPECT_FALSE(Parse(workbench::B, u"Duration", u"abc", value));
}

TEST_F(TreeCellsTest, ConstraintsShowAsWordsAndTheWordsParseBack) {
  EXPECT_EQ(Shown(workbench::B, u"Constraint"), "As soon as possible");
  StartEditEventArgs e = StartEdit(workbench::B, u"Constraint");
  ASSERT_TRUE(e.PickList);
  ASSERT_EQ(e.PickList->Count(), 10);
  EXPECT_EQ(e.PickList->get_Item(0).ToString().ToUtf8(), "As late as possible");
  EXPECT_EQ(e.PickList->get_Item(9).ToString().ToUtf8(), "Start no later than");
  CObject value;
  ASSERT_TRUE(Parse(workbench::B, u"Constraint", u"Must start on", value));
  EXPECT_EQ(value.ToInteger(), 1);
  EXPECT_FALSE(Parse(workbench::B, u"Constraint", u"Must start", value));
}

TEST_F(TreeCellsTest, WhichCellsMayBeEdited) {
  struct Case {
    int64_t task;
    const char16_t* property;
    bool editable;
  };
  const Case cases[] = {
      {workbench::B, u"ID", false},       {workbench::B, u"Duration", true},
      {workbench::A, u"Duration", false},  // a summary
      {workbench::A1, u"Duration", false},  // needs a resource
      {workbench::A1, u"Description", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartEdit(c.task, c.property).AllowEditing, c.editable) << c.task << " " << CString(c.property).ToUtf8();
}


// --- typing into the tree's cells ---

// Keys typed into the window's tree as a user does: a click makes the cell current, the
// first key opens its editor, the rest go to whatever has the focus.
class TypingTest : public TreeCellsTest {
 protected:
  void SetUp() override {
    TreeCellsTest::SetUp();
    Window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->window()));
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void Click(int64_t task, const char16_t* property) {
    const CRectangle r = Window->TreeControl->GetCellRectangle(Cell(task, property));
    QTest::mouseClick(Window->TreeControl->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.X() + r.Width() / 2, r.Y() + r.Height() / 2));
    Settle();
  }
  static void Key(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    Settle();
  }
  static void TypeText(const QString& text) {
    for (QChar c : text) {
      QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
      Settle();
    }
  }
  // Clicks the task's cell, types text and presses Enter.
  void Type(int64_t task, const char16_t* property, const QString& text) {
    Click(task, property);
    TypeText(text);
    Key(Qt::Key_Return);
  }
  // The text of the cell's open editor; none when the cell is not in edit.
  std::optional<QString> EditorText() {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!edit || !Window->TreeControl->isAncestorOf(edit) || !edit->isVisible()) return std::nullopt;
    return edit->text();
  }
  // Leaves the row, which ends its edit.
  void LeaveRow(int64_t task) { Click(task, u"Description"); }
};

TEST_F(TypingTest, ADurationTypedInWorkingDaysIsStored) {
  Type(workbench::B, u"Duration", QStringLiteral("2.00:00:00"));
  LeaveRow(workbench::A1);
  EXPECT_EQ(Task(workbench::B)->get_Duration(), Hours(16));
  EXPECT_EQ(Shown(workbench::B, u"Duration"), "2.00:00:00");
  EXPECT_TRUE(Window->get_GanttData()->DataChanged());
}

TEST_F(TypingTest, ATextThatIsNoDurationKeepsTheCellInEditAfterTheMessage) {
  const size_t before = Prompt.Prompt->Boxes.size();
  Type(workbench::B, u"Duration", QStringLiteral("abc"));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), before + 1);
  EXPECT_EQ(Prompt.Prompt->Boxes.back().Text, "Cannot convert string 'abc' to a duration");
  EXPECT_EQ(EditorText(), QStringLiteral("abc"));
  // Mended, the text can still be stored.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  TypeText(QStringLiteral("3.00:00:00"));
  Key(Qt::Key_Return);
  LeaveRow(workbench::A1);
  EXPECT_EQ(Task(workbench::B)->get_Duration(), Hours(24));
}

TEST_F(TypingTest, AConstraintTypedAsItsWordIsStoredAsItsNumber) {
  Type(workbench::B, u"Constraint", QStringLiteral("Must start on"));
  LeaveRow(workbench::A1);
  EXPECT_EQ(Task(workbench::B)->get_Constraint(), Constraint(Constraint_MSO));
  EXPECT_EQ(Shown(workbench::B, u"Constraint"), "Must start on");
}

TEST_F(TypingTest, ATextThatNamesNoConstraintIsRefusedWithAMessage) {
  const size_t before = Prompt.Prompt->Boxes.size();
  Type(workbench::B, u"Constraint", QStringLiteral("Must start"));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), before + 1);
  EXPECT_EQ(Prompt.Prompt->Boxes.back().Text, "Cannot convert string 'Must start' to a constraint");
  LeaveRow(workbench::A1);
  EXPECT_EQ(Task(workbench::B)->get_Constraint(), Constraint(Constraint_ASAP));
}

TEST_F(TypingTest, AConstraintPickedFromTheListIsStoredAsItsNumber) {
  // Down steps through the list, as a user does until the word shows.
  Click(workbench::B, u"Constraint");
  Key(Qt::Key_F2);
  for (int i = 0; i < 10 && EditorText() != QStringLiteral("Must start on"); ++i) Key(Qt::Key_Down);
  ASSERT_EQ(EditorText(), QStringLiteral("Must start on"));
  Key(Qt::Key_Return);
  LeaveRow(workbench::A1);
  EXPECT_EQ(Task(workbench::B)->get_Constraint(), Constraint(Constraint_MSO));
}

TEST_F(TypingTest, CellsThatMayNotBeEditedOpenNoEditorAndKeepTheirValue) {
  struct Case {
    int64_t task;
    const char16_t* property;
  };
  // The ID; the duration of a summary and of a task that needs a resource.
  for (const Case& c : {Case{workbench::B, u"ID"}, Case{workbench::A, u"Duration"}, Case{workbench::A1, u"Duration"}}) {
    const std::string shown = Shown(c.task, c.property);
    Click(c.task, c.property);
    TypeText(QStringLiteral("7"));
    EXPECT_FALSE(EditorText()) << c.task;
    Key(Qt::Key_Return);
    EXPECT_EQ(Shown(c.task, c.property), shown) << c.task;
  }
  EXPECT_FALSE(Window->get_GanttData()->DataChanged());
}

// Typing not yet posted (the editor still open, the row not left) is what the commands
// take first: nothing a person typed is dropped.
TEST_F(TypingTest, SaveAndRescheduleTakeTheTextStillInTheEditor) {
  Click(workbench::B, u"Description");
  TypeText(QStringLiteral("Bench"));
  ASSERT_TRUE(EditorText());
  Window->UpdateActions();
  ASSERT_TRUE(Window->acSaveChanges->isEnabled());
  Window->acSaveChanges->trigger();
  EXPECT_EQ(Task(workbench::B)->get_Description().ToUtf8(), "Bench");
  EXPECT_FALSE(Window->get_GanttData()->DataChanged());
  EXPECT_EQ(Requests("ApplyUpdates"), 1u);

  const CTimeSpan length = Task(workbench::B)->get_Stop() - Task(workbench::B)->get_Start();
  Click(workbench::B, u"Duration");
  TypeText(QStringLiteral("3.00:00:00"));
  ASSERT_TRUE(EditorText());
  Window->acReschedule->trigger();
  EXPECT_FALSE(EditorText());
  EXPECT_EQ(Task(workbench::B)->get_Duration(), Hours(24));
  // The run placed the new length.
  EXPECT_GT(Task(workbench::B)->get_Stop() - Task(workbench::B)->get_Start(), length);
}

TEST_F(TypingTest, ClosingOrLeavingTheWindowPostsTheTextStillInTheEditor) {
  Click(workbench::B, u"Description");
  TypeText(QStringLiteral("Left"));
  // Another window became the active one.
  QWidget other;
  ActiveWindowChangedEvent activated(&other);
  QCoreApplication::sendEvent(Window, &activated);
  EXPECT_FALSE(EditorText());
  EXPECT_EQ(Task(workbench::B)->get_Description().ToUtf8(), "Left");

  Click(workbench::B, u"Description");
  TypeText(QStringLiteral("Closed"));
  Answer = DialogResult::Cancel;
  EXPECT_FALSE(Window->FormCloseQuery());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Task(workbench::B)->get_Description().ToUtf8(), "Closed");
}

TEST_F(TypingTest, F9InTheTreeReschedules) {
  Click(workbench::B, u"Description");
  ASSERT_FALSE(Window->ProjectHasBeenScheduled);
  Key(Qt::Key_F9);
  EXPECT_TRUE(Window->ProjectHasBeenScheduled);
}

}  // namespace
}  // namespace zelqo
