// Scrolling a project window and its current row, with the planner's keys and the scroll
// bar: a row the keys select is in view (also once the chart beside the grid has measured its
// rows), the tree and the chart stay lined up, and scrolling never changes the current task,
// which is the task the properties pane (the module's dataset) shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "app/windows/project/testing/RowLines.h"
#include "gantt/TGanttControl.h"
#include "grid/row/TTreeCell.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

using namespace testing;

class ProjectWindowScrolling : public ProjectWindowFixture {
 protected:
  // The workbench with count more top-level tasks after it (IDs from 1,000 on), each a day
  // long and one day after the one before, opened, shown and painted.
  TfrmDockableGantt* OpenWithTasks(int32_t count) {
    TfrmDockHost* host = Open();
    TfrmDockableGantt* gantt = Gantt(host);
    Ref<IProject> project = gantt->get_GanttData()->Project();
    Ref<IDataModel> table = gantt->get_GanttData()->ProjectDataModel->DataModel();
    table->BeginUpdate();
    for (int32_t i = 0; i < count; ++i) {
      Ref<ITask> task = Factory::Instance()->CreateTask(CObject(int64_t{1000} + i), project);
      task->set_Description(CString::Format(CString(u"Task {0}"), CObject(i)));
      task->set_Start(At(3, 2) + CTimeSpan::Create(i % 200, 0, 0, 0));
      task->set_Stop(At(3, 2, 17) + CTimeSpan::Create(i % 200, 0, 0, 0));
      table->Add(CObject(task), CObject(), InsertPosition(2));
    }
    table->EndUpdate();
    Paint(host);
    return gantt;
  }
  static void Paint(QWidget* window) {
    window->window()->grab();
    QApplication::processEvents();
  }
  static void Press(TfrmDockableGantt* gantt, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(gantt->TreeControl, key, modifiers);
    Paint(gantt);
  }
  // The current row's cell lies inside the tree's rows area, whole.
  static bool CurrentRowInView(TfrmDockableGantt* gantt) {
    TTreeControl* tree = gantt->TreeControl;
    const int32_t current = tree->get_Current();
    if (current < 0 || current < tree->get_TopRow()) return false;
    const CRectangle cell = tree->GetCellRectangle(tree->get_View()->get_Row(current)->get_Cells()->get_Item_cell(2));
    const CRectangle content = tree->get_ContentBounds();
    return cell.Y() >= content.Y() && cell.Bottom() <= content.Bottom();
  }
  // The ID of the task of the tree's current row, and of the one the module's dataset (which
  // the properties pane shows) is on.
  static int64_t CurrentTask(TfrmDockableGantt* gantt) {
    Ref<ITreeRow> row = gantt->TreeControl->get_View()->get_Row(gantt->TreeControl->get_Current());
    Ref<IDataRowView> view = Query<IDataRowView>(row->get_DataItem().ToInterface());
    return Query<ITask>(view->get_Row()->get_Data().ToInterface())->get_ID().ToInt64();
  }
  static int64_t DatasetTask(TfrmDockableGantt* gantt) {
    TDataModelViewDataset* dataset = gantt->get_GanttData()->DataModelViewDataset;
    return dataset->FieldByName(CString(u"ID"))->Value().ToInt64();
  }
};

class CtrlEndAndHome : public ProjectWindowScrolling, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CtrlEndAndHome, ShowTheChosenRowWholeBesideItsChartRow) {
  TfrmDockableGantt* gantt = OpenWithTasks(GetParam());
  gantt->TreeControl->setFocus();
  Press(gantt, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(gantt->TreeControl->get_Current(), gantt->TreeControl->get_View()->Count() - 1);
  EXPECT_TRUE(CurrentRowInView(gantt));
  std::vector<std::string> rows = RowLines(gantt);
  EXPECT_EQ(rows, LinedUp(rows)) << "at the end";

  Press(gantt, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(gantt->TreeControl->get_Current(), 0);
  EXPECT_TRUE(CurrentRowInView(gantt));
  rows = RowLines(gantt);
  EXPECT_EQ(rows, LinedUp(rows)) << "back at the top";
}

// A project of some hundred tasks, and one as large as the planners' largest.
INSTANTIATE_TEST_SUITE_P(Tasks, CtrlEndAndHome, ::testing::Values(500, 50000));

TEST_F(ProjectWindowScrolling, TheScrollBarsArrowsMoveTheViewNotTheCurrentTask) {
  TfrmDockableGantt* gantt = OpenWithTasks(500);
  gantt->TreeControl->setFocus();
  Press(gantt, Qt::Key_End, Qt::ControlModifier);
  const int64_t last = CurrentTask(gantt);
  ASSERT_EQ(DatasetTask(gantt), last);
  QScrollBar* bar = gantt->TreeControl->verticalScrollBar();
  const int top = gantt->TreeControl->get_TopRow();
  // The up arrow at the bar's top end, three clicks.
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 3));
    Paint(gantt);
  }
  EXPECT_EQ(gantt->TreeControl->get_TopRow(), top - 3);
  EXPECT_EQ(CurrentTask(gantt), last);
  EXPECT_EQ(DatasetTask(gantt), last);
}

TEST_F(ProjectWindowScrolling, DraggingTheThumbToTheEndShowsTheLastRowsAndKeepsTheCurrentTask) {
  TfrmDockableGantt* gantt = OpenWithTasks(500);
  gantt->TreeControl->setFocus();
  Press(gantt, Qt::Key_Home, Qt::ControlModifier);
  const int64_t first = CurrentTask(gantt);
  QScrollBar* bar = gantt->TreeControl->verticalScrollBar();
  // A quick drag: the thumb pressed, moved to the end in a few steps, let go.
  bar->setSliderDown(true);
  for (int step = 1; step <= 4; ++step) bar->setSliderPosition(bar->maximum() * step / 4);
  bar->setSliderDown(false);
  Paint(gantt);
  TTreeControl* tree = gantt->TreeControl;
  EXPECT_EQ(tree->get_TopRow() + tree->RowsFittingDown(tree->get_TopRow()), tree->get_View()->Count());
  EXPECT_EQ(CurrentTask(gantt), first);
  EXPECT_EQ(DatasetTask(gantt), first);
}

// A click on a column the grid shows only in part scrolls it into view and pushes the columns
// before it out at the left: the horizontal bar then brings every column back with the mouse
// alone, its arrows moving the current cell a column a click, the frozen columns staying. The grid had no bar, and
// the Duration column stayed out of reach.
TEST_F(ProjectWindowScrolling, AfterAClickOnAPartlyShownColumnTheBarReachesEveryColumn) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  Paint(host);
  TTreeControl* tree = gantt->TreeControl;
  Ref<ITreeLayout> layout = tree->get_Layout();
  const int32_t width = tree->get_ContentBounds().Width();
  // The first column that the grid's right edge cuts.
  int32_t cut = -1;
  Ref<ITreeLayoutColumnList> flat = layout->get_FlatColumns();
  for (int32_t p = 0; p < flat->Count() && cut < 0; ++p) {
    Ref<ITreeLayoutColumn> column = flat->get_Item_layoutColumn(p);
    if (column->get_Left() < width && column->get_Left() + column->get_Width() > width) cut = layout->FlatToColumnIndex(p);
  }
  ASSERT_GE(cut, layout->get_FrozenColumns()) << "the window shows every column: no column is cut";
  const CRectangle cell = tree->GetCellRectangle(tree->get_View()->get_Row(0)->get_Cells()->get_Item_cell(cut));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint((cell.X() + width) / 2, cell.Y() + cell.Height() / 2));
  Paint(host);
  ASSERT_GT(layout->get_FirstColumn(), layout->get_FrozenColumns()) << "the click scrolled no column out";

  QScrollBar* bar = tree->horizontalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  ASSERT_TRUE(bar->isEnabled());
  // Every column's left edge shows at some point while the bar's arrows are clicked back to its
  // start, then on to its end.
  std::vector<bool> shown(layout->get_Columns()->Count(), false);
  const auto look = [&] {
    Paint(host);
    Ref<ITreeLayoutColumnList> now = layout->get_FlatColumns();
    for (int32_t p = 0; p < now->Count(); ++p)
      if (now->get_Item_layoutColumn(p)->get_Left() < tree->get_ContentBounds().Width())
        shown[static_cast<size_t>(layout->FlatToColumnIndex(p))] = true;
  };
  const int clicks = layout->get_Columns()->Count();
  for (int i = 0; i < clicks; ++i) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(3, bar->height() / 2));
    look();
  }
  EXPECT_EQ(layout->get_FirstColumn(), layout->get_FrozenColumns()) << "the bar's start shows the first columns";
  for (int i = 0; i < clicks; ++i) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 3, bar->height() / 2));
    look();
  }
  for (size_t c = 0; c < shown.size(); ++c) EXPECT_TRUE(shown[c]) << "column " << c << " never shown";
  // The bar's end shows the last column whole.
  Ref<ITreeLayoutColumnList> end = layout->get_FlatColumns();
  Ref<ITreeLayoutColumn> last = end->get_Item_layoutColumn(end->Count() - 1);
  EXPECT_LE(last->get_Left() + last->get_Width(), tree->get_ContentBounds().Width());
  EXPECT_NE(tree->get_Column(), cut) << "the bar's arrows move the current cell";
}

}  // namespace
}  // namespace zelqo
