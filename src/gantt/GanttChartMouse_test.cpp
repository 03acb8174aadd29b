// The chart and the mouse: the hit test, the press/move/release state machine with drag
// start and rubber band, click selection, hover and cursors, resizing with snapping and the
// edge scroll, wheel zoom and tool tips.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>
#include <string>

#include "forms/ole/DataObjectEx.h"
#include "gantt/PredecessorLineInfo.h"
#include "gantt/TGanttHitInfo.h"
#include "gantt/testing/GanttMouseFixture.h"

namespace zelqo {
namespace {

using Flags = std::initializer_list<HitPositionFlag>;

// Builds the expected set for comparing whole bit patterns, so that a flag too many fails a test
// just as a missing one does.
HitPositionFlags FlagsOf(Flags flags) {
  HitPositionFlags set;
  for (HitPositionFlag f : flags) set.Include(f);
  return set;
}

// Places the bars by hand after the chart is shown, so that the expected pixels depend on fixed
// rectangles and not on the time scale.
class GanttHitTest : public GanttMouseFixture {
 protected:
  // Row 0 (client y 0-19) holds bars A and B, row 1 (y 20-39) bar A only; their click
  // areas are set by the tests.
  void SetUp() override {
    GanttMouseFixture::SetUp();
    AddTemplate(u"A", u"taskbar");
    // Another layer: B lies over A without a lane of its own, so rows stay 20 px high.
    SheetText += u".otherbar { top: 4px; height: 10px; z-index: 1; background-color: #00ff00; }";
    AddTemplate(u"B", u"otherbar");
    AddTask(4, 6);
    AddTask(10, 11);
    ShowChart();
    // The tests use client y 8 for row 0 and 28 for row 1; these checks stop the test early if the
    // layout no longer fits those numbers.
    ASSERT_EQ(Row(0)->get_Height(), 20);
    ASSERT_EQ(Row(1)->get_Top(), 20);
    // Each click area is its drawn body widened by 2 pixels on either side.
    Place(A0(), CRectangle(100, 4, 40, 10));
    Place(B0(), CRectangle(300, 4, 12, 10));
    Place(A1(), CRectangle(200, 4, 6, 10));
    // Bar B of row 1 gets an empty click area, which holds no point, so it cannot win over bar A
    // there.
    Row(1)->get_Bars()->get_Item_bar(1)->set_ClickRect(CRectangle(0, 0, 0, 0));
  }
  Ref<IGanttBar> A0() { return Row(0)->get_Bars()->get_Item_bar(0); }
  Ref<IGanttBar> B0() { return Row(0)->get_Bars()->get_Item_bar(1); }
  Ref<IGanttBar> A1() { return Row(1)->get_Bars()->get_Item_bar(0); }
  static void Place(const Ref<IGanttBar>& bar, const CRectangle& click) {
    bar->set_ClickRect(click);
    // The body loses 2 pixels at each side: a click area at 100 with width 40 gives a body from
    // 102 with width 36. The 6-pixel area leaves a body of 2.
    bar->set_BarRectangle(CRectangle(click.X() + 2, click.Y(), click.Width() - 4, click.Height()));
  }
  // Appends a line in content coordinates. The order of the calls is the order of the chart's
  // list, on which the last-hit rule depends.
  Ref<IPredecessorLineInfo> Line(PointArray points) {
    Ref<PredecessorLineInfo> line = MakeRef<PredecessorLineInfo>();
    line->set_Points(std::move(points));
    Chart->get_PredecessorLines()->Add(Ref<IPredecessorLineInfo>(line));
    return line;
  }
};

TEST_F(GanttHitTest, ZonesOfAWideAndANarrowBarAndTheRowBorders) {
  // With no scroll offset, client x equals content x, and the location stored in the hit equals
  // the point asked for.
  ASSERT_EQ(Chart->get_XOffset(), 0);
  const struct {
    int32_t x, y;
    int32_t row;
    Flags flags;
    int bar;  // 0 none, 1 A of row 0, 2 A of row 1, 3 B of row 0
  } cases[] = {
      // The 40-px click area of a 36-px body (102-137): the first 4 drawn pixels and the margin
      // before them start it, the last 4 drawn pixels and the margin after them stop it.
      {100, 8, 0, {HitPosition_Row, HitPosition_BarStart}, 1},
      {103, 8, 0, {HitPosition_Row, HitPosition_BarStart}, 1},
      {105, 8, 0, {HitPosition_Row, HitPosition_BarStart}, 1},
      {106, 8, 0, {HitPosition_Row, HitPosition_OverBar}, 1},
      {133, 8, 0, {HitPosition_Row, HitPosition_OverBar}, 1},
      {134, 8, 0, {HitPosition_Row, HitPosition_BarStop}, 1},
      {137, 8, 0, {HitPosition_Row, HitPosition_BarStop}, 1},
      {139, 8, 0, {HitPosition_Row, HitPosition_BarStop}, 1},
      {140, 8, 0, {HitPosition_Row}, 0},
      {99, 8, 0, {HitPosition_Row}, 0},
      {120, 14, 0, {HitPosition_Row}, 0},
      // A short body (8 px, 302-309) gives each zone a third of it, so its middle still moves it.
      {303, 8, 0, {HitPosition_Row, HitPosition_BarStart}, 3},
      {304, 8, 0, {HitPosition_Row, HitPosition_OverBar}, 3},
      {307, 8, 0, {HitPosition_Row, HitPosition_OverBar}, 3},
      {308, 8, 0, {HitPosition_Row, HitPosition_BarStop}, 3},
      // The 6-px bar has no resize zones.
      {200, 28, 1, {HitPosition_Row, HitPosition_OverBar}, 2},
      {202, 28, 1, {HitPosition_Row, HitPosition_OverBar}, 2},
      {205, 28, 1, {HitPosition_Row, HitPosition_OverBar}, 2},
      {206, 28, 1, {HitPosition_Row}, 0},
      // Row borders: top 4 px (both ends in), bottom 4 px.
      {50, 0, 0, {HitPosition_Row, HitPosition_RowTopBorder}, 0},
      {50, 4, 0, {HitPosition_Row, HitPosition_RowTopBorder}, 0},
      {50, 5, 0, {HitPosition_Row}, 0},
      {50, 15, 0, {HitPosition_Row}, 0},
      {50, 16, 0, {HitPosition_Row, HitPosition_RowBottomBorder}, 0},
      {50, 19, 0, {HitPosition_Row, HitPosition_RowBottomBorder}, 0},
      {50, 20, 1, {HitPosition_Row, HitPosition_RowTopBorder}, 0},
      {100, 4, 0, {HitPosition_Row, HitPosition_RowTopBorder, HitPosition_BarStart}, 1},
      // Below the last row: no row and no flags.
      {100, 100, -1, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Ref<IGanttHitInfo> hit = Chart->GetHitInfo(c.x, c.y);
    EXPECT_EQ(hit->get_Row(), c.row);
    // The whole set is compared, which also proves that no border or line flag slips in.
    EXPECT_EQ(hit->get_Position().Bits(), FlagsOf(c.flags).Bits());
    Ref<IGanttBar> expected = c.bar == 1 ? A0() : c.bar == 2 ? A1() : c.bar == 3 ? B0() : nullptr;
    EXPECT_EQ(hit->get_Bar().get(), expected.get());
    EXPECT_EQ(hit->get_Location(), (CPoint{c.x, c.y}));
  }
}

TEST_F(GanttHitTest, OverlappingBarsGiveTheLastBarAndTheFlagsOfBoth) {
  // B's body now starts at 132 and its start zone runs to 135, while A's stop zone begins only at
  // 134. At 132 the two bars therefore give different zones.
  Place(B0(), CRectangle(130, 4, 40, 10));
  // 132 lies in A's middle and in B's start zone.
  Ref<IGanttHitInfo> hit = Chart->GetHitInfo(132, 8);
  // B comes after A in the row's list, so it replaces A as the bar while A's OverBar flag stays in
  // the set.
  EXPECT_EQ(hit->get_Bar().get(), B0().get());
  EXPECT_EQ(hit->get_Position().Bits(),
            FlagsOf({HitPosition_Row, HitPosition_OverBar, HitPosition_BarStart}).Bits());
}

TEST_F(GanttHitTest, SegmentsRunningEveryWayAreHitAndTheLastHitLineWins) {
  Ref<IPredecessorLineInfo> right = Line({{10, 5}, {60, 5}});
  // This line and the upward one below run from larger to smaller coordinates, which fails if the
  // segment's ends are not sorted first.
  Ref<IPredecessorLineInfo> left = Line({{60, 15}, {10, 15}});
  Ref<IPredecessorLineInfo> down = Line({{70, 0}, {70, 30}});
  Ref<IPredecessorLineInfo> up = Line({{80, 30}, {80, 0}});
  const struct {
    int32_t x, y;
    // The expected line, or null where no segment passes, as at (90,5). The point (60,5) is the
    // very end of a segment and still counts.
    IPredecessorLineInfo* line;
  } cases[] = {{30, 15, left.get()}, {70, 10, down.get()}, {80, 10, up.get()}, {60, 5, right.get()}, {90, 5, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Ref<IGanttHitInfo> hit = Chart->GetHitInfo(c.x, c.y);
    auto* info = dynamic_cast<TGanttHitInfo*>(hit.get());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->get_PredecessorLine().get(), c.line);
    EXPECT_EQ(hit->get_Position().Contains(HitPosition_PredecessorLine), c.line != nullptr);
  }
  // The new line crosses the first one at (30,5). Both are hit there, and the one added later must
  // be reported.
  Ref<IPredecessorLineInfo> crossing = Line({{30, 0}, {30, 10}});
  Ref<IGanttHitInfo> hit = Chart->GetHitInfo(30, 5);
  EXPECT_EQ(dynamic_cast<TGanttHitInfo*>(hit.get())->get_PredecessorLine().get(), crossing.get());
}

// --- the state machine and selection ---

class GanttMouseTest : public GanttMouseFixture {
 protected:
  // Three rows with one bar each; the template's options are the test's.
  void Build(GanttbarOptions options, const char16_t* cssClass = u"taskbar") {
    Template = AddTemplate(u"Task", cssClass);
    // The options are in place before the tasks are added and the chart is shown, so the bars
    // start out with them.
    Template->set_Options(options);
    AddTask(4, 8);
    AddTask(6, 10);
    AddTask(12, 14);
    ShowChart();
    // The recorder counts the releases that reach the MouseUp handlers, which shows whether
    // OnMouseUp called its base class.
    Chart->set_MouseUp(MouseEventHandler::Of<&GanttMouseTest::Recorded>(this));
  }

 public:
  void Recorded(TObject*, MouseEventArgs*) { ++MouseUps; }
  std::vector<int> Selected() {
    std::vector<int> rows;
    Ref<IGanttbarList> selection = Chart->get_SelectedBars();
    for (int32_t i = 0; i < selection->Count(); ++i) rows.push_back(selection->get_Item_bar(i)->get_GanttRow()->get_Index());
    // The selection is in the order of selecting; sorting by row lets the tests compare it with a
    // plain list.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // Keeps the bar of the hit, so a test can tell whether the handler was asked and for which bar,
  // and answers with a fixed text.
  void Tip(TObject*, ToolTipNeededEventArgs* e) {
    TipBar = e->HitInfo()->get_Bar();
    e->SetToolTip(CString(u"T0"));
  }

 protected:

  Ref<IGanttbarTemplate> Template;
  int MouseUps = 0;
  Ref<IGanttBar> TipBar;
};

TEST_F(GanttMouseTest, AMoveOfOnePixelKeepsThePressAndTwoPixelsStartTheDrag) {
  Build(GanttbarOptions{GanttbarOption_CanMove});
  const CPoint p = Middle(BarOf(0));
  Down(p.X, p.Y);
  // One pixel in each direction stays below the threshold of 2, as the axes are judged separately
  // and not added up.
  MoveTo(p.X + 1, p.Y + 1);
  EXPECT_TRUE(Drags.empty());
  MoveTo(p.X + 2, p.Y);
  ASSERT_EQ(Drags.size(), 1u);
  Ref<IDataObjectEx> data = Query<IDataObjectEx>(Drags[0].Data);
  ASSERT_TRUE(data);
  // The dragged data is asked for by its format name and gives back the drag info, from which the
  // pressed bar and the grab point are read.
  Ref<IGanttDragInfo> drag = Query<IGanttDragInfo>(data->GetData(CString(u"ganttbar")));
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->get_HitInformation()->get_Bar().get(), BarOf(0).get());
  EXPECT_EQ(drag->get_HitInformation()->get_Location(), p);
  // Grabbed where the press was, relative to the bar's bounding rectangle.
  const CRectangle bounds = BarOf(0)->get_BoundingRectangle();
  EXPECT_EQ(drag->get_MouseOffset(), (CPoint{p.X - bounds.X(), p.Y - bounds.Y()}));
  EXPECT_EQ(Drags[0].AllowedEffects, 1u | 2u | 4u);
  // Back to idle: further moves start nothing.
  MoveTo(p.X + 20, p.Y);
  EXPECT_EQ(Drags.size(), 1u);
}

TEST_F(GanttMouseTest, ARubberBandSelectsTheGroupSelectableBarsItTouches) {
  Build(GanttbarOptions{GanttbarOption_GroupSelectable});
  const CRectangle bar0 = ClientClickRect(BarOf(0));
  const CRectangle bar1 = ClientClickRect(BarOf(1));
  Down(bar0.X() + 5, 1);  // above the bar: no bar under the press
  // The first move after the press only opens the band with no size; it takes the second one to
  // give it a rectangle.
  MoveTo(bar0.X() + 10, 2);
  // The band ends one pixel inside the second bar, which shows that touching a bar is enough to
  // select it.
  MoveTo(bar1.X() + 1, bar1.Y() + 1);
  Up(bar1.X() + 1, bar1.Y() + 1);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
  // Unlike a resize, a rubber band lets the release through to the handlers.
  EXPECT_EQ(MouseUps, 1);
}

TEST_F(GanttMouseTest, AShiftedRubberBandDropsThePreviousSelectionFirst) {
  Build(GanttbarOptions{GanttbarOption_GroupSelectable, GanttbarOption_Selectable});
  // Bar 2 lies outside the first band, so it can leave the selection only through the Shift rule.
  Chart->SelectBar(BarOf(2));
  const CRectangle bar0 = ClientClickRect(BarOf(0));
  {
    // The key is held for this block only. The band reads the modifier keys at the release, so the
    // release has to happen before the block ends.
    HeldKey shift(Chart.get(), Qt::Key_Shift);
    Down(bar0.X() + 5, 1);
    MoveTo(bar0.X() + 6, 2);
    MoveTo(bar0.X() + 8, bar0.Y() + 2);
    Up(bar0.X() + 8, bar0.Y() + 2);
  }
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  // Without Shift the band adds.
  Down(bar0.X() + 5, 1);
  MoveTo(bar0.X() + 6, 2);
  const CRectangle bar2 = ClientClickRect(BarOf(2));
  // The band now reaches across all three bars. Bar 0 is selected already and must still appear
  // only once in the result.
  MoveTo(bar2.X() + 1, bar2.Y() + 1);
  Up(bar2.X() + 1, bar2.Y() + 1);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GanttMouseTest, ClicksSelectByTheirModifierKeys) {
  const struct {
    const char* name;
    std::vector<int> before;
    int target;  // a row, or -1 for empty chart area
    Qt::Key key;
    std::vector<int> after;
    bool mouseUp;
  } cases[] = {
      {"the only selected bar again", {0}, 0, Qt::Key_unknown, {0}, false},
      {"a selected bar with Shift", {0, 1}, 0, Qt::Key_Shift, {0, 1}, false},
      {"Control on a selected bar", {0, 1}, 0, Qt::Key_Control, {1}, true},
      {"Control on another bar", {0}, 1, Qt::Key_Control, {0, 1}, true},
      {"Shift on another bar", {0}, 1, Qt::Key_Shift, {0, 1}, true},
      {"plain on another bar", {0, 2}, 1, Qt::Key_unknown, {1}, true},
      {"on empty area", {0, 1}, -1, Qt::Key_unknown, {}, true},
  };
  Build(GanttbarOptions{GanttbarOption_Selectable});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own selection, set directly and without mouse events, so that only
    // the click under test is counted.
    Chart->get_SelectedBars()->Clear();
    for (int row : c.before) Chart->SelectBar(BarOf(row));
    MouseUps = 0;
    // The point for the empty area lies to the right of the bars, so the hit has a row or none but
    // no bar, and the selection is cleared.
    const CPoint p = c.target >= 0 ? Middle(BarOf(c.target)) : CPoint{390, 50};
    HeldKey key(Chart.get(), c.key);
    Click(p.X, p.Y);
    EXPECT_EQ(Selected(), c.after);
    // No release is expected in exactly the two cases where a click on a selected bar changes
    // nothing.
    EXPECT_EQ(MouseUps, c.mouseUp ? 1 : 0);
  }
}

TEST_F(GanttMouseTest, SelectionMarksBarsActiveAndSkipsUnselectableBars) {
  Build(GanttbarOptions{GanttbarOption_GroupSelectable});
  // GroupSelectable alone is not enough for SelectBar, which needs the Selectable option.
  Chart->SelectBar(BarOf(0));
  EXPECT_TRUE(Selected().empty());
  Template->set_Options(GanttbarOptions{GanttbarOption_Selectable});
  // The options changed on the template, so the view is emptied and painted again before the bars
  // are fetched anew.
  Chart->get_View()->Clear();
  Paint();
  Chart->SelectBar(BarOf(0));
  Chart->SelectBar(BarOf(1));
  EXPECT_TRUE(BarOf(0)->get_State().Contains(GanttbarState_Active));
  // Two bars are selected, so this takes the branch that empties the whole list at once; the bars
  // must lose their active state there too.
  Chart->ClearSelection();
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(BarOf(1)->get_State().Contains(GanttbarState_Active));
}

// --- hover and cursors ---

TEST_F(GanttMouseTest, HoverShowsTheCursorOfTheZoneAndMarksBarsWithAHoverStyle) {
  Build(GanttbarOptions{GanttbarOption_CanMove, GanttbarOption_CanResizeFront, GanttbarOption_CanResizeBack});
  // The points below are taken from the click area: one pixel inside either side is in the margin
  // of a resize zone, and half the width is the middle.
  const CRectangle click = ClientClickRect(BarOf(0));
  const int16_t standard = Cursors::Default()->get_Handle();
  MoveTo(click.X() + click.Width() / 2, click.Y() + 2);
  const int16_t body = Chart->get_Cursor()->get_Handle();
  EXPECT_NE(body, standard);
  EXPECT_TRUE(BarOf(0)->get_State().Contains(GanttbarState_Hover));
  ASSERT_TRUE(Chart->get_MouseHoverInfo());
  // The chart makes its three cursors in the order body, start, stop.
  MoveTo(click.X() + 1, click.Y() + 2);
  // Comparing handles relative to the body's cursor tells the three apart without fixed numbers.
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), body + 1);
  MoveTo(click.Right() - 1, click.Y() + 2);
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), body + 2);
  // This point lies below the three rows, so the hit has no bar, and the hover must end along with
  // the special cursor.
  MoveTo(390, 290);
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), standard);
  EXPECT_FALSE(BarOf(0)->get_State().Contains(GanttbarState_Hover));
  EXPECT_FALSE(Chart->get_MouseHoverInfo());
  // Moving to another bar moves the hover.
  MoveTo(click.X() + click.Width() / 2, click.Y() + 2);
  const CPoint other = Middle(BarOf(1));
  // The mouse goes from bar to bar without a point between them, which exercises the branch that
  // clears the old hover and sets the new one in a single move.
  MoveTo(other.X, other.Y);
  EXPECT_FALSE(BarOf(0)->get_State().Contains(GanttbarState_Hover));
  EXPECT_TRUE(BarOf(1)->get_State().Contains(GanttbarState_Hover));
  // Leaving the chart sends no further move, so the leave handler itself has to take off the mark
  // and the cursor.
  Chart->OnMouseLeave(EventArgs::Empty());
  EXPECT_FALSE(BarOf(1)->get_State().Contains(GanttbarState_Hover));
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), standard);
}

TEST_F(GanttMouseTest, ChartsShareTheirCursorsSoTheCursorTableNeverFillsUp) {
  Build(GanttbarOptions{GanttbarOption_CanMove});
  const CRectangle click = ClientClickRect(BarOf(0));
  MoveTo(click.X() + click.Width() / 2, click.Y() + 2);
  const int16_t body = Chart->get_Cursor()->get_Handle();
  // A probe: each newly made cursor takes the next handle, so two probes show how many were made
  // in between.
  const int16_t nextBefore = MakeRef<CCursor>(0, CString(u"MOVEGANTTBAR"))->get_Handle();
  for (int i = 0; i < 20; ++i) TestGanttChart another;
  // A difference of one is the second probe itself; the twenty charts made in between took no
  // handle of their own.
  EXPECT_EQ(MakeRef<CCursor>(0, CString(u"MOVEGANTTBAR"))->get_Handle(), nextBefore + 1);
  // A chart made later shows the same cursor over a movable bar.
  Chart = std::make_unique<TestGanttChart>();
  Template = AddTemplate(u"Task", u"taskbar");
  Template->set_Options(GanttbarOptions{GanttbarOption_CanMove});
  ShowChart();
  MoveTo(click.X() + click.Width() / 2, click.Y() + 2);
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), body);
}

TEST_F(GanttMouseTest, ABarWithoutAHoverStyleGetsTheCursorButNoHoverState) {
  // This class has no hover rule, so SetHover returns before it remembers the hit or changes the
  // bar's state.
  SheetText += u".plainbar { top: 4px; height: 10px; background-color: #0000ff; }";
  Build(GanttbarOptions{GanttbarOption_CanMove}, u"plainbar");
  const CPoint p = Middle(BarOf(0));
  MoveTo(p.X, p.Y);
  EXPECT_NE(Chart->get_Cursor()->get_Handle(), Cursors::Default()->get_Handle());
  EXPECT_FALSE(BarOf(0)->get_State().Contains(GanttbarState_Hover));
  EXPECT_FALSE(Chart->get_MouseHoverInfo());
}

TEST_F(GanttMouseTest, AnEndThatCannotBeResizedShowsNoResizeCursor) {
  Build(GanttbarOptions{GanttbarOption_CanResizeBack});
  const CRectangle click = ClientClickRect(BarOf(0));
  // The start zone is hit, but the bar may be resized only at its back, so the cursor stays the
  // default one; the same bar's other end shows the resize cursor.
  MoveTo(click.X() + 1, click.Y() + 2);
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), Cursors::Default()->get_Handle());
  MoveTo(click.Right() - 1, click.Y() + 2);
  EXPECT_NE(Chart->get_Cursor()->get_Handle(), Cursors::Default()->get_Handle());
}

// --- resizing ---

class GanttSizingTest : public GanttMouseTest {
 protected:
  void SetUp() override {
    GanttMouseTest::SetUp();
    Build(GanttbarOptions{GanttbarOption_CanResizeBack, GanttbarOption_CanResizeFront});
    // Dates snap to whole days, so the tests can aim a few pixels beside a day's x and still
    // expect that day exactly.
    Chart->set_SnapSize(CString(u"1d"));
    // Drops whatever was recorded while the chart was built; the tests compare the complete list
    // of edits.
    Model->Edits.clear();
  }
  // Presses on the stop end of row 0's bar (days 4-8) and moves to x: the first move
  // begins the resize, the next sizes.
  void PressStopAndMoveTo(int32_t x) {
    const CRectangle click = ClientClickRect(BarOf(0));
    StopY = click.Y() + 2;
    Down(click.Right() - 1, StopY);
    MoveTo(click.Right(), StopY);
    // After the move that begins the resize the copy still has its old stop, although the mouse
    // has already moved by a pixel.
    EXPECT_EQ(Copy()->get_Stop(), At(2010, 1, 8));
    MoveTo(x, StopY);
  }
  // Usable only during a resize, as the chart drops the sizing info at the release.
  Ref<IGanttBar> Copy() { return Chart->get_BarSizingInfo()->get_Bar(); }

 public:
  void Refuse(TObject*, BarSizingEventArgs* e) { e->SetAccept(false); }
  // Leaves the answer as it is, which counts as consent: the test with this handler expects the
  // date to be written.
  void Count(TObject*, BarSizingEventArgs*) { ++Sized; }

 protected:

  int32_t StopY = 0;
  int Sized = 0;
};

TEST_F(GanttSizingTest, TheCopysStopFollowsTheSnappedMouseWhileTheSourceIsHidden) {
  PressStopAndMoveTo(X(10) + 3);
  ASSERT_TRUE(Chart->get_BarSizingInfo());
  EXPECT_EQ(Copy()->get_Stop(), At(2010, 1, 10));
  EXPECT_TRUE(BarOf(0)->get_State().Contains(GanttbarState_Hidden));
  EXPECT_FALSE(Chart->get_DragImageRectangle().IsEmpty());
  EXPECT_EQ(Chart->get_DragFeedback().size(), 1u);
  // Four pixels before day 11 still gives day 11, while three pixels past day 10 gave day 10
  // above: the date snaps to the nearer day and not always downward.
  MoveTo(X(11) - 4, StopY);
  EXPECT_EQ(Copy()->get_Stop(), At(2010, 1, 11));
  EXPECT_EQ(Copy()->get_Start(), At(2010, 1, 4));
  // A second sizing move leaves one picture and not two, because the earlier one is erased first.
  EXPECT_EQ(Chart->get_DragFeedback().size(), 1u);
  ASSERT_TRUE(Chart->get_AutoScrollTimer());
  EXPECT_TRUE(Chart->get_AutoScrollTimer()->get_Enabled());
}

TEST_F(GanttSizingTest, ABarSizingHandlerAnsweringFalseKeepsThePreviousDate) {
  PressStopAndMoveTo(X(10));
  // The handler is set only after the stop has reached day 10, so a refusal must restore day 10
  // and not the bar's first stop on day 8.
  Chart->set_BarSizing(BarSizingEvent::Of<&GanttSizingTest::Refuse>(this));
  MoveTo(X(12), StopY);
  EXPECT_EQ(Copy()->get_Stop(), At(2010, 1, 10));
}

TEST_F(GanttSizingTest, TheMouseUpWritesTheStopFieldInsideAnEditAndRaisesNoMouseUp) {
  Chart->set_BarSized(BarSizingEvent::Of<&GanttSizingTest::Count>(this));
  PressStopAndMoveTo(X(10) + 3);
  Up(X(10) + 3, StopY);
  EXPECT_EQ(Sized, 1);
  // The exact order matters: one write, for the dragged end only, between the beginning and the
  // end of an edit.
  EXPECT_EQ(Model->Edits, (std::vector<std::string>{"BeginEdit T0", "Set T0 Stop", "EndEdit T0"}));
  EXPECT_EQ(CDateTime::FromCObject(Model->Values[{u"T0", u"Stop"}]), At(2010, 1, 10));
  EXPECT_EQ(MouseUps, 0);
  EXPECT_FALSE(Chart->get_BarSizingInfo());
  // The timer object survives the resize, but it must no longer tick.
  EXPECT_FALSE(Chart->get_AutoScrollTimer()->get_Enabled());
  EXPECT_TRUE(Chart->get_DragFeedback().empty());
  EXPECT_FALSE(BarOf(0)->get_State().Contains(GanttbarState_Hidden));
}

TEST_F(GanttSizingTest, TheStartEndWritesTheStartField) {
  const CRectangle click = ClientClickRect(BarOf(0));
  Down(click.X() + 1, click.Y() + 2);
  // Begins the resize at the start end; the next move sets the date, and two pixels past day 2
  // snap back to day 2.
  MoveTo(click.X(), click.Y() + 2);
  MoveTo(X(2) + 2, click.Y() + 2);
  EXPECT_EQ(Copy()->get_Start(), At(2010, 1, 2));
  Up(X(2) + 2, click.Y() + 2);
  EXPECT_EQ(Model->Edits, (std::vector<std::string>{"BeginEdit T0", "Set T0 Start", "EndEdit T0"}));
  EXPECT_EQ(CDateTime::FromCObject(Model->Values[{u"T0", u"Start"}]), At(2010, 1, 2));
}

// Mended: the source bar was left hidden when nothing was written.
TEST_F(GanttSizingTest, BarSizedAnsweringFalseWritesNothingAndShowsTheSourceAgain) {
  Chart->set_BarSized(BarSizingEvent::Of<&GanttSizingTest::Refuse>(this));
  PressStopAndMoveTo(X(10));
  Up(X(10), StopY);
  // Not even an edit is begun, since the handler is asked before the data row is touched.
  EXPECT_TRUE(Model->Edits.empty());
  EXPECT_FALSE(BarOf(0)->get_State().Contains(GanttbarState_Hidden));
  EXPECT_FALSE(Chart->get_BarSizingInfo());
}

TEST_F(GanttSizingTest, AFieldThatRefusesTheDateRaisesAndEndsTheResizeAllTheSame) {
  Model->RefuseWrites = true;
  PressStopAndMoveTo(X(10));
  // The exception passes through the mouse handler to the caller, while the checks below show that
  // the chart has left the resize nevertheless.
  EXPECT_THROW(Up(X(10), StopY), InvalidOperationException);
  // The edit that was begun is cancelled and not ended, and no write is recorded.
  EXPECT_EQ(Model->Edits, (std::vector<std::string>{"BeginEdit T0", "CancelEdit T0"}));
  EXPECT_FALSE(Chart->get_BarSizingInfo());
  EXPECT_FALSE(BarOf(0)->get_State().Contains(GanttbarState_Hidden));
  EXPECT_EQ(Chart->get_Cursor()->get_Handle(), Cursors::Default()->get_Handle());
}

TEST_F(GanttSizingTest, TheEdgeScrollMovesTheTimeScaleOneStepNearTheLeftEdgeOnly) {
  Timebar->set_Date(At(2010, 1, 5));
  CPoint mouse;
  // The lambda holds the point by reference, so assigning to it moves the cursor that the chart
  // will read.
  SetCursorPositionSource([&] { return Chart->PointToScreen(mouse); });
  mouse = CPoint{200, 50};
  // The tick is called directly, so the test needs no running timer and no resize. In the middle
  // of the chart it must change nothing.
  Chart->AutoScrollTick();
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 5));
  mouse = CPoint{5, 50};
  Chart->AutoScrollTick();
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 4));
  mouse = CPoint{Chart->get_ClientRectangle().Right() - 5, 50};
  Chart->AutoScrollTick();
  // Near the right edge the scale goes forward one day and is back on day 5.
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 5));
  // Outside the chart nothing scrolls.
  mouse = CPoint{-5, 50};
  Chart->AutoScrollTick();
  // An x of -5 is below the scroll zone's limit of 10 as well, so only the check against the
  // client area holds the scale still.
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 5));
}

// --- wheel and tool tips ---

TEST_F(GanttMouseTest, TheWheelZoomsByWholeNotchesAroundTheMouse) {
  Build(GanttbarOptions());
  const int32_t width = Timebar->get_ControllingBand()->get_CellWidth();
  const CDateTime under = Timebar->X2DateTime(300);
  // One short of a notch: -119 / 120 is truncated to 0, so the cell width must stay as it was.
  HandledMouseEventArgs part(MouseButtons::None, 0, 300, 50, -119);
  Chart->OnMouseWheel(&part);
  EXPECT_EQ(Timebar->get_ControllingBand()->get_CellWidth(), width);
  HandledMouseEventArgs two(MouseButtons::None, 0, 300, 50, -240);
  Chart->OnMouseWheel(&two);
  const int32_t zoomed = Timebar->get_ControllingBand()->get_CellWidth();
  EXPECT_LT(zoomed, width);
  EXPECT_TRUE(two.Handled());
  // Cells have whole pixel widths, so the date under the mouse may shift a little; less than or
  // equal to one new cell is accepted.
  EXPECT_LE(std::abs(Timebar->DateTime2X(under) - 300), zoomed);
}

TEST_F(GanttMouseTest, AToolTipShowsTheHandlersTextOnlyWithShowHint) {
  Build(GanttbarOptions());
  Chart->set_TooltipNeededEvent(GanttToolTipNeededEvent::Of<&GanttMouseTest::Tip>(this));
  const CPoint p = Middle(BarOf(0));
  // The chart takes the mouse position from this source and not from the event, so both are given
  // the same point.
  SetCursorPositionSource([&] { return Chart->PointToScreen(p); });
  auto ask = [&] {
    QHelpEvent help(QEvent::ToolTip, QPoint(p.X, p.Y), Chart->viewport()->mapToGlobal(QPoint(p.X, p.Y)));
    QCoreApplication::sendEvent(Chart->viewport(), &help);
  };
  ask();
  // With the hint switched off the handler is never reached, which the unset bar shows.
  EXPECT_TRUE(TipBar == nullptr);
  Chart->set_ShowHint(true);
  ask();
  EXPECT_EQ(TipBar.get(), BarOf(0).get());
  EXPECT_EQ(QToolTip::text(), QString("T0"));
  // The tip belongs to the whole application, so it is hidden before other tests run.
  QToolTip::hideText();
}

}  // namespace
}  // namespace zelqo
