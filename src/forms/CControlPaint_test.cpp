/*
 * Paints small controls that are never shown and checks pixels, handler counts and clip
 * rectangles. Painting starts in one of two ways: Grab lets Qt render the whole widget into an
 * image, while PaintCounter::Paint sends WM_PAINT with a painter that the test owns. Where
 * painting goes ahead, it reaches the PaintCounter overrides, which count the call and draw a blue
 * square at the origin. The fixture's green back colour then tells an untouched background from
 * the square, from the red error cross and from red background images. Several tests run the same
 * check with double buffering off and on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <stdexcept>

#include "drawing/BufferedGraphics.h"
#include "drawing/CGraphics.h"
#include "forms/CControl.h"
#include "forms/testing/ReportedErrors.h"
#include "forms/testing/StubDesktop.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {
namespace {

// QRgb is laid out as 0xAARRGGBB. The leading FF counts in the comparisons, because pixel()
// returns the alpha as well and a half transparent red would not equal kRed.
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlue = 0xFF0000FFu;

// A control that counts its paint handlers and can raise in OnPaint.
class PaintCounter : public CControl {
 public:
  using CControl::CControl;
  using CControl::SetStyle;
  int Backgrounds = 0;
  int Paints = 0;
  bool RaiseInPaint = false;
  bool MoveTheWorldInBackground = false;
  std::vector<CRectangle> Clips;

  // The message carries bare addresses, so the painter and the rectangle must stay alive until
  // SendMessage returns. A null rect arrives as 0 and stands for the whole client area.
  int64_t Paint(QPainter& painter, const QRect* rect) {
    return SendMessage(WM_PAINT, reinterpret_cast<uintptr_t>(&painter), reinterpret_cast<intptr_t>(rect));
  }

 protected:
  void OnPaintBackground(PaintEventArgs* e) override {
    ++Backgrounds;
    // The back colour is filled before the transform changes, so the shift can affect nothing but
    // what is drawn after this layer.
    CControl::OnPaintBackground(e);
    // A layer's changes to the graphics must not reach the next layer.
    if (MoveTheWorldInBackground) e->Graphics()->SetTransform(Matrix(1, 0, 0, 1, 20, 20));
  }
  void OnPaint(PaintEventArgs* e) override {
    // Counted before the raise, so a failing paint still leaves its count and its clip rectangle
    // behind.
    ++Paints;
    Clips.push_back(e->ClipRectangle());
    if (RaiseInPaint) throw std::runtime_error("paint failed");
    SolidBrush blue(CColor::Blue());
    e->Graphics()->FillRectangle(blue, CRectangle::Create(0, 0, 5, 5));
  }
};

// The conversion gives pixel() one fixed, non-premultiplied format to read, whatever format the
// grabbed pixmap had.
QImage Grab(CControl& control) { return control.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

class ControlPainting : public ::testing::Test {
 protected:
  ControlPainting() {
    Control_.resize(40, 30);
    // A hidden control lays out its client area when it gets the resize event it has pending.
    QResizeEvent resized(QSize(40, 30), QSize());
    QApplication::sendEvent(&Control_, &resized);
    Control_.set_BackColor(CColor::FromArgb(0xFF00FF00u));
  }
  PaintCounter Control_;
};

TEST_F(ControlPainting, AnOnPaintThatRaisesIsReportedOnceAndThenTheErrorCrossShows) {
  testing::ReportedErrors reported;
  Control_.RaiseInPaint = true;
  (void)Grab(Control_);
  EXPECT_EQ(reported.Count(), 1);
  EXPECT_EQ(Control_.Paints, 1);
  // RaiseInPaint is still true here, so a second call of OnPaint would push both counts to 2.
  const QImage image = Grab(Control_);
  EXPECT_EQ(reported.Count(), 1);
  EXPECT_EQ(Control_.Paints, 1);  // not called again
  // The frame along every edge.
  EXPECT_EQ(image.pixel(0, 15), kRed);
  EXPECT_EQ(image.pixel(39, 15), kRed);
  EXPECT_EQ(image.pixel(20, 0), kRed);
  EXPECT_EQ(image.pixel(20, 29), kRed);
  // The diagonals meet in the centre; away from them the inside is white.
  EXPECT_EQ(image.pixel(20, 15), kRed);
  // At x = 20 both diagonals of the 40 by 30 area pass near y = 15, 11 pixels away. At x = 4 they
  // pass near y = 3 and y = 27, which leaves (4, 20) clear as well.
  EXPECT_EQ(image.pixel(20, 4), kWhite);
  EXPECT_EQ(image.pixel(4, 20), kWhite);
}

TEST_F(ControlPainting, TheErrorCrossShowsAlsoWhenDoubleBuffered) {
  testing::ReportedErrors reported;
  Control_.set_DoubleBuffered(true);
  Control_.RaiseInPaint = true;
  (void)Grab(Control_);
  const QImage image = Grab(Control_);
  EXPECT_EQ(reported.Count(), 1);
  EXPECT_EQ(image.pixel(20, 15), kRed);
  EXPECT_EQ(image.pixel(20, 4), kWhite);
}

TEST_F(ControlPainting, BothLayersPaintThroughTheBackColourAndOnPaint) {
  for (bool doubleBuffered : {false, true}) {
    SCOPED_TRACE(doubleBuffered);
    Control_.set_DoubleBuffered(doubleBuffered);
    const QImage image = Grab(Control_);
    EXPECT_EQ(image.pixel(20, 20), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(2, 2), kBlue);
    EXPECT_EQ(Control_.Clips.back(), CRectangle::Create(0, 0, 40, 30));
  }
  // One background per pass. The counters are not reset between the two modes, so 2 means that
  // buffering did not run the layer an extra time.
  EXPECT_EQ(Control_.Backgrounds, 2);
}

TEST_F(ControlPainting, WithTheOpaqueStyleTheBackgroundLayerIsSkipped) {
  Control_.SetStyle(ControlStyles_Opaque, true);
  for (bool doubleBuffered : {false, true}) {
    Control_.set_DoubleBuffered(doubleBuffered);
    (void)Grab(Control_);
  }
  EXPECT_EQ(Control_.Backgrounds, 0);
  EXPECT_EQ(Control_.Paints, 2);
}

TEST_F(ControlPainting, TheBackgroundLayersGraphicsChangesDoNotReachTheForeground) {
  Control_.set_DoubleBuffered(true);
  Control_.MoveTheWorldInBackground = true;
  const QImage image = Grab(Control_);
  // A leaked shift of (20, 20) would move the square to 20..24 on both axes. Then (2, 2) would be
  // green and (22, 22) blue, the reverse of what is checked.
  EXPECT_EQ(image.pixel(2, 2), kBlue);
  EXPECT_EQ(image.pixel(22, 22), 0xFF00FF00u);
}

TEST_F(ControlPainting, ADoubleBufferedPaintOfAnEmptyRectangleCallsNoHandler) {
  Control_.set_DoubleBuffered(true);
  QImage target(40, 30, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&target);
  // A zero width alone makes a QRect empty, although the height is 30. The image is left unfilled
  // because no pixel of it is read.
  const QRect empty(0, 0, 0, 30);
  Control_.Paint(painter, &empty);
  EXPECT_EQ(Control_.Backgrounds + Control_.Paints, 0);
}

TEST_F(ControlPainting, APainterHandedInPaintsOnlyTheForegroundOverTheClientArea) {
  QImage target(40, 30, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::white);
  {
    // The inner scope destroys the painter, which ends painting on the image before its pixels are
    // read.
    QPainter painter(&target);
    Control_.Paint(painter, nullptr);
  }
  EXPECT_EQ(Control_.Backgrounds, 0);
  EXPECT_EQ(Control_.Clips, std::vector<CRectangle>{CRectangle::Create(0, 0, 40, 30)});
  EXPECT_EQ(target.pixel(2, 2), kBlue);
  EXPECT_EQ(target.pixel(20, 20), kWhite);
}

TEST_F(ControlPainting, ABufferedPaintWithAHandedInPainterIsClippedToTheClientArea) {
  Control_.set_DoubleBuffered(true);
  QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::white);
  {
    QPainter painter(&target);
    Control_.Paint(painter, nullptr);
  }
  // Green here shows that the buffered path paints the background too. Without buffering, the same
  // call leaves this pixel white.
  EXPECT_EQ(target.pixel(20, 20), 0xFF00FF00u);
  EXPECT_EQ(target.pixel(45, 45), kWhite);
}

// A bitmap of one colour.
Ref<CBitmap> Filled(int32_t width, int32_t height, uint32_t argb) {
  auto bitmap = MakeRef<CBitmap>(width, height, CPixelFormat::Format32bppARGB);
  std::fill(bitmap->MutablePixels().Pixels.begin(), bitmap->MutablePixels().Pixels.end(), argb);
  return bitmap;
}

class ChangeCounter {
 public:
  void Changed(TObject*, EventArgs*) { ++Count; }
  int Count = 0;
};

TEST_F(ControlPainting, SettingTheSameBackgroundImageAgainRaisesNoChange) {
  ChangeCounter counter;
  Control_.set_BackgroundImageChanged(EventHandlerProc::Of<&ChangeCounter::Changed>(&counter));
  Ref<CImage> image = Filled(4, 4, kRed);
  Control_.set_BackgroundImage(image);
  Control_.set_BackgroundImage(image);
  EXPECT_EQ(counter.Count, 1);
  // Clearing the image counts as a change of its own, which takes the count from 1 to 2.
  Control_.set_BackgroundImage(nullptr);
  EXPECT_EQ(counter.Count, 2);
}

TEST_F(ControlPainting, CenterStretchAndZoomLayoutsRedrawOnResizeAndBufferAnImageWithAlpha) {
  for (ImageLayout layout : {ImageLayout::Center, ImageLayout::Stretch, ImageLayout::Zoom}) {
    // Each layout gets a fresh control, so styles switched on by one layout cannot make the next
    // one pass.
    PaintCounter control;
    control.set_BackgroundImage(Filled(4, 4, kRed));  // 32-bit ARGB: has alpha
    control.set_BackgroundImageLayout(layout);
    EXPECT_TRUE(control.GetStyle(ControlStyles_ResizeRedraw));
    EXPECT_TRUE(control.get_DoubleBuffered());
  }
  PaintCounter opaque;
  // This format has no alpha channel, so the stretched image still asks for a redraw on resize but
  // does not turn buffering on.
  opaque.set_BackgroundImage(MakeRef<CBitmap>(4, 4, CPixelFormat::Format32bppRGB));
  opaque.set_BackgroundImageLayout(ImageLayout::Stretch);
  EXPECT_TRUE(opaque.GetStyle(ControlStyles_ResizeRedraw));
  EXPECT_FALSE(opaque.get_DoubleBuffered());
  PaintCounter tiled;
  tiled.set_BackgroundImageLayout(ImageLayout::Tile);
  EXPECT_FALSE(tiled.GetStyle(ControlStyles_ResizeRedraw));
}

TEST_F(ControlPainting, TheBackgroundImageIsPaintedByItsLayout) {
  Control_.set_BackgroundImage(Filled(10, 10, kRed));
  Control_.set_BackgroundImageLayout(ImageLayout::Center);
  QImage image = Grab(Control_);
  // Centred means (40 - 10) / 2 = 15 and (30 - 10) / 2 = 10, so the image covers x 15..24 and y
  // 10..19, and (30, 25) lies outside it.
  EXPECT_EQ(image.pixel(20, 15), kRed);      // (15, 10, 10, 10)
  EXPECT_EQ(image.pixel(30, 25), 0xFF00FF00u);  // back colour around it
  Control_.set_BackgroundImageLayout(ImageLayout::Stretch);
  image = Grab(Control_);
  EXPECT_EQ(image.pixel(30, 25), kRed);
  Control_.set_BackgroundImageLayout(ImageLayout::Tile);
  image = Grab(Control_);
  // The last pixel of the client area falls in the fourth column (30..39) and third row (20..29)
  // of tiles.
  EXPECT_EQ(image.pixel(39, 29), kRed);
}

TEST_F(ControlPainting, InHighContrastABackgroundImageGivesWayToTheBackColour) {
  Control_.set_BackgroundImage(Filled(10, 10, kRed));
  Control_.set_BackgroundImageLayout(ImageLayout::Stretch);
  const struct {
    std::optional<uint32_t> portal;
    QRgb shown;
  } cases[] = {{1u, 0xFF00FF00u}, {0u, kRed}};
  for (const auto& c : cases) {
    // The stub desktop lives for one pass and is destroyed before the next setting is put in
    // place.
    testing::ScopedStubDesktop desktop(c.portal, {});
    EXPECT_EQ(Grab(Control_).pixel(20, 15), c.shown) << (c.portal == 1u ? "high contrast" : "normal");
  }
}

TEST(ControlBufferContext, IsTheProcessWideContext) {
  EXPECT_EQ(CControl::BufferContext(), BufferedGraphicsManager::Current());
}

}  // namespace
}  // namespace zelqo
