// The project window's tree and chart share their row heights: from the first paint on, and
// after a scroll, a collapse and a reschedule, every row the tree shows starts at the same
// window y as the chart's row of the same task and is as tall.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "gantt/TGanttControl.h"
#include "grid/row/TTreeCell.h"

namespace zelqo {
namespace {

using namespace testing;

class GanttRowsLineUp : public ProjectWindowFixture {
 protected:
  // "row i: tree y+height | chart y+height" for each row both show, in window coordinates.
  static std::vector<std::string> Rows(TfrmDockableGantt* gantt) {
    TTreeControl* tree = gantt->TreeControl;
    TGanttControl* chart = gantt->GanttChart;
    std::vector<std::string> lines;
    Ref<ITreeRowList> treeRows = tree->get_View();
    const Ref<IGanttRowList>& chartRows = chart->get_View();
    if (!treeRows || !chartRows) return {"no rows"};
    const int32_t treeBottom = tree->get_ContentBounds().Bottom();
    const int32_t chartBottom = chart->GetContentBounds().Bottom();
    for (int32_t i = std::max(treeRows->get_TopRow(), 0); i < treeRows->Count(); ++i) {
      Ref<ITreeRow> row = treeRows->get_Row(i);
      const CRectangle cell = tree->GetCellRectangle(row->get_Cells()->get_Item_cell(2));
      if (cell.Y() >= treeBottom) break;
      Ref<IGanttRow> chartRow = chartRows->GetRow(i);
      const CRectangle bar = chart->ContentToClient(CRectangle(0, chartRow->get_Top(), 1, chartRow->get_Height()));
      if (bar.Y() >= chartBottom) break;
      const int32_t treeY = tree->mapTo(gantt, QPoint(0, cell.Y())).y();
      const int32_t chartY = chart->mapTo(gantt, QPoint(0, bar.Y())).y();
      lines.push_back("row " + std::to_string(i) + ": " + std::to_string(treeY) + "+" + std::to_string(cell.Height()) +
                      " | " + std::to_string(chartY) + "+" + std::to_string(bar.Height()));
    }
    return lines;
  }
  // The same lines as both controls would have them when lined up.
  static std::vector<std::string> LinedUp(const std::vector<std::string>& rows) {
    std::vector<std::string> lined;
    for (const std::string& line : rows) {
      const size_t bar = line.find(" | ");
      lined.push_back(line.substr(0, bar) + " | " + line.substr(line.find(": ") + 2, bar - line.find(": ") - 2));
    }
    return lined;
  }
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
  const std::vector<std::string> rows = Rows(Gantt(host));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows, LinedUp(rows));
}

TEST_F(GanttRowsLineUp, AfterAScrollACollapseAndAReschedule) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  gantt->TreeControl->set_TopRow(1);
  Paint(host);
  std::vector<std::string> rows = Rows(gantt);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows, LinedUp(rows)) << "scrolled";

  gantt->TreeControl->set_TopRow(0);
  Ref<IDataModelView> view = gantt->get_GanttData()->ProjectDataModel->DataModelView();
  view->SetRowProperties(TaskOf(gantt, workbench::A2)->get_Row().get(), MakeRef<TRowProperties>(RowFlags()));
  Paint(host);
  rows = Rows(gantt);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows, LinedUp(rows)) << "collapsed";

  gantt->acRescheduleExecute();
  Paint(host);
  rows = Rows(gantt);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows, LinedUp(rows)) << "rescheduled";
}

}  // namespace
}  // namespace zelqo
