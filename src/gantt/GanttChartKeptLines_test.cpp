// The lines a chart keeps between paints and the pictures of its scrolls: after every kind of
// change the kept lines and the hit test are those of a chart that routes everything afresh,
// and a scroll that moves the painted picture and paints only the uncovered strip shows what a
// paint of everything shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/testing/SamePixels.h"
#include "gantt/PredecessorLineInfo.h"
#include "gantt/TGanttDatamodelViewRowList.h"
#include "gantt/TGanttHitInfo.h"
#include "gantt/testing/GanttChartFixture.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TTaskDependencyList.h"

namespace zelqo {
namespace {

// Days of the month of a task; rows 20 px, about 14 of the 40 rows in view.
constexpr int32_t kTasks = 40;

// A line as it shows in the window: client coordinates, so that charts scrolled by different
// ways compare.
struct ShownLine {
  PointArray Points;
  CRectangle EndImageRect;
  bool HasEndImage = false;
  friend bool operator==(const ShownLine&, const ShownLine&) = default;
};

// Records the clip rectangle of every paint.
class ClipRecordingChart : public TestGanttChart {
 public:
  std::vector<CRectangle> Clips;

 protected:
  void OnPaint(PaintEventArgs* e) override {
    Clips.push_back(e->ClipRectangle());
    TestGanttChart::OnPaint(e);
  }
};

class GanttKeptLinesTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    Chart = std::make_unique<ClipRecordingChart>();
    SheetText +=
        u".arrow { image: res('ApplicationResources.predecessorarrow'); horizontal-align: right;"
        u" vertical-align: middle; position: relative; left: -1px; }"
        u"gantt { pen-color: #ff0000; }"
        u"ganttrow { border-bottom: 1px solid #c0c0c0; }";
    SheetText += RowCss;
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
    for (int32_t i = 0; i < kTasks; ++i) AddTask(2 + i % 7, 4 + i % 7 + i % 3);
    // Near links of every relation, links across the view and far below it.
    const struct {
      int32_t Predecessor, Successor;
      DependencyTypeFlag Relation;
    } links[] = {
        {0, 1, Relation_FinishStart},  {1, 2, Relation_StartStart},    {2, 5, Relation_FinishFinish},
        {3, 4, Relation_StartFinish},  {4, 12, Relation_FinishStart},  {6, 30, Relation_StartStart},
        {8, 9, Relation_FinishStart},  {10, 14, Relation_FinishFinish}, {13, 15, Relation_FinishStart},
        {15, 16, Relation_StartFinish}, {17, 18, Relation_FinishStart}, {20, 19, Relation_FinishStart},
        {22, 26, Relation_StartStart}, {25, 39, Relation_FinishStart}, {33, 34, Relation_FinishFinish},
        {36, 37, Relation_FinishStart},
    };
    for (const auto& link : links) Link(link.Predecessor, link.Successor, link.Relation);
    Chart->set_Dependencies(Dependencies);
    Chart->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"arrow"));
    MakeChart();
    // The first paints make room for the scroll bars and lay the rows out, each asking for
    // another.
    for (int i = 0; i < 3 && !Chart->get_BufferedSurface()->Updated(); ++i) Window();
    ASSERT_TRUE(Chart->get_BufferedSurface()->Updated());
  }

  void Link(int32_t predecessor, int32_t successor, DependencyTypeFlag relation) {
    Dependencies->Add(Ref<ITaskDependency>(MakeRef<TTaskDependency>(
        CObject(int64_t{++LinkIds}), CObject(Name(predecessor)), CObject(Name(successor)), DependencyType(relation),
        CTimeSpan(int64_t{0}))));
  }
  static CString Name(int32_t task) {
    const std::string name = "T" + std::to_string(task);
    return CString(std::u16string(name.begin(), name.end()).c_str());
  }

  // What the window shows: a paint event over the whole viewport, through the back buffer.
  QImage Window() { return Chart->viewport()->grab().toImage(); }

  // A chart made now over the same tasks, links, time scale and top row, painted whole.
  std::unique_ptr<TestGanttChart> FreshChart() {
    auto fresh = std::make_unique<TestGanttChart>();
    fresh->get_Templates()->Add(CObject::FromInterface(Template));
    fresh->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"arrow"));
    fresh->set_Dependencies(Dependencies);
    fresh->resize(Chart->size());
    fresh->show();
    fresh->set_StyleSheet(Sheet.get_CssParser());
    fresh->set_Timebar(Timebar.get());
    // Heights of its own: writing into the shared ones would make the chart under test lay
    // its rows out again.
    fresh->set_RowHeights(FreshHeights);
    fresh->set_DataModelView(Model->get_DefaultView());
    fresh->viewport()->grab();
    fresh->viewport()->grab();
    // A row made lays itself out at the height its bars need: rows made higher later are
    // made so here after they are made.
    for (const auto& [row, height] : HigherRows) FreshHeights->set_RowHeight(CObject(row), height);
    fresh->viewport()->grab();
    // A line to a row below every row made runs to a row made alone just below them: the
    // fresh chart makes as many rows as the chart under test (its hit tests made some).
    if (const int32_t made = RowsMade(*Chart); made > RowsMade(*fresh)) {
      fresh->get_View()->GetRow(made - 1);
      fresh->Invalidate();
      fresh->viewport()->grab();
    }
    return fresh;
  }

  static int32_t RowsMade(TestGanttChart& chart) {
    return dynamic_cast<TGanttDatamodelViewRowList*>(chart.get_View().get())->CArrayList::Count();
  }

  static std::vector<ShownLine> Shown(TestGanttChart& chart) {
    std::vector<ShownLine> lines;
    for (int32_t i = 0; i < chart.get_PredecessorLines()->Count(); ++i) {
      Ref<IPredecessorLineInfo> line = chart.get_PredecessorLines()->get_Item_line(i);
      ShownLine shown;
      for (const CPoint& p : line->get_Points()) {
        const CRectangle at = chart.ContentToClient(CRectangle(p.X, p.Y, 0, 0));
        shown.Points.push_back({at.X(), at.Y()});
      }
      shown.HasEndImage = line->get_EndImage() != nullptr;
      if (shown.HasEndImage) shown.EndImageRect = chart.ContentToClient(line->get_EndImageRect());
      lines.push_back(std::move(shown));
    }
    return lines;
  }

  // The hit test's answer at a client point: its flags and the line it found, as shown.
  static std::pair<uint32_t, ShownLine> Hit(TestGanttChart& chart, const CPoint& p) {
    Ref<IGanttHitInfo> hit = chart.GetHitInfo(p.X, p.Y);
    ShownLine found;
    if (Ref<IPredecessorLineInfo> line = dynamic_cast<TGanttHitInfo*>(hit.get())->get_PredecessorLine())
      for (const CPoint& q : line->get_Points()) {
        const CRectangle at = chart.ContentToClient(CRectangle(q.X, q.Y, 0, 0));
        found.Points.push_back({at.X(), at.Y()});
      }
    return {hit->get_Position().Bits(), found};
  }

  // After each of a table of scrolls, the picture moved and painted where it was uncovered is
  // the picture of a paint of everything.
  void ExpectScrollsShowAWholePaint();

  // The chart under test keeps the lines a fresh chart routes, and both answer the hit test
  // alike on every segment's middle and ends.
  void ExpectLinesOfAFreshChart() {
    std::unique_ptr<TestGanttChart> fresh = FreshChart();
    ASSERT_EQ(fresh->get_XOffset(), 0);
    const std::vector<ShownLine> expected = Shown(*fresh);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Shown(*Chart), expected);
    for (const ShownLine& line : expected)
      for (size_t i = 0; i + 1 < line.Points.size(); ++i) {
        const CPoint a = line.Points[i];
        const CPoint b = line.Points[i + 1];
        for (const CPoint& p : {a, CPoint{(a.X + b.X) / 2, (a.Y + b.Y) / 2}, b}) {
          SCOPED_TRACE(::testing::Message() << "at " << p.X << ", " << p.Y);
          EXPECT_EQ(Hit(*Chart, p), Hit(*fresh, p));
        }
      }
  }

  // Added to the sheet's rows.
  std::u16string RowCss;
  // Scrolls paint strips, not everything.
  bool ExpectStrips = true;
  Ref<TTaskDependencyList> Dependencies = MakeRef<TTaskDependencyList>();
  Ref<IRowHeightCollection> FreshHeights = MakeRef<TRowHeightCollection>();
  Ref<IGanttbarTemplate> Template;
  int64_t LinkIds = 0;
  // Rows made higher than their bars need, as a tree beside the chart makes them.
  std::vector<std::pair<Ref<IDataRow>, int32_t>> HigherRows;
};

TEST_F(GanttKeptLinesTest, AfterEveryChangeTheKeptLinesAndTheHitTestAreThoseOfAFreshChart) {
  // Applied one after another, each on what the ones before left.
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"vertical scroll by a row",
       [&] {
         ScrollEventArgs down(ScrollEventType::SmallIncrement, -1, 1, TScrollOrientation::VerticalScroll);
         Chart->OnVScroll(&down);
       }},
      {"vertical scroll by rows", [&] { Chart->set_TopRow(9); }},
      {"horizontal scroll", [&] { Timebar->set_Date(At(2010, 1, 3)); }},
      {"vertical scroll back up", [&] { Chart->set_TopRow(4); }},
      {"a bar moved",
       [&] {
         Model->Set(u"T12", u"Start", At(2010, 1, 3).ToCObject());
         Model->Set(u"T12", u"Stop", At(2010, 1, 5).ToCObject());
         Model->Changed(12);
       }},
      {"a bar resized",
       [&] {
         Model->Set(u"T13", u"Stop", At(2010, 1, 16).ToCObject());
         Model->Changed(13);
       }},
      {"a link added", [&] { Link(11, 16, Relation_StartFinish); }},
      {"a link removed", [&] { Dependencies->RemoveAt(8); }},
      {"a row inserted", [&] { AddTask(5, 9, nullptr); }},
      {"a row removed", [&] { Model->Remove(Model->get_Rows()->get_Row(7).get()); }},
      {"a row higher",
       [&] {
         HigherRows.emplace_back(Model->get_Rows()->get_Row(10), 45);
         Heights->set_RowHeight(CObject(HigherRows.back().first), HigherRows.back().second);
       }},
      {"the time scale laid out again",
       [&] { Configuration.get_Scales()->get_Item_scale(0)->get_Bands()->get_Item_band(0)->set_CellWidth(28); }},
      {"horizontal scroll after the new layout", [&] { Timebar->set_Date(At(2010, 1, 4)); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    c.Change();
    Window();
    ExpectLinesOfAFreshChart();
    // Rows made again lay themselves out anew.
    HigherRows.clear();
    if (::testing::Test::HasFailure()) break;
  }
}

// Rows with borders at both ends: where borders collapse the top row alone draws its top
// border, so a scroll paints the rows that reached or left the top again.
class GanttCollapsedBordersTest : public GanttKeptLinesTest {
 protected:
  GanttCollapsedBordersTest() {
    RowCss = u"gantt { border-collapse: collapse; } ganttrow { border-top: 2px solid #00a000; }";
    // The rows at the top are painted besides the strip at the bottom.
    ExpectStrips = false;
  }
};

TEST_F(GanttKeptLinesTest, APictureMovedByAScrollShowsWhatAPaintOfEverythingShows) { ExpectScrollsShowAWholePaint(); }

TEST_F(GanttCollapsedBordersTest, APictureMovedByAScrollShowsWhatAPaintOfEverythingShows) {
  // The top row's own top border shows only there.
  const QImage before = Window();
  Chart->set_TopRow(1);
  const QImage after = Window();
  const int32_t y = Chart->ContentToClient(CRectangle(0, Row(1)->get_Top(), 0, 0)).Y();
  ASSERT_EQ(y, 0);
  EXPECT_NE(after.pixel(200, y), before.pixel(200, Row(1)->get_Top()));
  Chart->set_TopRow(0);
  Window();
  ExpectScrollsShowAWholePaint();
}

void GanttKeptLinesTest::ExpectScrollsShowAWholePaint() {
  const struct {
    const char* Name;
    std::function<void()> Scroll;
    // Only strips are uncovered (else the chart is painted whole).
    bool Strips;
  } scrolls[] = {
      {"a row down", [&] { Chart->set_TopRow(Chart->get_TopRow() + 1); }, true},
      {"three rows down", [&] { Chart->set_TopRow(Chart->get_TopRow() + 3); }, true},
      {"two rows up", [&] { Chart->set_TopRow(Chart->get_TopRow() - 2); }, true},
      {"a day to the right", [&] { Timebar->set_Date(Timebar->get_Date().AddDays(1)); }, true},
      {"two days to the left", [&] { Timebar->set_Date(Timebar->get_Date().AddDays(-2)); }, true},
      {"down and right before a paint",
       [&] {
         Chart->set_TopRow(Chart->get_TopRow() + 2);
         Timebar->set_Date(Timebar->get_Date().AddDays(1));
       },
       true},
      {"twice down before a paint",
       [&] {
         Chart->set_TopRow(Chart->get_TopRow() + 1);
         Chart->set_TopRow(Chart->get_TopRow() + 4);
       },
       true},
      {"further than the window is high", [&] { Chart->set_TopRow(kTasks - 5); }, false},
  };
  for (const auto& s : scrolls) {
    SCOPED_TRACE(s.Name);
    auto& clips = dynamic_cast<ClipRecordingChart&>(*Chart).Clips;
    clips.clear();
    s.Scroll();
    const QImage moved = Window();
    ASSERT_FALSE(clips.empty());
    if (ExpectStrips && s.Strips) {
      for (const CRectangle& clip : clips)
        EXPECT_TRUE(clip.Width() < Chart->get_ClientRectangle().Width() ||
                    clip.Height() < Chart->get_ClientRectangle().Height())
            << "a strip is painted, not everything";
    }
    Chart->Invalidate();
    testing::ExpectSamePixels(moved, Window());
  }
}

// Twenty tasks of 20-pixel rows, each linked to the next, whose arrows reach 12 pixels below
// the bar they point at (an image placed lower than the line): the arrow into the last row
// reaches below that row.
class GanttStripBelowRowsTest : public GanttChartFixture {
 protected:
  static constexpr int32_t kRows = 20;
  static constexpr int32_t kRowHeight = 20;
  static constexpr int32_t kArrowBelow = 12;

  void SetUp() override {
    GanttChartFixture::SetUp();
    Chart = std::make_unique<ClipRecordingChart>();
    SheetText +=
        u".arrow { image: res('ApplicationResources.predecessorarrow'); horizontal-align: right;"
        u" vertical-align: middle; position: relative; left: -1px; top: 12px; }"
        u"gantt { pen-color: #ff0000; }";
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
    for (int32_t i = 0; i < kRows; ++i) AddTask(2 + i % 5, 4 + i % 5);
    for (int32_t i = 0; i + 1 < kRows; ++i)
      Dependencies->Add(Ref<ITaskDependency>(MakeRef<TTaskDependency>(
          CObject(int64_t{i + 1}), CObject(Name(i)), CObject(Name(i + 1)), DependencyType(Relation_FinishStart),
          CTimeSpan(int64_t{0}))));
    Chart->set_Dependencies(Dependencies);
    Chart->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"arrow"));
    MakeChart();
    for (int i = 0; i < 3 && !Chart->get_BufferedSurface()->Updated(); ++i) Window();
  }
  static CString Name(int32_t task) {
    const std::string name = "T" + std::to_string(task);
    return CString(std::u16string(name.begin(), name.end()).c_str());
  }
  QImage Window() { return Chart->viewport()->grab().toImage(); }

  Ref<IGanttbarTemplate> Template;
  Ref<TTaskDependencyList> Dependencies = MakeRef<TTaskDependencyList>();
};

// Scrolled a row down near the end, the chart paints only the strip it uncovered, which lies
// below the last row: the part of the arrow into the last row that reaches into it is drawn,
// as a paint of everything draws it.
TEST_F(GanttStripBelowRowsTest, AStripBelowTheLastRowDrawsThePartsOfLinesThatReachIntoIt) {
  // A client height 24 pixels above a whole number of rows: after the scroll the rows end 20
  // pixels above the bottom (the strip a row's scroll uncovers), and the arrow reaches into it.
  for (int32_t h = 300; h > 260 && Chart->get_ClientRectangle().Height() % kRowHeight != 4; --h) {
    Chart->resize(400, h);
    Window();
  }
  const int32_t height = Chart->get_ClientRectangle().Height();
  ASSERT_EQ(height % kRowHeight, 4);
  ASSERT_EQ(Row(0)->get_Height(), kRowHeight);
  const int32_t shownAfter = (height - 24) / kRowHeight;
  Chart->set_TopRow(kRows - shownAfter - 1);
  Window();
  auto& clips = dynamic_cast<ClipRecordingChart&>(*Chart).Clips;
  clips.clear();
  Chart->set_TopRow(kRows - shownAfter);
  const QImage scrolled = Window();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].Y(), height - kRowHeight) << "only the uncovered strip was painted";
  const CRectangle last = Chart->ContentToClient(CRectangle(0, Row(kRows - 1)->get_Top(), 10, kRowHeight));
  ASSERT_LE(last.Bottom(), clips[0].Y()) << "the strip lies below the last row";
  Chart->Invalidate();
  testing::ExpectSamePixels(scrolled, Window());
}

}  // namespace
}  // namespace zelqo
