// The project window's tree and chart share their row heights: from the first paint on, and
// after a scroll, a collapse and a reschedule, every row the tree shows starts at the same
// window y as the chart's row of the same task and is as tall.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "app/windows/project/testing/RowLines.h"
#include "gantt/TGanttControl.h"
#include "grid/row/TTreeCell.h"

namespace zelqo {
namespace {

using namespace testing;

class GanttRowsLineUp : public ProjectWindowFixture {
 protected:
  static void Paint(TfrmDockHost* host) {
    host->grab();
    QApplication::processEvents();
  }
};

TEST_F(GanttRowsLineUp, FromTheFirstPaint) {
  // As a desktop opens it: nothing between opening and the first paint.
  TfrmDockHost* host = OpenProjectWindow(CObject(workbench::Project));
  Hosts.push_back(host);
  host->resize(1000, 500);
  host->grab();
  const std::vector<std::string> rows = RowLines(Gantt(host));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows, LinedUp(rows));
}

TEST_F(GanttRowsLineUp, AfterAScrollACollapseAndAReschedule) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  gantt->TreeControl->set_TopRow(1);
  Paint(host);
  std::vector<std::string> rows = RowLines(gantt);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows, LinedUp(rows)) << "scrolled";

  gantt->TreeControl->set_TopRow(0);
  Ref<IDataModelView> view = gantt->get_GanttData()->ProjectDataModel->DataModelView();
  view->SetRowProperties(TaskOf(gantt, workbench::A2)->get_Row().get(), MakeRef<TRowProperties>(RowFlags()));
  Paint(host);
  rows = RowLines(gantt);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows, LinedUp(rows)) << "collapsed";

  gantt->acRescheduleExecute();
  Paint(host);
  rows = RowLines(gantt);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows, LinedUp(rows)) << "rescheduled";
}

}  // namespace
}  // namespace zelqo
