/*
 * Checks the graph's painting by reading single pixels of the image the fixture returns. Opaque
 * parts are compared by exact colour, translucent fills, shadows and overlays by their tint. The
 * tests count on a baseline at y 180 and units of 20 px, so n units lie at y 180 - 20n. Lines and
 * overlays need the time bar set on the graph before Paint, while axes, grid and labels do not.
 * The last test paints nothing and reads the style values that the program's sheet yields.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "css/ApplicationStyleSheet.h"
#include "graph/testing/GraphFixture.h"

namespace zelqo::graph {
namespace {

using testing::GraphFixture;

constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb LightGray = 0xFFD3D3D3u;
constexpr QRgb Blue = 0xFF0000FFu;

// Shaded by the overlay's translucent blue.
bool IsBluish(QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 20; }
// Filled by the line's translucent dark red.
bool IsReddish(QRgb pixel) { return qRed(pixel) > qBlue(pixel) + 5 && qRed(pixel) < 255; }

// The mean y of the pixels darker than light gray in columns [x0, x1) and rows [y0, y1); -1 for none.
double InkCentreY(const QImage& image, int x0, int x1, int y0, int y1) {
  double sum = 0;
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (qGray(image.pixel(x, y)) < 160) {
        // Pure blue counts as ink too (qGray gives 39), so the callers stop at column 25, where
        // the ticks begin. The light gray grid (211) does not count.
        sum += y;
        ++count;
      }
  return count ? sum / count : -1;
}

class GraphPaint : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    UseSheet();
    // With the y axis at x 30, the plot starts at 31 and the 5 px ticks at 25.
    Graph->get_Yax()->set_Position(30);
  }
};

// Blue pixels of row y in columns [x0, x1).
int BluePixels(const QImage& image, int y, int x0, int x1) {
  int count = 0;
  for (int x = x0; x < x1; ++x) count += image.pixel(x, y) == Blue;
  return count;
}

// No time bar is set: OnPaint draws these parts before it asks for one.
TEST_F(GraphPaint, AxesGridTicksAndLabels) {
  const QImage image = Paint();
  EXPECT_EQ(image.pixel(31, 180), Black) << "x axis from x 30";
  EXPECT_EQ(image.pixel(150, 180), Black);
  // Row 70 lies between the unit lines at 60 and 80, so no blue tick covers the axis there.
  EXPECT_EQ(image.pixel(30, 70), Black) << "y axis";
  EXPECT_EQ(image.pixel(31, 181), White) << "plot background below the axis";
  for (int y : {180, 160, 140, 120, 20}) {
    SCOPED_TRACE(y);
    if (y != 180) {
      EXPECT_EQ(image.pixel(31, y), LightGray) << "grid from x 31";
      EXPECT_EQ(image.pixel(150, y), LightGray);
    }
    // The ticks end on the axis; the labels, drawn after them, may cover their left part.
    EXPECT_EQ(image.pixel(30, y), Blue) << "tick";
    EXPECT_GE(BluePixels(image, y, 25, 31), 2);
    EXPECT_EQ(BluePixels(image, y, 0, 25), 0) << "ticks are 5 px long";
  }
  EXPECT_EQ(image.pixel(150, 170), White);
  EXPECT_EQ(BluePixels(image, 170, 0, 31), 0) << "one tick per unit";
  // Digits sit a little above the middle of their line box.
  EXPECT_NEAR(InkCentreY(image, 0, 25, 170, 190), 180, 5) << "\"0\" centred on the axis";
  EXPECT_NEAR(InkCentreY(image, 0, 25, 150, 170), 160, 5) << "\"1\"";
  EXPECT_NEAR(InkCentreY(image, 0, 25, 130, 150), 140, 5) << "\"2\"";
  // The box of "-1" runs from 190 to 210, but the image ends at 200, so only a lower bound can be
  // checked.
  EXPECT_GE(InkCentreY(image, 0, 25, 190, 200), 190) << "the top of \"-1\", centred on 200";
}

// The unit is the step of the grid, tick and label walks: 0 would never move them and -20 would
// move them away from their end.
TEST_F(GraphPaint, AUnitSizeOfZeroOrLessDrawsOnlyTheAxesAndOneTick) {
  for (int32_t unitSize : {0, -20}) {
    SCOPED_TRACE(unitSize);
    Graph->get_Yax()->set_UnitSize(unitSize);
    AddLine(true, {{1, 2}, {5, 3}});
    const QImage image = Paint();  // returns: no walk of grid lines, ticks or labels is endless
    EXPECT_EQ(image.pixel(150, 180), Black) << "the x axis";
    EXPECT_EQ(image.pixel(30, 70), Black) << "the y axis";
    EXPECT_EQ(image.pixel(30, 180), Blue) << "the tick at the baseline";
    EXPECT_EQ(BluePixels(image, 160, 0, 31), 0) << "no other tick";
    EXPECT_NE(image.pixel(150, 160), LightGray) << "no grid";
    EXPECT_EQ(InkCentreY(image, 0, 25, 0, 175), -1) << "no labels";
  }
}

// The clip covers rows 100 to 149. A full paint would have a grid line at 160 and the axis at 180,
// so white there shows that neither was drawn.
TEST_F(GraphPaint, AClipPaintsOnlyItsRows) {
  const QImage image = PaintClip(CRectangle(0, 100, 200, 50));
  EXPECT_EQ(image.pixel(150, 120), LightGray);
  EXPECT_EQ(image.pixel(150, 160), White) << "below the clip";
  EXPECT_EQ(image.pixel(150, 180), White) << "the x axis lies outside the clip";
}

// Covers both inactive states: no time bar at all, and one whose scale index is -1. A line of 4
// units would fill from y 100 to 180, so both sampled rows would be tinted if it were drawn.
TEST_F(GraphPaint, WithoutAnActiveTimeScaleNoLinesAreDrawn) {
  AddLine(true, {{1, 4}});
  const QImage without = Paint();
  Graph->set_Timebar(Timebar.get());
  Timebar->set_ScaleIndex(-1);
  const QImage inactive = Paint();
  for (const QImage* image : {&without, &inactive}) {
    EXPECT_EQ(image->pixel(100, 170), White);
    EXPECT_EQ(image->pixel(100, 130), White);
  }
}

TEST_F(GraphPaint, AStepLineIsFilledDownToTheAxis) {
  Graph->set_Timebar(Timebar.get());
  // 2 units from before the range, 3 from Jan 5 on.
  AddLine(true, {{1, 2}, {5, 3}});
  // Moves the view past the first point, so its 2 units must be carried in from the left edge.
  Timebar->set_Date(At(2010, 1, 2));
  const QImage image = Paint();
  // The samples keep 10 px away from the step and from the line, clear of the pen and of the
  // shadow 3 px lower.
  const int32_t step = Graph->CalcX(At(2010, 1, 5));
  EXPECT_TRUE(IsReddish(image.pixel(step - 10, 150))) << "under 2 units (y 140)";
  EXPECT_FALSE(IsReddish(image.pixel(step - 10, 130))) << "above 2 units";
  EXPECT_TRUE(IsReddish(image.pixel(step + 10, 130))) << "under 3 units (y 120)";
  EXPECT_FALSE(IsReddish(image.pixel(step + 10, 110)));
  EXPECT_FALSE(IsReddish(image.pixel(step + 10, 190))) << "nothing below the axis";
}

TEST_F(GraphPaint, ATransparentBackgroundDrawsNoFillAndNoShadowColourNoShadow) {
  Graph->set_Timebar(Timebar.get());
  TAvailabilityGraphLine* line = AddLine(true, {{1, 2}});
  // The pen is switched off as well, because its dark red would pass IsReddish. The rows checked
  // span the line at y 140 and its area down to the axis.
  line->get_Css()->set_CssStyle(CString(u"background-color: transparent; shadow: none; pen-color: transparent"));
  const QImage image = Paint();
  for (int y = 100; y < 180; ++y) {
    SCOPED_TRACE(y);
    EXPECT_FALSE(IsReddish(image.pixel(100, y)));
  }
}

TEST_F(GraphPaint, TheShadowLiesBelowTheLine) {
  Graph->set_Timebar(Timebar.get());
  TAvailabilityGraphLine* line = AddLine(true, {{1, 2}});
  // With fill and pen off, only the shadow can tint a pixel; PaintLines tests the three colours
  // separately.
  line->get_Css()->set_CssStyle(CString(u"background-color: transparent; pen-color: transparent"));
  const QImage image = Paint();
  // The line at y 140 (2 units), its shadow 3 px lower and 2 px wide.
  EXPECT_TRUE(IsReddish(image.pixel(100, 143)));
  EXPECT_FALSE(IsReddish(image.pixel(100, 140)));
}

// Copies what it checks during the call, because the arguments live on the stack of PaintLines and
// are gone afterwards.
struct OwnerDrawRecorder {
  void Draw(TObject*, OwnerDrawGraphEventArgs* e) {
    ++Calls;
    ContentRect = e->get_ContentRect();
    HasStyle = e->get_LineStyle() != nullptr;
    Line = e->get_Line();
  }
  int Calls = 0;
  CRectangle ContentRect;
  bool HasStyle = false;
  TAvailabilityGraphLine* Line = nullptr;
};

TEST_F(GraphPaint, AnOwnerDrawnLineIsLeftToTheHost) {
  Graph->set_Timebar(Timebar.get());
  TAvailabilityGraphLine* line = AddLine(true, {{1, 2}});
  line->set_OwnerDraw(true);
  QImage image = Paint();
  EXPECT_FALSE(IsReddish(image.pixel(100, 150))) << "not drawn without a handler";
  OwnerDrawRecorder recorder;
  Graph->set_OwnerDrawLine(GraphOwnerDrawLine::Of<&OwnerDrawRecorder::Draw>(&recorder));
  image = Paint();
  EXPECT_EQ(recorder.Calls, 1);
  // The width is 200 - 30 - 1 = 169: the client without the columns up to and including the y
  // axis.
  EXPECT_EQ(recorder.ContentRect, CRectangle(31, 0, 169, 200)) << "the plot";
  EXPECT_TRUE(recorder.HasStyle);
  EXPECT_EQ(recorder.Line, line);
  EXPECT_FALSE(IsReddish(image.pixel(100, 150)));
}

TEST_F(GraphPaint, OverlaysShadeTheTimeOutsideTheDates) {
  Graph->set_Timebar(Timebar.get());
  const CDateTime start = At(2010, 1, 3);
  const CDateTime end = At(2010, 1, 7);
  const int32_t xs = Timebar->DateTime2X(start);
  const int32_t xe = Timebar->DateTime2X(end);
  // Keeps the samples 3 px outside the two dates within the plot, which spans x 31 to 199.
  ASSERT_GT(xs, 35);
  ASSERT_LT(xe, 195);
  struct Case {
    const char* name;
    bool setStart, setEnd;
    bool before, between, after;
  };
  const Case cases[] = {
      {"neither date", false, false, false, false, false},
      {"both dates", true, true, true, false, true},
      {"only the start", true, false, true, false, false},
      {"only the end", false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A default date has zero ticks and counts as unset. Both dates are written in each case,
    // since the cases share one graph.
    Graph->get_BackGround()->set_StartDate(c.setStart ? start : CDateTime());
    Graph->get_BackGround()->set_EndDate(c.setEnd ? end : CDateTime());
    const QImage image = Paint();
    EXPECT_EQ(IsBluish(image.pixel(xs - 3, 50)), c.before);
    EXPECT_EQ(IsBluish(image.pixel((xs + xe) / 2, 50)), c.between);
    EXPECT_EQ(IsBluish(image.pixel(xe + 3, 50)), c.after);
  }
}

TEST(AvailabilityGraphSheet, TheProgramSheetGivesTheGraphItsColours) {
  TStylesheet sheet(nullptr);
  sheet.set_CssString(ApplicationStyleSheetText());
  TAvailabilityGraph graph;
  graph.set_StyleSheet(sheet.get_CssParser());
  // A helper without CSS of its own, so the values below come from the sheet alone.
  Ref<ICssHelper> none = MakeRef<TCssHelper>();
  EXPECT_EQ(static_cast<uint32_t>(graph.get_Style()->get_Background()->get_CColor().ToArgb()), White);
  EXPECT_EQ(static_cast<uint32_t>(graph.GetElementStyle(u"xax", none)->get_Pen()->get_CColor().ToArgb()), Black);
  Ref<IStyle> yax = graph.GetElementStyle(u"yax", none);
  EXPECT_EQ(static_cast<uint32_t>(yax->get_Pen()->get_CColor().ToArgb()), Black);
  EXPECT_EQ(yax->get_HorizontalAlign(), Alignment_Right);
  Ref<IStyle> line = graph.GetElementStyle(u"line", none);
  EXPECT_EQ(static_cast<uint32_t>(line->get_Pen()->get_CColor().ToArgb()), 0xFF680000u);
  EXPECT_EQ(static_cast<uint32_t>(line->get_Shadow()->get_CColor().ToArgb()), 0x20680000u);
  EXPECT_EQ(line->get_Shadow()->get_OffsetX(), 3);
  EXPECT_EQ(line->get_Shadow()->get_OffsetY(), 3);
  // Alpha 0x20 over white gives about red 236 and blue 223, a difference of 13 where IsReddish
  // asks for more than 5.
  EXPECT_EQ(static_cast<uint32_t>(line->get_Background()->get_CColor().ToArgb()), 0x20680000u);
  // Alpha 0x40 over white gives about red 191 and blue 255, well over the 20 that IsBluish asks
  // for.
  EXPECT_EQ(static_cast<uint32_t>(graph.GetElementStyle(u"overlay", none)->get_Background()->get_CColor().ToArgb()),
            0x400000FFu);
}

}  // namespace
}  // namespace zelqo::graph
