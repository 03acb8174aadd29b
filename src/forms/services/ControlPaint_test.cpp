/*
 * Checks the screen marks, check box, background placement and display metrics by rendering into
 * images and comparing pixels, or by comparing computed rectangles. The tests of reversible marks
 * need a shown window, because the marks live in screen coordinates; the others paint into a
 * QImage or need no surface. The last test stands apart and compares the type names that several
 * utility classes answer.
 */
#include "forms/services/ControlPaint.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "drawing/CGraphics.h"
#include "forms/ControlTypes.h"
#include "forms/services/Cursors.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ScreenOverlay.h"
#include "forms/testing/StubDesktop.h"
#include "forms/testing/WhiteWindow.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

TEST(ControlPaint, AReversibleFrameDrawnTwiceLeavesTheWindowAsItWas) {
  const auto shown = testing::ShownWhiteWindow(120, 80);
  ASSERT_TRUE(shown);
  QWidget& window = *shown;
  // The reference for both steps: after the first call some pixels must differ from it, after the
  // second none may.
  const QImage before = window.grab().toImage();
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  // The frame is given in screen coordinates while grabbed pixels count from the window's corner,
  // so the origin is added here. In the window it starts at (10, 10) and is 50 x 30.
  const CRectangle frame = CRectangle::Create(origin.x() + 10, origin.y() + 10, 50, 30);
  const CColor blue = CColor::FromArgb(0xFF0000FFu);

  ControlPaint::DrawReversibleFrame(frame, blue, FrameStyle::Thick);
  const QImage drawn = window.grab().toImage();
  EXPECT_NE(drawn.pixelColor(10, 20), before.pixelColor(10, 20));  // the frame's left side
  EXPECT_NE(drawn.pixelColor(30, 10), before.pixelColor(30, 10));  // its top
  EXPECT_EQ(drawn.pixelColor(30, 25), before.pixelColor(30, 25));  // inside stays
  // Well outside the frame, whose right side is near x = 60.
  EXPECT_EQ(drawn.pixelColor(100, 70), before.pixelColor(100, 70));

  ControlPaint::DrawReversibleFrame(frame, blue, FrameStyle::Thick);
  EXPECT_EQ(window.grab().toImage(), before);
  // Equal pixels alone could hide a leftover item, so the overlay must also be empty.
  EXPECT_EQ(ScreenOverlay::ItemCount(), 0);
}

TEST(ControlPaint, AReversibleLineTogglesToo) {
  const auto shown = testing::ShownWhiteWindow(60, 40);
  ASSERT_TRUE(shown);
  QWidget& window = *shown;
  const QImage before = window.grab().toImage();
  const QPoint o = window.mapToGlobal(QPoint(0, 0));
  // A horizontal line from x = 5 to x = 50 at y = 20, so the pixel checked at (20, 20) lies on it.
  // Black is a dark colour and selects the not-xor operation, which is visible on white.
  ControlPaint::DrawReversibleLine(CPoint{o.x() + 5, o.y() + 20}, CPoint{o.x() + 50, o.y() + 20},
                                   CColor::FromArgb(0xFF000000u));
  EXPECT_NE(window.grab().toImage().pixelColor(20, 20), before.pixelColor(20, 20));
  ControlPaint::DrawReversibleLine(CPoint{o.x() + 5, o.y() + 20}, CPoint{o.x() + 50, o.y() + 20},
                                   CColor::FromArgb(0xFF000000u));
  EXPECT_EQ(window.grab().toImage(), before);
}

TEST(ControlPaint, GetColorRopPicksByBrightness) {
  struct Case {
    CColor color;
    int expected;
  } cases[] = {
      {CColor::FromArgb(0xFFFFFFFFu), 7},   // white: light
      {CColor::FromArgb(0xFF000000u), 10},  // black: dark
      {CColor::FromRgb(255, 0, 0), 7},      // brightness exactly 0.5
      {CColor::FromRgb(100, 100, 100), 10},
  };
  // The operations are passed as 10 for dark and 7 for light, so the expected number tells which
  // side of 0.5 the colour fell on.
  for (const Case& c : cases) EXPECT_EQ(ControlPaint::GetColorRop(c.color, 10, 7), c.expected);
}

TEST(ControlPaint, TheCheckBoxShowsItsState) {
  // Each call starts from a fresh white image with the same rectangle, so two results can differ
  // through the state alone.
  auto render = [](uint32_t state) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    ControlPaint::DrawCheckBox(*graphics, CRectangle::Create(2, 2, 16, 16), state);
    return image;
  };
  const QImage unchecked = render(0);
  EXPECT_NE(unchecked, render(DFCS_CHECKED));
  EXPECT_NE(unchecked, QImage(20, 20, QImage::Format_ARGB32));
}

TEST(ControlPaint, OnlyAnImageWithTheAlphaFlagIsTransparent) {
  // Both bitmaps have the same size and differ in their pixel format, which decides the flag.
  Ref<CBitmap> withAlpha = MakeRef<CBitmap>(4, 4, CPixelFormat::Format32bppARGB);
  Ref<CBitmap> opaque = MakeRef<CBitmap>(4, 4, CPixelFormat::Format32bppRGB);
  EXPECT_TRUE(ControlPaint::IsImageTransparent(withAlpha.get()));
  EXPECT_FALSE(ControlPaint::IsImageTransparent(opaque.get()));
  EXPECT_FALSE(ControlPaint::IsImageTransparent(nullptr));
}

// Two rows traced: a 100 x 100 image zoomed into 50 x 80 has ratios 0.5 and 0.8, so it becomes 50
// x 50 with y = (80 - 50) / 2 = 15. A 50 x 20 image centred in bounds of 20 x 10 is larger on both
// axes, so it keeps the origin (10, 10) and its own size.
TEST(ControlPaint, TheBackgroundImageRectangleFollowsTheLayout) {
  const struct {
    ImageLayout Layout;
    CRectangle Bounds;
    CSize Image;
    CRectangle Expected;
  } cases[] = {
      {ImageLayout::Zoom, CRectangle::Create(0, 0, 250, 100), CSize::Create(100, 100), CRectangle::Create(75, 0, 100, 100)},
      {ImageLayout::Zoom, CRectangle::Create(0, 0, 50, 80), CSize::Create(100, 100), CRectangle::Create(0, 15, 50, 50)},
      // Centred offsets count from 0, not from the bounds' origin.
      {ImageLayout::Center, CRectangle::Create(10, 10, 200, 100), CSize::Create(50, 20), CRectangle::Create(75, 40, 50, 20)},
      {ImageLayout::Center, CRectangle::Create(10, 10, 20, 10), CSize::Create(50, 20), CRectangle::Create(10, 10, 50, 20)},
      {ImageLayout::Stretch, CRectangle::Create(10, 10, 200, 100), CSize::Create(50, 20), CRectangle::Create(10, 10, 200, 100)},
      {ImageLayout::None, CRectangle::Create(10, 10, 200, 100), CSize::Create(50, 20), CRectangle::Create(10, 10, 50, 20)},
      {ImageLayout::Tile, CRectangle::Create(10, 10, 200, 100), CSize::Create(50, 20), CRectangle::Create(10, 10, 200, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Layout));
    // The calculation reads just the size, so the bitmap's content does not matter.
    CBitmap image(c.Image.Width(), c.Image.Height());
    EXPECT_EQ(ControlPaint::CalculateBackgroundImageRectangle(c.Bounds, &image, c.Layout), c.Expected);
  }
  // Without an image the layout has no say and the bounds come back as given.
  EXPECT_EQ(ControlPaint::CalculateBackgroundImageRectangle(CRectangle::Create(1, 2, 3, 4), nullptr, ImageLayout::None),
            CRectangle::Create(1, 2, 3, 4));
}

TEST(ControlPaint, DrawBackgroundImageWithoutAGraphicsNamesIt) {
  CBitmap image(4, 4);
  try {
    // An image is passed, so a missing image cannot be what ends the call early.
    ControlPaint::DrawBackgroundImage(nullptr, &image, RightToLeft::No, CPoint(), CRectangle::Create(0, 0, 4, 4),
                                      CRectangle::Create(0, 0, 4, 4), ImageLayout::None, CColor::White());
    // Reached when the call returns normally, which would mean the missing graphics went
    // unnoticed.
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "g");
  }
}

TEST(ControlPaint, AnImageOfLayoutNoneRightToLeftSitsAtTheRightOfTheClip) {
  QImage target(20, 10, QImage::Format_ARGB32);
  target.fill(Qt::white);
  CBitmap image(4, 4, CPixelFormat::Format32bppRGB);  // opaque black
  {
    // The inner block ends the painting before the target's pixels are read.
    QPainter painter(&target);
    auto g = CGraphics::FromHdc(&painter);
    // The image is moved right by the clip's width less its own, 20 - 4 = 16. It covers x 16 to 19
    // and y 0 to 3, so (15, 0) is the first pixel to its left and shows the white back colour.
    ControlPaint::DrawBackgroundImage(g.get(), &image, RightToLeft::Yes, CPoint(), CRectangle::Create(0, 0, 20, 10),
                                      CRectangle::Create(0, 0, 20, 10), ImageLayout::None, CColor::White());
  }
  EXPECT_EQ(target.pixel(19, 0), 0xFF000000u);
  EXPECT_EQ(target.pixel(16, 3), 0xFF000000u);
  EXPECT_EQ(target.pixel(15, 0), 0xFFFFFFFFu);
  EXPECT_EQ(target.pixel(0, 0), 0xFFFFFFFFu);
}

TEST(SystemInformation, AnswersTheStylesScrollBarExtentAndNoHighContrast) {
  // A desktop without a portal and with plain themes.
  testing::ScopedStubDesktop desktop(std::nullopt, {u"Adwaita"_qs});
  // The exact extent depends on the style in use, so the test asks just for a positive one.
  EXPECT_GT(SystemInformation::VerticalScrollBarWidth(), 0);
  EXPECT_EQ(SystemInformation::HorizontalScrollBarWidth(), SystemInformation::VerticalScrollBarWidth());
  EXPECT_FALSE(SystemInformation::HighContrast());
  // This answer is kept between calls, so it is asked while the stub desktop is the source.
  EXPECT_FALSE(DisplayInformation::HighContrast());
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

// The expected names are the bare class names, without the namespace. GetType is static, so no
// object is made.
TEST(UtilityClasses, AnswerTheTypeOfTheirClass) {
  EXPECT_EQ(ControlPaint::GetType().Name().View(), u"ControlPaint");
  EXPECT_EQ(SystemInformation::GetType().Name().View(), u"SystemInformation");
  EXPECT_EQ(DisplayInformation::GetType().Name().View(), u"DisplayInformation");
  EXPECT_EQ(Cursors::GetType().Name().View(), u"Cursors");
  EXPECT_EQ(MessageBox::GetType().Name().View(), u"MessageBox");
  EXPECT_EQ(CreateParams::GetType().Name().View(), u"CreateParams");
  EXPECT_EQ(NativeWindow::GetType().Name().View(), u"NativeWindow");
}

}  // namespace
}  // namespace zelqo
