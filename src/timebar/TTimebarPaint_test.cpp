#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "css/ApplicationStyleSheet.h"
#include "css/Renderer.h"
#include "css/TStyleSelectorList.h"
#include "css/TStylesheet.h"
#include "framework/system/DateExtensions.h"
#include "timebar/MainWindowScales.h"
#include "timebar/testing/TimebarFixture.h"

namespace zelqo {
namespace {

constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Green = 0xFF00FF00u;

// A time scale on a test sheet whose cells have a black right border and nothing else.
class TimebarPaintTest : public TimebarFixture {
 protected:
  void SetUp() override { Sheet.set_CssString(CString(u".cell { border-right: 1px solid black; }")); }

  std::unique_ptr<TestTimebar> Styled(int32_t index) {
    auto timebar = Make(index);
    timebar->set_StyleSheet(Sheet.get_CssParser());
    return timebar;
  }
  // What the time scale paints into a white image of its client size.
  static QImage Paint(TestTimebar& timebar, int32_t width = 800, int32_t height = 40) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(White);
    QPainter painter(&image);
    PaintEventArgs e(&painter, CRectangle::Create(0, 0, width, height));
    timebar.PaintBands(&e, CRectangle::Create(0, 0, width, height));
    return image;
  }
  // The cell style of the band's cell at start, as the time scale resolves it.
  static Ref<IStyle> CellStyle(TestTimebar& timebar, const Ref<ITimescaleBand>& band, const CDateTime& start) {
    Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
    chain->Add(CObject::FromInterface(timebar.GetCellSelector(band, start.ToCObject())));
    return timebar.DoLoadStyle(chain, start.ToCObject());
  }
  // True when rect of image shows exactly the label as the renderer writes it in a cell there.
  static bool ShowsLabel(const QImage& image, const CRectangle& rect, IStyle* style, const CString& label) {
    QImage expected(image.size(), QImage::Format_ARGB32);
    expected.fill(White);
    {
      QPainter painter(&expected);
      PaintEventArgs e(&painter, CRectangle::Create(0, 0, image.width(), image.height()));
      e.Graphics()->SetClip(rect);
      Renderer::RenderText(*e.Graphics(), style, rect, label);
    }
    // Up to the cell's right border; the label must show at all.
    const QRect area(rect.X(), rect.Y(), rect.Width() - 1, rect.Height());
    QImage blank(area.size(), QImage::Format_ARGB32);
    blank.fill(White);
    return image.copy(area) == expected.copy(area) && expected.copy(area) != blank;
  }
  Ref<ITimescaleBand> BandOf(int32_t scale, int32_t band) {
    return Configuration.get_Scales()->get_Item_scale(scale)->get_Bands()->get_Item_band(band);
  }

  TStylesheet Sheet{nullptr};
};

TEST_F(TimebarPaintTest, BandsOfHeightMinusOneShareWhatTheFixedOnesLeave) {
  const struct {
    int32_t TopHeight;
    int32_t Boundary;  // the first row of the lower strip
  } cases[] = {{-1, 20}, {12, 12}};
  for (const auto& c : cases) {
    TTimebarConfiguration configuration(nullptr);
    configuration.get_Scales()->Add(CObject(ScaleOfBands({{Scale_Week, c.TopHeight}, {Scale_Day, -1}})));
    auto timebar = Make(-1);
    timebar->set_StyleSheet(Sheet.get_CssParser());
    timebar->set_Configuration(&configuration);
    timebar->set_ScaleIndex(0);
    Ref<ITimescaleBandList> bands = configuration.get_Scales()->get_Item_scale(0)->get_Bands();
    bands->get_Item_band(0)->get_Css()->set_CssStyle(CString(u"background-color: #FF0000"));
    bands->get_Item_band(1)->get_Css()->set_CssStyle(CString(u"background-color: #00FF00"));
    const QImage image = Paint(*timebar);
    EXPECT_EQ(image.pixel(1, 0), Red) << c.TopHeight;
    EXPECT_EQ(image.pixel(1, c.Boundary - 1), Red) << c.TopHeight;
    EXPECT_EQ(image.pixel(1, c.Boundary), Green) << c.TopHeight;
    EXPECT_EQ(image.pixel(1, 39), Green) << c.TopHeight;
  }
}

// A month band above a day band at Mon 15 March 2010, days of 30 px.
TEST_F(TimebarPaintTest, AMonthBegunBeforeTheBorderSpansToTheNextMonthWithItsLabel) {
  AddScale(ScaleOfBands({{Scale_Month, -1}, {Scale_Day, -1}}));
  BandOf(0, 0)->set_DisplayFormat(CString(u"MMM yyyy"));
  auto timebar = Styled(0);
  timebar->set_Date(At(2010, 3, 15));
  const QImage image = Paint(*timebar);
  EXPECT_EQ(image.pixel(509, 1), Black);  // 17 days of March left
  EXPECT_EQ(image.pixel(479, 1), White);
  EXPECT_TRUE(ShowsLabel(image, CRectangle::Create(0, 0, 510, 20), CellStyle(*timebar, BandOf(0, 0), At(2010, 3, 1)).get(),
                         CString(u"Mar 2010")));
}

TEST_F(TimebarPaintTest, ANewBandsDefaultFormatLeavesItsLabelsEmpty) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  ASSERT_EQ(BandOf(0, 0)->get_DisplayFormat(), CString(u"$"));
  auto timebar = Styled(0);
  const QImage image = Paint(*timebar);
  EXPECT_EQ(image.pixel(29, 20), Black);
  EXPECT_EQ(image.pixel(59, 20), Black);
  const QImage inside = image.copy(0, 0, 29, 40);
  QImage white(inside.size(), inside.format());
  white.fill(White);
  EXPECT_TRUE(inside == white);
}

TEST_F(TimebarPaintTest, WithoutAnActiveScaleNothingIsPaintedNotEvenTheFrame) {
  Sheet.set_CssString(CString(u"timebar { background-color: #FF0000; border: 2px solid black; }"));
  TestTimebar unconfigured;
  unconfigured.resize(800, 40);
  unconfigured.set_StyleSheet(Sheet.get_CssParser());
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto noScale = Styled(-1);
  TTimebarConfiguration empty(nullptr);  // as read from a form without "Scales_"
  TestTimebar onEmpty;
  onEmpty.set_Configuration(&empty);
  onEmpty.set_ScaleIndex(0);
  EXPECT_EQ(onEmpty.get_ScaleIndex(), -1);

  for (TestTimebar* timebar : {&unconfigured, noScale.get(), &onEmpty}) {
    const QImage image = Paint(*timebar);
    QImage white(image.size(), image.format());
    white.fill(White);
    EXPECT_TRUE(image == white);
  }
}

TEST_F(TimebarPaintTest, TheControlsFrameMovesTheAxis) {
  Sheet.set_CssString(CString(u"timebar { background-color: #FF0000; padding-left: 10px; } .cell { border-right: 1px solid black; }"));
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Styled(0);
  const QImage image = Paint(*timebar);
  EXPECT_EQ(image.pixel(5, 5), Red);
  EXPECT_EQ(image.pixel(39, 5), Black);  // the first day's border, 10 px right
}

// The main window's day scale (week band over day band) at Wed 2010-03-03, days of 30 px.
TEST_F(TimebarPaintTest, TheDayScaleShowsDaysAndACutWeek) {
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(1);
  ASSERT_EQ(timebar->get_Date(), At(2010, 3, 3));
  const QImage image = Paint(*timebar);

  for (int32_t x : {29, 59, 89, 119}) EXPECT_EQ(image.pixel(x, 30), Black) << x;
  EXPECT_EQ(image.pixel(28, 21), White);
  const char16_t* days[] = {u"w", u"t", u"f"};
  for (int32_t i = 0; i < 3; ++i) {
    const CDateTime day = At(2010, 3, 3 + i);
    const CString label = FormatDateLabel(day, CString(u"!5"), CDateTime(), CDateTime());
    EXPECT_EQ(label, CString(days[i]));
    EXPECT_TRUE(ShowsLabel(image, CRectangle::Create(30 * i, 20, 30, 20),
                           CellStyle(*timebar, BandOf(1, 1), day).get(), label))
        << i;
  }

  // The week of Mon 1 March began two days left of the border: cut there, with its label.
  EXPECT_EQ(image.pixel(149, 10), Black);
  EXPECT_EQ(image.pixel(148, 1), White);
  EXPECT_EQ(image.pixel(89, 1), White);
  EXPECT_TRUE(ShowsLabel(image, CRectangle::Create(0, 0, 150, 20), CellStyle(*timebar, BandOf(1, 0), At(2010, 3, 1)).get(),
                         CString(u"Mon 01 Mar 2010")));
}

// The week of Mon 1 March cut to its weekend at the border: its label would show only its first
// letters, running into the next week's label as one text; it is left out.
TEST_F(TimebarPaintTest, ALabelWiderThanWhatIsLeftOfItsCutCellIsLeftOut) {
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(1);
  timebar->set_Date(At(2010, 3, 6));
  ASSERT_EQ(timebar->get_Date(), At(2010, 3, 6));
  const QImage image = Paint(*timebar);
  const Ref<IStyle> style = CellStyle(*timebar, BandOf(1, 0), At(2010, 3, 1));
  ASSERT_GT(Renderer::MeasureString(style.get(), CString(u"Mon 01 Mar 2010")).Width(), 60.0f);

  EXPECT_EQ(image.pixel(59, 10), Black);  // the cut week's right border
  for (int32_t x = 0; x < 58; ++x)
    for (int32_t y = 1; y < 19; ++y) ASSERT_EQ(image.pixel(x, y), White) << x << "," << y;
  EXPECT_TRUE(ShowsLabel(image, CRectangle::Create(60, 0, 210, 20), CellStyle(*timebar, BandOf(1, 0), At(2010, 3, 8)).get(),
                         CString(u"Mon 08 Mar 2010")));
}

// The main window's week scale (month band over week band), weeks of 6 px, at Mon 2010-05-31.
TEST_F(TimebarPaintTest, AMonthEndingLessThanAPixelRightOfTheBorderIsSkipped) {
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(2);
  BandOf(2, 1)->set_CellWidth(6);
  timebar->set_Date(At(2010, 5, 31));
  ASSERT_EQ(timebar->get_Date(), At(2010, 5, 31));
  const QImage image = Paint(*timebar);

  // June runs from x 0 to 31 days * 6/7 px: its border at 25.
  EXPECT_EQ(image.pixel(25, 10), Black);
  EXPECT_EQ(image.pixel(5, 30), Black);  // the week of 31 May
}

// Hours of 8 px under labels wider than two of them: a label only on every few hours,
// the same hours each day (the step divides the day), each label over the cells of the hours
// left out; no two labels run into each other.
TEST_F(TimebarPaintTest, LabelsWiderThanTheirCellsAreThinnedOut) {
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(0);
  BandOf(0, 1)->set_CellWidth(8);
  timebar->set_Date(At(2010, 3, 3));
  const QImage image = Paint(*timebar);
  // Ink in the lower band's cell of hour h, between its borders.
  const auto inked = [&image](int32_t hour) {
    for (int32_t x = hour * 8 + 1; x < hour * 8 + 7; ++x)
      for (int32_t y = 22; y < 38; ++y)
        if (image.pixel(x, y) != White) return true;
    return false;
  };
  const CString label = FormatDateLabel(At(2010, 3, 3, 10), CString(u"t"), CDateTime(), CDateTime());
  ASSERT_GT(Renderer::MeasureString(CellStyle(*timebar, BandOf(0, 1), At(2010, 3, 3, 10)).get(), label).Width(), 16.0f);
  int32_t step = 1;
  while (step < 24 && inked(step)) ++step;
  while (step < 24 && !inked(step)) ++step;
  ASSERT_GT(step, 1);
  EXPECT_EQ(24 % step, 0);
  for (int32_t hour = 0; hour < 72 && hour * 8 < 790; ++hour) {
    SCOPED_TRACE(hour);
    if (hour % step == 0) {
      EXPECT_TRUE(inked(hour));
    } else if (hour % step == step - 1) {
      EXPECT_FALSE(inked(hour));
    }
  }
}

TEST_F(TimebarPaintTest, PrintingLaysTheBandsOutInTheRectanglesHeightWithTheSameMapping) {
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(1);
  BandOf(1, 0)->get_Css()->set_CssStyle(CString(u"background-color: #FF0000"));
  BandOf(1, 1)->get_Css()->set_CssStyle(CString(u"background-color: #00FF00"));
  QImage image(800, 60, QImage::Format_ARGB32);
  image.fill(White);
  {
    QPainter painter(&image);
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    timebar->PrintTo(*graphics, CRectangle::Create(0, 0, 800, 60));
  }
  EXPECT_EQ(image.pixel(1, 29), Red);
  EXPECT_EQ(image.pixel(1, 30), Green);
  EXPECT_EQ(image.pixel(1, 59), Green);
  for (int32_t x : {29, 59, 89}) EXPECT_EQ(image.pixel(x, 45), Black) << x;
  EXPECT_EQ(image.pixel(149, 10), Black);
  EXPECT_EQ(timebar->height(), 40);
}

TEST_F(TimebarPaintTest, TheProgramsSheetGivesLightCellsWithThinRightAndBottomBorders) {
  Sheet.set_CssString(ApplicationStyleSheetText());
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(1);
  const QImage image = Paint(*timebar);
  constexpr QRgb Line = 0xFFB4B9C3u;
  constexpr QRgb Light = 0xFFF4F5F7u;
  EXPECT_EQ(image.pixel(29, 25), Line);
  EXPECT_EQ(image.pixel(5, 39), Line);
  EXPECT_EQ(image.pixel(149, 5), Line);
  EXPECT_EQ(image.pixel(5, 19), Line);
  EXPECT_EQ(image.pixel(1, 21), Light);
  EXPECT_EQ(image.pixel(28, 1), Light);
}

TEST_F(TimebarPaintTest, AShownTimeScalePaintsThroughItsSurface) {
  Configuration.set_Scales(MainWindowScales());
  auto timebar = Styled(1);
  timebar->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(timebar.get()));
  const QImage image = timebar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(image.pixel(29, 30), Black);
  EXPECT_EQ(image.pixel(149, 10), Black);
}

}  // namespace
}  // namespace zelqo
