// A chart that jumps far down makes the rows it passes without their bars: after every jump,
// scroll and edit it shows the rows, bars and dependency lines, and answers the hit test, as a
// chart that made every row with its bars and found the lines row by row on its way down.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/TDataModelView.h"
#include "forms/testing/SamePixels.h"
#include "gantt/PredecessorLineInfo.h"
#include "gantt/TGanttDatamodelViewRowList.h"
#include "gantt/TGanttHitInfo.h"
#include "gantt/TGanttRow.h"
#include "gantt/testing/GanttChartFixture.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

// Top-level tasks; the view shows about 14 of them at a time.
constexpr int32_t kTopLevel = 90;

// What a chart shows, in client coordinates: the rows in view with their bars, the points of
// each kept line that lie in the window, and the hit test on a grid over the window.
struct Shown {
  std::vector<std::string> Rows;
  std::vector<std::string> Lines;
  std::vector<std::string> Hits;
};

std::string Text(const CRectangle& r) {
  std::ostringstream out;
  out << r.X() << "," << r.Y() << " " << r.Width() << "x" << r.Height();
  return out.str();
}

class GanttChartJumpTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    SheetText +=
        u".arrow { image: res('ApplicationResources.predecessorarrow'); horizontal-align: right;"
        u" vertical-align: middle; }"
        u"gantt { pen-color: #ff0000; }"
        u"ganttrow { border-bottom: 1px solid #c0c0c0; }";
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
    Template->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
    Ref<ITask> last;
    for (int32_t i = 0; i < kTopLevel; ++i) {
      last = AddTask(last, InsertPosition(2), 2 + i % 5, 4 + i % 5);
      TopLevel.push_back(last);
      // Every tenth row is collapsed over two children at the same time: their bars, repeated on
      // it, lie in two lanes, so the row is higher than its style's minimum once it is laid out.
      if (i % 10 == 3) {
        Ref<ITask> child = AddTask(last, InsertPosition(3), 3, 6);
        Children.push_back(child);
        Children.push_back(AddTask(child, InsertPosition(2), 4, 8));
      }
    }
    // Near links at the end, links into the end from far above (one from a hidden task), one
    // across the middle, one far below the top, one near the top, one to a hidden task.
    LinkTasks(TopLevel[84], TopLevel[85], Relation_FinishStart);
    LinkTasks(TopLevel[86], TopLevel[88], Relation_StartStart);
    LinkTasks(TopLevel[2], TopLevel[87], Relation_FinishStart);
    LinkTasks(TopLevel[87], TopLevel[5], Relation_FinishFinish);
    LinkTasks(Children[0], TopLevel[86], Relation_FinishStart);
    LinkTasks(TopLevel[85], Children[17], Relation_FinishFinish);
    LinkTasks(TopLevel[1], TopLevel[80], Relation_StartFinish);
    LinkTasks(TopLevel[0], TopLevel[60], Relation_FinishStart);
    LinkTasks(TopLevel[0], TopLevel[1], Relation_FinishStart);
    Chart->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"arrow"));
    MakeChart();
    Chart->set_DataModelView(Project->get_DefaultView());
    // The first paints make room for the scroll bars, each asking for another.
    for (int i = 0; i < 3 && !Chart->get_BufferedSurface()->Updated(); ++i) Window();
  }
  void TearDown() override {
    // The charts let go of the project before the project goes.
    if (Chart) Chart->set_DataModelView(nullptr);
    GanttChartFixture::TearDown();
  }

  Ref<ITask> AddTask(const Ref<ITask>& location, InsertPosition position, int32_t startDay, int32_t stopDay) {
    Ref<ITask> task = Project->AddNew(location, position);
    Project->EndEditTask(task);
    task->set_Start(At(2010, 1, startDay));
    task->set_Stop(At(2010, 1, stopDay));
    return task;
  }
  void LinkTasks(const Ref<ITask>& predecessor, const Ref<ITask>& successor, DependencyTypeFlag relation) {
    Project->get_Dependencies()->Add(Ref<ITaskDependency>(MakeRef<TTaskDependency>(
        CObject(int64_t{-100 - Project->get_Dependencies()->Count()}), CObject(predecessor), CObject(successor),
        DependencyType(relation), CTimeSpan(int64_t{0}))));
  }

  QImage Window() { return Chart->viewport()->grab().toImage(); }

  // A chart over a view of its own on the same project that scrolled from the top to topRow a
  // page at a time (the lines found by the tasks of the rows on the way) and made every row
  // with its bars.
  std::unique_ptr<TestGanttChart> MadeEveryRow(int32_t topRow) {
    auto chart = std::make_unique<TestGanttChart>();
    chart->get_Templates()->Add(CObject::FromInterface(Template));
    chart->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"arrow"));
    chart->resize(Chart->size());
    chart->show();
    chart->set_StyleSheet(Sheet.get_CssParser());
    chart->set_Timebar(Timebar.get());
    chart->set_RowHeights(MakeRef<TRowHeightCollection>());
    chart->set_DataModelView(ReferenceView);
    ReferenceView->get_CurrencyManager()->set_TopRow(0);
    chart->viewport()->grab();
    chart->viewport()->grab();
    for (int32_t top = 0; top < topRow;) {
      top = std::min(top + 10, topRow);
      chart->set_TopRow(top);
      chart->viewport()->grab();
    }
    for (int32_t i = 0; i < ReferenceView->get_Rows()->Count(); ++i) chart->get_View()->GetRow(i);
    chart->Invalidate();
    chart->viewport()->grab();
    return chart;
  }

  // Both charts' bars are of the same data rows.
  static std::string BarText(const Ref<IGanttBar>& bar) {
    if (!bar) return "-";
    return std::to_string(reinterpret_cast<uintptr_t>(bar->get_DataRow())) + " " +
           std::to_string(bar->get_Start().Ticks()) + " " + std::to_string(bar->get_Stop().Ticks());
  }

  // The middle of each segment of the chart's lines that lies in the window (client coordinates).
  static std::vector<CPoint> LineMiddles(TestGanttChart& chart) {
    std::vector<CPoint> middles;
    for (int32_t i = 0; i < chart.get_PredecessorLines()->Count(); ++i) {
      const PointArray& points = chart.get_PredecessorLines()->get_Item_line(i)->get_Points();
      for (size_t k = 0; k + 1 < points.size(); ++k) {
        const CRectangle at = chart.ContentToClient(
            CRectangle((points[k].X + points[k + 1].X) / 2, (points[k].Y + points[k + 1].Y) / 2, 0, 0));
        if (chart.get_ClientRectangle().Contains(CPoint{at.X(), at.Y()})) middles.push_back({at.X(), at.Y()});
      }
    }
    return middles;
  }

  // points: hit-tested besides a grid over the window.
  static Shown ShownBy(TestGanttChart& chart, std::vector<CPoint> points) {
    Shown shown;
    const CRectangle client = chart.get_ClientRectangle();
    const Ref<IGanttRowList>& rows = chart.get_View();
    for (int32_t i = chart.get_TopRow(); i < rows->Count(); ++i) {
      Ref<IGanttRow> row = rows->GetRow(i);
      const CRectangle at = chart.ContentToClient(CRectangle(0, row->get_Top(), client.Width(), row->get_Height()));
      if (at.Y() >= client.Bottom()) break;
      std::string text = std::to_string(i) + ": " + Text(at);
      for (int32_t b = 0; b < row->get_Bars()->Count(); ++b) {
        Ref<IGanttBar> bar = row->get_Bars()->get_Item_bar(b);
        CRectangle bounds = bar->get_BoundingRectangle();
        bounds.Offset(0, row->get_Top());
        text += " | " + BarText(bar) + " " + Text(chart.ContentToClient(bounds));
      }
      shown.Rows.push_back(text);
    }
    for (int32_t i = 0; i < chart.get_PredecessorLines()->Count(); ++i) {
      Ref<IPredecessorLineInfo> line = chart.get_PredecessorLines()->get_Item_line(i);
      std::string text = std::to_string(line->get_Points().size()) + " points:";
      for (const CPoint& p : line->get_Points()) {
        const CRectangle at = chart.ContentToClient(CRectangle(p.X, p.Y, 0, 0));
        if (client.Contains(CPoint{at.X(), at.Y()})) text += " " + std::to_string(at.X()) + "," + std::to_string(at.Y());
      }
      shown.Lines.push_back(text);
    }
    for (int32_t y = 0; y < client.Height(); y += 4)
      for (int32_t x = 0; x < client.Width(); x += 6) points.push_back({x, y});
    for (const CPoint& p : points) {
      Ref<IGanttHitInfo> hit = chart.GetHitInfo(p.X, p.Y);
      const Ref<IPredecessorLineInfo> line = dynamic_cast<TGanttHitInfo*>(hit.get())->get_PredecessorLine();
      int32_t lineIndex = -1;
      for (int32_t i = 0; line && i < chart.get_PredecessorLines()->Count(); ++i)
        if (chart.get_PredecessorLines()->get_Item_line(i).get() == line.get()) lineIndex = i;
      shown.Hits.push_back(std::to_string(p.X) + "," + std::to_string(p.Y) + ": " + std::to_string(hit->get_Row()) +
                           " " + std::to_string(hit->get_Position().Bits()) + " " + BarText(hit->get_Bar()) +
                           " line " + std::to_string(lineIndex));
    }
    return shown;
  }

  // The chart under test shows what a chart that made every row shows at its top row.
  void ExpectWhatEveryRowMadeShows() {
    const QImage picture = Window();
    std::unique_ptr<TestGanttChart> reference = MadeEveryRow(Chart->get_TopRow());
    ASSERT_EQ(reference->get_TopRow(), Chart->get_TopRow());
    testing::ExpectSamePixels(picture, reference->viewport()->grab().toImage());
    const std::vector<CPoint> onLines = LineMiddles(*reference);
    const Shown expected = ShownBy(*reference, onLines);
    const Shown shown = ShownBy(*Chart, onLines);
    EXPECT_EQ(shown.Rows, expected.Rows);
    EXPECT_EQ(shown.Lines, expected.Lines);
    EXPECT_EQ(shown.Hits, expected.Hits);
    reference->set_DataModelView(nullptr);
  }

  int32_t RowsWithBarsAbove(int32_t index) {
    auto& rows = dynamic_cast<TGanttDatamodelViewRowList&>(*Chart->get_View());
    int32_t made = 0;
    for (int32_t i = 0; i < index; ++i) made += dynamic_cast<TGanttRow&>(*GanttRowOf(rows.get_Item(i))).get_BarsMade();
    return made;
  }

  Ref<TProjectDataModel> Project = MakeRef<TProjectDataModel>();
  Ref<IDataModelView> ReferenceView = MakeRef<TDataModelView>(Project.get());
  Ref<IGanttbarTemplate> Template;
  std::vector<Ref<ITask>> TopLevel;
  std::vector<Ref<ITask>> Children;
};

TEST_F(GanttChartJumpTest, AfterJumpsScrollsAndEditsTheChartShowsWhatAChartThatMadeEveryRowShows) {
  ASSERT_EQ(Chart->get_View()->Count(), kTopLevel);
  const int32_t last = kTopLevel - 8;
  // Applied one after another, each on what the ones before left; the project's dependencies
  // first, then the same list set on the chart.
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"a jump to the last rows", [&] { Chart->set_TopRow(last); }},
      {"a page up", [&] { Chart->set_TopRow(last - 12); }},
      {"a row up", [&] { Chart->set_TopRow(last - 13); }},
      {"a jump to the middle", [&] { Chart->set_TopRow(45); }},
      {"a task added above the view", [&] { AddTask(TopLevel[10], InsertPosition(2), 5, 9); }},
      {"a task removed above the view", [&] { Project->DeleteTask(TopLevel[20]); }},
      {"a jump to the last rows again", [&] { Chart->set_TopRow(last); }},
      {"the chart's own list of the dependencies",
       [&] { Chart->set_Dependencies(Project->get_Dependencies()); }},
      {"back to the top", [&] { Chart->set_TopRow(0); }},
      {"a jump to the last rows with the chart's own list", [&] { Chart->set_TopRow(last); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    c.Change();
    ExpectWhatEveryRowMadeShows();
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(GanttChartJumpTest, AJumpLeavesTheRowsItPassesWithoutBars) {
  const int32_t top = kTopLevel - 8;
  Chart->set_TopRow(top);
  Window();
  // The rows painted at the top, the one above the view (for its lines) and those the lines
  // from far above start on; a row passed gets its bars when it is asked for.
  EXPECT_LT(RowsWithBarsAbove(top), 25);
  EXPECT_GT(Chart->get_View()->GetRow(top - 30)->get_Bars()->Count(), 0);
}

}  // namespace
}  // namespace zelqo
