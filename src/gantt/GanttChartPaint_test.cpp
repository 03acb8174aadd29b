// The chart's painting, rendered into images: bars between the x of their dates, state
// colours, the PaintBackGround answer, the clip, collapsed row borders, hidden bars, line
// markers, the shading outside the project dates, and the current-time line.
#include <gtest/gtest.h>

#include <QImage>

#include "gantt/TMarker.h"
#include "gantt/testing/GanttChartFixture.h"
#include "projectmodel/AvailabilityProfile.h"

namespace zelqo {
namespace {

// A QRgb is 0xAARRGGBB, and the FF alpha is needed because the tests compare whole pixel values.
constexpr QRgb Blue = 0xFF0000FFu;
constexpr QRgb Green = 0xFF00FF00u;
constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb RowGrey = 0xFFEEEEEEu;
constexpr QRgb Shade = 0xFF808080u;
constexpr QRgb Magenta = 0xFFFF00FFu;

// Each test draws the chart into an image and reads single pixels or counts a colour. Anything a
// test adds to SheetText has to come before OneBar, which builds the chart.
class GanttChartPaintTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    // The heights fit the pixels read below. In a row of 20 px the bar body covers y 4 to 13 and
    // the progress bar y 6 to 7, so y 8 is bar colour and y 1 is plain row.
    SheetText =
        u"ganttrow { min-height: 20px; background-color: #eeeeee; }"
        u".taskbar { top: 4px; height: 10px; background-color: #0000ff; }"
        u".taskbar:hover { background-color: #00ff00; }"
        u".taskbar:active { background-color: #ff0000; }"
        u".outside { background-color: #808080; }"
        u".progress { top: 6px; height: 2px; background-color: #ff00ff; }";
  }
  // One task bar [4-8 Jan] on row 0, a second row, and a magenta marker at 10 Jan.
  void OneBar() {
    AddTemplate(u"Task", u"taskbar");
    AddTask(4, 8);
    AddTask(20, 22);
    EnsureChart();
    Marker = MakeRef<TMarker>();
    Marker->set_Position(At(2010, 1, 10));
    Marker->get_Css()->set_CssStyle(CString(u"pen-color: #ff00ff;"));
    Chart->get_Markers()->get_Items()->Add(CObject::FromInterface(Marker));
    MakeChart();
    // Lets OnPaint apply whatever the setup left pending, before a test reads positions.
    Paint();
  }
  // Asks the time scale on each call, so the answer follows a set_Date made in between.
  int32_t X(int32_t day) { return Timebar->DateTime2X(At(2010, 1, day)); }
  // A y inside the body of row 0's bar (client coordinates).
  int32_t BarY() { return Chart->GetContentBounds().Y() + 8; }
  Ref<IGanttBar> Bar() { return Row(0)->get_Bars()->get_Item_bar(0); }
  // Counts exact matches only; a blended pixel at an edge is not counted.
  static int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) ++n;
    return n;
  }

  Ref<IMarker> Marker;
};

TEST_F(GanttChartPaintTest, ATaskBarLiesBetweenTheXOfItsDatesInsideItsRow) {
  OneBar();
  const QImage image = Paint();
  const int32_t y = BarY();
  EXPECT_EQ(image.pixel((X(4) + X(8)) / 2, y), Blue);
  // The pixels read lie one or two inside and two outside the ends, so the test does not depend on
  // how the edge itself is rounded.
  EXPECT_EQ(image.pixel(X(4) + 1, y), Blue);
  EXPECT_EQ(image.pixel(X(8) - 2, y), Blue);
  EXPECT_NE(image.pixel(X(4) - 2, y), Blue);
  EXPECT_NE(image.pixel(X(8) + 2, y), Blue);
  // Inside the row above and below the body.
  EXPECT_EQ(image.pixel((X(4) + X(8)) / 2, Chart->GetContentBounds().Y() + 1), RowGrey);
}

TEST_F(GanttChartPaintTest, AfterTheTimeScaleMovesTheBarIsDrawnAtItsNewClientX) {
  OneBar();
  Timebar->set_Date(At(2010, 1, 2));
  const QImage image = Paint();
  EXPECT_EQ(image.pixel(X(4) + 1, BarY()), Blue);
  EXPECT_NE(image.pixel(X(4) - 2, BarY()), Blue);
}

// A long command's order in the project window: the model changed (the rows dropped), the
// time scale moved, the rows in view made before the next paint. The bar is drawn at its
// dates; it was drawn as far off them as the time scale had moved.
TEST_F(GanttChartPaintTest, ARowMadeAfterTheTimeScaleMovedAndBeforeThePaintIsDrawnAtItsDates) {
  OneBar();
  Model->Changed(0);
  Timebar->set_Date(At(2010, 1, 2));
  // This call builds the rows before the paint. Without it the paint would build them and the case
  // would not be tested.
  ASSERT_EQ(Row(0)->get_Bars()->Count(), 1);
  const QImage image = Paint();
  const int32_t y = BarY();
  EXPECT_EQ(image.pixel(X(4) + 1, y), Blue);
  EXPECT_EQ(image.pixel(X(8) - 2, y), Blue);
  EXPECT_NE(image.pixel(X(4) - 2, y), Blue);
  EXPECT_NE(image.pixel(X(8) + 2, y), Blue);
}

TEST_F(GanttChartPaintTest, HoveredAndActiveBarsTakeTheirSubStylesColour) {
  OneBar();
  const int32_t x = (X(4) + X(8)) / 2;
  // MeasureComplete stays set in both states, so only the hover or active flag differs between the
  // two paints.
  Bar()->set_State(GanttbarStateFlags{GanttbarState_Hover, GanttbarState_MeasureComplete});
  EXPECT_EQ(Paint().pixel(x, BarY()), Green);
  Bar()->set_State(GanttbarStateFlags{GanttbarState_Active, GanttbarState_MeasureComplete});
  EXPECT_EQ(Paint().pixel(x, BarY()), Red);
}

// Answers with raw area bits; 0 claims nothing.
struct AreasHandler {
  uint8_t Answer = 0;
  void Paint(TObject*, PaintBackgroundEventArgs* e) { e->SetHandled(PaintAreas(Answer)); }
};

TEST_F(GanttChartPaintTest, APaintBackGroundAnswerLeavesOutTheAreasItNames) {
  OneBar();
  Chart->get_BackgroundOptions()->get_OutsideProjectDatesCss()->set_CssClass(CString(u"outside"));
  Chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 1, 15));
  const QImage plain = Paint();
  AreasHandler handler;
  Chart->set_PaintBackGround(PaintBackgroundEventHandler::Of<&AreasHandler::Paint>(&handler));
  // A handler that claims nothing must leave the picture pixel for pixel the same.
  EXPECT_EQ(Paint(), plain);

  // Claims the rows (2) and the markers (16). Bit 8 is not set, so the shading after 15 Jan must
  // still appear, and the bars have no bit to claim.
  handler.Answer = 2 | 16;
  const QImage image = Paint();
  EXPECT_EQ(CountColour(image, RowGrey), 0);
  EXPECT_EQ(CountColour(image, Magenta), 0);
  // Shows that the marker was there without the handler, so the zero count above means something.
  EXPECT_GT(CountColour(plain, Magenta), 0);
  EXPECT_EQ(image.pixel((X(4) + X(8)) / 2, BarY()), Blue);
  EXPECT_EQ(image.pixel(X(16), BarY()), Shade);
}

TEST_F(GanttChartPaintTest, AClipBelowTheLastRowPaintsNoRowsOrBars) {
  OneBar();
  const CRectangle client = Chart->get_ClientRectangle();
  // A strip of 30 px along the bottom of the window, below both rows.
  const CRectangle below = CRectangle::Create(0, client.Height() - 30, client.Width(), 30);
  QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
  image.fill(0xFFFFFFFFu);
  {
    QPainter painter(&image);
    PaintEventArgs e(&painter, below);
    EXPECT_EQ(Chart->CreateDrawInfo(&e)->get_FirstRow(), -1);
    Chart->OnPaint(&e);
  }
  EXPECT_EQ(CountColour(image, RowGrey), 0);
  // Without rows in the clip, OnPaint still paints the markers, so the line reaches into the
  // strip.
  EXPECT_EQ(image.pixel(X(10), client.Height() - 10), Magenta);
}

TEST_F(GanttChartPaintTest, CollapsedBordersDrawEveryRowButTheTopRowWithoutItsTopBorder) {
  SheetText += u"gantt { border-collapse: collapse; } ganttrow { border-top: 1px solid #ff0000; "
               u"border-bottom: 1px solid #000000; }";
  OneBar();
  // Row 0 is the top row as well as the first, so it keeps all its borders.
  EXPECT_EQ(Chart->GetRowBorders(Row(0)), Borders::All);
  const auto noTop = static_cast<Borders>(static_cast<uint8_t>(Borders::All) & ~static_cast<uint8_t>(Borders::Top));
  // Row 0 shows a bottom border, so row 1 gives up its top one.
  EXPECT_EQ(Chart->GetRowBorders(Row(1)), noTop);
  const QImage image = Paint();
  const int32_t top = Chart->GetContentBounds().Y();
  // 12 Jan is clear of the bars (4 to 8 and 20 to 22 Jan) and of the marker on 10 Jan, so only row
  // borders can colour these pixels.
  EXPECT_EQ(image.pixel(X(12), top + Row(0)->get_Top()), Red);
  EXPECT_NE(image.pixel(X(12), top + Row(1)->get_Top()), Red);
}

TEST_F(GanttChartPaintTest, AHiddenBarAndItsProgressBarAreNotPainted) {
  Ref<IGanttbarTemplate> progress = AddTemplate(u"Progress", u"progress");
  progress->set_Visible(false);
  progress->set_StopField(CString(u"Progress"));
  Model->Set(u"T0", u"Progress", CObject(50));
  OneBar();
  // Progress was added before OneBar added Task, so Task is template 1.
  Chart->get_Templates()->get_Item_template(1)->set_Progressbar(CString(u"Progress"));
  Chart->AddState(GanttStates{GanttState_DataChanged});
  QImage image = Paint();
  ASSERT_EQ(Row(0)->get_Bars()->Count(), 2);
  EXPECT_GT(CountColour(image, Magenta), 0);
  Ref<IGanttbarList> bars = Row(0)->get_Bars();
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    // Hides only the bar without a parent. The progress bar keeps its own state and must vanish
    // through the parent check in PaintRowBars.
    if (!bar->get_Parent()) bar->set_State(GanttbarStateFlags{GanttbarState_Hidden, GanttbarState_MeasureComplete});
  }
  // The marker has the same magenta as the progress bar and would spoil the count.
  Chart->get_Markers()->get_Items()->Clear();
  image = Paint();
  EXPECT_NE(image.pixel((X(4) + X(8)) / 2, BarY()), Blue);
  EXPECT_EQ(CountColour(image, Magenta), 0);
}

TEST_F(GanttChartPaintTest, MarkersLeftOfTheClipOrHiddenAreNotDrawn) {
  OneBar();
  EXPECT_EQ(Paint().pixel(X(10), BarY()), Magenta);
  // Lies to the left of the visible dates, so its x falls before the clip.
  Marker->set_Position(At(2009, 12, 1));
  EXPECT_EQ(CountColour(Paint(), Magenta), 0);
  Marker->set_Position(At(2010, 1, 10));
  // PaintMarkers keeps the style it found, so the new css takes effect only after this reset.
  Marker->set_Style(nullptr);
  Marker->get_Css()->set_CssStyle(CString(u"pen-color: #ff00ff; visibility: hidden;"));
  EXPECT_EQ(CountColour(Paint(), Magenta), 0);
}

TEST_F(GanttChartPaintTest, AMarkerWithoutADateIsPaintedWithoutOverflow) {
  OneBar();
  // A default date lies far to the left of the visible dates; the marker must be skipped like any
  // other outside the clip.
  Marker->set_Position(CDateTime());
  EXPECT_EQ(CountColour(Paint(), Magenta), 0);
}

TEST_F(GanttChartPaintTest, OutsideShadingFollowsTheProjectDatesThatAreSet) {
  OneBar();
  Chart->get_BackgroundOptions()->get_OutsideProjectDatesCss()->set_CssClass(CString(u"outside"));
  // The css is set but neither date is, so nothing may be shaded yet.
  EXPECT_EQ(CountColour(Paint(), Shade), 0);
  Chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 1, 15));
  const QImage image = Paint();
  EXPECT_EQ(image.pixel(X(16), BarY()), Shade);
  // The last pixel before the end date is unshaded. The y lies in row 1, which has no bar at that
  // date.
  EXPECT_EQ(image.pixel(X(15) - 1, BarY() + 30), RowGrey);
  EXPECT_NE(image.pixel(X(6), BarY()), Shade);
}

TEST_F(GanttChartPaintTest, AProfileShadesExactlyItsStretchesWithoutUnits) {
  SheetText += u".profile { background-color: #a52a2a; }";
  OneBar();
  // No units from 00:00 to 08:00 every day of January.
  Ref<AvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  // Two points a day: zero units from midnight, one unit from 08:00. The stretches therefore
  // alternate between shaded and plain.
  for (int32_t day = 1; day <= 31; ++day) {
    profile->get_Points()->Add(At(2010, 1, day), 0.0, AvailabilityPointFlags());
    profile->get_Points()->Add(At(2010, 1, day, 8), 1.0, AvailabilityPointFlags());
  }
  Chart->get_BackgroundOptions()->set_Profile(profile);
  Chart->get_BackgroundOptions()->get_ProfileCss()->set_CssClass(CString(u"profile"));
  const QImage image = Paint();
  constexpr QRgb Brown = 0xFFA52A2Au;
  // Below the rows, where nothing covers the shading; a day is 20 px, 08:00 a third of it.
  const int32_t y = Chart->GetContentBounds().Y() + 100;
  // Days clear of the marker on 10 Jan.
  for (int32_t day = 2; day <= 9; ++day) {
    SCOPED_TRACE(day);
    // 8 of 24 hours at 20 px a day is 6.67 px, so offsets up to 5 are shaded and those from 8 on
    // are not. Offsets 6 and 7 are left out because rounding decides them.
    for (int32_t dx : {0, 3, 5}) EXPECT_EQ(image.pixel(X(day) + dx, y), Brown) << dx;
    for (int32_t dx : {8, 12, 19}) EXPECT_NE(image.pixel(X(day) + dx, y), Brown) << dx;
  }
}

// --- the current-time line ---

class CurrentTimeLineTest : public GanttChartPaintTest {
 protected:
  // Turns the marker green, to tell it from the magenta used elsewhere, and drops the style kept
  // from OneBar's paint. The index is set between BeginLoading and Loaded, as when a chart is
  // loaded with its properties.
  void SetUp() override {
    GanttChartPaintTest::SetUp();
    OneBar();
    Marker->get_Css()->set_CssStyle(CString(u"pen-color: #00ff00;"));
    Marker->set_Style(nullptr);
    Chart->BeginLoading();
    Chart->get_Markers()->set_CurrentTimeMarker(0);
    Chart->Loaded();
  }
  // Depends on the test clock, so it must be called after Clock.Utc is set.
  int32_t NowX() { return Timebar->DateTime2X(CDateTime::Now()); }
  // The current-time line is drawn by WmPaint over the copied picture, not by OnPaint, so it has
  // to be looked for in a grab of the window.
  QImage Window() { return Chart->viewport()->grab().toImage(); }
};

TEST_F(CurrentTimeLineTest, TheTimerExistsAfterLoadingAndATickDrawsTheLineAtNow) {
  EXPECT_TRUE(Chart->get_MarkerTimer());
  Clock.Utc = At(2010, 1, 5, 12);
  // Called directly in place of waiting for the timer.
  Chart->UpdateCurrentTimeMarker();
  // The stored position is a content x, hence the added offset.
  EXPECT_EQ(Chart->get_MarkerTimePosition(), NowX() + Chart->get_XOffset());
  const QImage window = Window();
  EXPECT_EQ(window.pixel(NowX(), window.height() / 2), Green);
}

TEST_F(CurrentTimeLineTest, TheLineGoesWhenNowLeavesTheVisibleDatesAndReturnsWithIt) {
  Clock.Utc = At(2010, 1, 5, 12);
  Chart->UpdateCurrentTimeMarker();
  // A year later now lies beyond the right edge, so the line is erased and its position forgotten.
  Clock.Utc = At(2011, 1, 1);
  Chart->UpdateCurrentTimeMarker();
  EXPECT_EQ(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);
  Clock.Utc = At(2010, 1, 6);
  Chart->UpdateCurrentTimeMarker();
  EXPECT_EQ(Chart->get_MarkerTimePosition(), NowX() + Chart->get_XOffset());
}

TEST_F(CurrentTimeLineTest, TheLineKeepsItsClientXWhenTheRowsAreRebuilt) {
  Clock.Utc = At(2010, 1, 5, 12);
  Timebar->set_Date(At(2010, 1, 2));
  // The test needs a shifted picture; with an offset of 0 a rebuild would have nothing to change.
  ASSERT_NE(Chart->get_XOffset(), 0);
  Chart->UpdateCurrentTimeMarker();
  Chart->AddState(GanttStates{GanttState_DataChanged});
  Paint();
  EXPECT_EQ(Chart->get_XOffset(), 0);
  // The rebuild takes the offset to 0, so the stored content x must change by the same amount for
  // the line to stay on now.
  EXPECT_EQ(Chart->get_MarkerTimePosition() - Chart->get_XOffset(), NowX());
}

TEST_F(CurrentTimeLineTest, WhileADragIsOverTheChartATickChangesNothing) {
  Clock.Utc = At(2010, 1, 5, 12);
  Chart->UpdateCurrentTimeMarker();
  const int32_t drawn = Chart->get_MarkerTimePosition();
  Chart->set_DragObjectOverControl(true);
  // Two days on, now has another x, so only the drag can be what keeps the position.
  Clock.Utc = At(2010, 1, 7);
  Chart->UpdateCurrentTimeMarker();
  EXPECT_EQ(Chart->get_MarkerTimePosition(), drawn);
}

TEST_F(CurrentTimeLineTest, WithoutACurrentTimeMarkerATickDrawsAndRaisesNothing) {
  Clock.Utc = At(2010, 1, 5, 12);
  Chart->UpdateCurrentTimeMarker();
  // The index is taken away between two ticks, and the next tick has to notice this by itself.
  Chart->get_Markers()->set_CurrentTimeMarker(-1);
  EXPECT_NO_THROW(Chart->UpdateCurrentTimeMarker());
  EXPECT_EQ(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);

  // Brings the line back, so the second half starts from a drawn line too.
  Chart->get_Markers()->set_CurrentTimeMarker(0);
  Chart->UpdateCurrentTimeMarker();
  // Now the index is still 0 but the list is empty; the tick must erase the line and not reach for
  // a missing item.
  Chart->get_Markers()->get_Items()->Clear();
  EXPECT_NO_THROW(Chart->UpdateCurrentTimeMarker());
  EXPECT_EQ(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);
}

}  // namespace
}  // namespace zelqo
