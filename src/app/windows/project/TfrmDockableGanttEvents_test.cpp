// The Gantt window's answers to its chart and tree: drags and resizes written into the task,
// tooltips, a clicked task brought into view, and the texts of the duration and constraint
// cells.
#include <gtest/gtest.h>

#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttDragInfo.h"
#include "gantt/TGanttDropInfo.h"
#include "gantt/TGanttHitInfo.h"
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
  Edit(Window, workbench::A2a, u"Constraint", Constraint(Constraint_MSO).Box());
  Edit(Window, workbench::A2a, u"ConstraintDate", At(3, 5, 8).ToCObject());
  Window->GanttChart->grab();
  Ref<IGanttBar> bar = BarOf(workbench::A2a, u"Taskbar");
  ASSERT_TRUE(bar);
  Drag(bar, At(3, 6, 9), At(3, 6, 17));
  Ref<ITask> task = Task(workbench::A2a);
  EXPECT_EQ(task->get_Start(), At(3, 6, 9));
  EXPECT_EQ(task->get_Constraint(), Constraint(Constraint_MSO));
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

}  // namespace
}  // namespace zelqo
