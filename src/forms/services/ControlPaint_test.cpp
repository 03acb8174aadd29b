#include "forms/services/ControlPaint.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "drawing/CGraphics.h"
#include "forms/ControlTypes.h"
#include "forms/services/Cursors.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ScreenOverlay.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {
namespace {

TEST(ControlPaint, AReversibleFrameDrawnTwiceLeavesTheWindowAsItWas) {
  QWidget window;
  window.resize(120, 80);
  window.setAutoFillBackground(true);
  window.setPalette(QPalette(Qt::white));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage before = window.grab().toImage();
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  const CRectangle frame = CRectangle::Create(origin.x() + 10, origin.y() + 10, 50, 30);
  const CColor blue = CColor::FromArgb(0xFF0000FFu);

  ControlPaint::DrawReversibleFrame(frame, blue, FrameStyle::Thick);
  const QImage shown = window.grab().toImage();
  EXPECT_NE(shown.pixelColor(10, 20), before.pixelColor(10, 20));  // the frame's left side
  EXPECT_NE(shown.pixelColor(30, 10), before.pixelColor(30, 10));  // its top
  EXPECT_EQ(shown.pixelColor(30, 25), before.pixelColor(30, 25));  // inside stays
  EXPECT_EQ(shown.pixelColor(100, 70), before.pixelColor(100, 70));

  ControlPaint::DrawReversibleFrame(frame, blue, FrameStyle::Thick);
  EXPECT_EQ(window.grab().toImage(), before);
  EXPECT_EQ(ScreenOverlay::ItemCount(), 0);
}

TEST(ControlPaint, AReversibleLineTogglesToo) {
  QWidget window;
  window.resize(60, 40);
  window.setAutoFillBackground(true);
  window.setPalette(QPalette(Qt::white));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage before = window.grab().toImage();
  const QPoint o = window.mapToGlobal(QPoint(0, 0));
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
  for (const Case& c : cases) EXPECT_EQ(ControlPaint::GetColorRop(c.color, 10, 7), c.expected);
}

TEST(ControlPaint, TheCheckBoxShowsItsState) {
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
  Ref<CBitmap> withAlpha = MakeRef<CBitmap>(4, 4, CPixelFormat::Format32bppARGB);
  Ref<CBitmap> opaque = MakeRef<CBitmap>(4, 4, CPixelFormat::Format32bppRGB);
  EXPECT_TRUE(ControlPaint::IsImageTransparent(withAlpha.get()));
  EXPECT_FALSE(ControlPaint::IsImageTransparent(opaque.get()));
  EXPECT_FALSE(ControlPaint::IsImageTransparent(nullptr));
}

TEST(SystemInformation, AnswersTheStylesScrollBarExtentAndNoHighContrast) {
  EXPECT_GT(SystemInformation::VerticalScrollBarWidth(), 0);
  EXPECT_EQ(SystemInformation::HorizontalScrollBarWidth(), SystemInformation::VerticalScrollBarWidth());
  EXPECT_FALSE(SystemInformation::HighContrast());
  EXPECT_FALSE(DisplayInformation::HighContrast());
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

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
