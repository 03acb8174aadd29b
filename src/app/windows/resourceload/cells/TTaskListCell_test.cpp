// The text view: the tasks by start, then stop, their texts and the arrows.
#include "app/windows/resourceload/cells/TTaskListCell.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/windows/resourceload/cells/testing/CellFixture.h"
#include "grid/TreeIntf.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

class TaskListCell : public CellFixture {
 protected:
  void SetUp() override {
    CellFixture::SetUp();
    // Chosen before a cell is added, since AddCell looks for the text view's child.
    Host.View = ResourceLoadView::Text;
    // The profile gets its tasks in the order late, long, short, which differs from the expected
    // one; long and short share a start of 03-10, so only their stops, 03-14 and 03-11, separate
    // them.
    Late = NewTask(P1, 1, u"late", Mar(12), Mar(13));
    Long = NewTask(P1, 2, u"long", Mar(10), Mar(14));
    Short = NewTask(P1, 3, u"short", Mar(10), Mar(11));
    Profile = NewProfile({{Late, Mar(12), Mar(13), 0.5}, {Long, Mar(10), Mar(14), 0.5}, {Short, Mar(10), Mar(11), 0.5}});
  }
  TTaskListCell* AddCell() {
    QWidget* cell = Cells->AddProfileCell(AddStatistics(Profile), 0);
    QApplication::processEvents();
    // TTaskListCell declares no Q_OBJECT, so findChild cannot tell it from other widgets by type;
    // it is found by object name and then cast.
    return dynamic_cast<TTaskListCell*>(cell->findChild<QWidget*>(QStringLiteral("TaskList")));
  }
  std::string Names(TTaskListCell* cell) {
    Ref<IList> data = cell->Tree()->get_View()->get_Data();
    std::string names;
    for (int32_t i = 0; i < data->Count(); ++i)
      names += Query<ITask>(data->get_Item(i).ToInterface())->get_Description().ToUtf8() + " ";
    return names;
  }

  Ref<ITask> Late, Long, Short;
  Ref<ICCRProfile> Profile;
};

TEST_F(TaskListCell, ListsTheTasksByStartThenStop) {
  TTaskListCell* cell = AddCell();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(Names(cell), "short long late ");
  // Guards against sorting in place: the profile was given late first and must still have it first
  // after the cell shows the tasks sorted.
  EXPECT_EQ(Profile->get_Tasks()->get_Item(0), Late) << "the profile's own list keeps its order";
}

TEST_F(TaskListCell, EachRowShowsItsTasksText) {
  TTaskListCell* cell = AddCell();
  // Renders the tree once before the cell's display text is read.
  cell->Tree()->grab();
  Ref<ITreeCell> first = cell->Tree()->get_View()->get_Row(0)->get_Cells()->get_Item_cell(0);
  Ref<ICellData> data = Query<ICellData>(first->get_Content()->get_Item_content(0));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->get_DisplayText(), TResourceLoadCells::GetTaskDescription(Short, Scheduler, TaskShow(0)));
}

TEST_F(TaskListCell, TheArrowsStepThroughTheTasksAndStopAtTheEnds) {
  TTaskListCell* cell = AddCell();
  EXPECT_FALSE(cell->LeftArrow()->isEnabled()) << "row 0";
  EXPECT_TRUE(cell->RightArrow()->isEnabled());
  QTest::mouseClick(cell->RightArrow(), Qt::LeftButton);
  EXPECT_EQ(cell->Tree()->get_Current(), 1);
  EXPECT_TRUE(cell->LeftArrow()->isEnabled());
  EXPECT_TRUE(cell->RightArrow()->isEnabled());
  cell->SelectNextTask();
  EXPECT_EQ(cell->Tree()->get_Current(), 2);
  EXPECT_FALSE(cell->RightArrow()->isEnabled()) << "the last row";
  // Called directly because a disabled arrow ignores clicks; this checks the method's own bound,
  // which keeps row 2.
  cell->SelectNextTask();
  EXPECT_EQ(cell->Tree()->get_Current(), 2);
  QTest::mouseClick(cell->LeftArrow(), Qt::LeftButton);
  EXPECT_EQ(cell->Tree()->get_Current(), 1);
}

TEST_F(TaskListCell, OneTaskLeavesBothArrowsDisabled) {
  // Replaced before AddCell, which reads Profile when it adds the cell. The only row is both the
  // first and the last.
  Profile = NewProfile({{Late, Mar(12), Mar(13), 0.5}});
  TTaskListCell* cell = AddCell();
  EXPECT_FALSE(cell->LeftArrow()->isEnabled());
  EXPECT_FALSE(cell->RightArrow()->isEnabled());
}

}  // namespace
}  // namespace zelqo
