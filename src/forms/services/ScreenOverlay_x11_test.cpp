// Reversible frames and lines on a real X server (Xvfb): over no window of the program they
// show on the screen itself, and drawing them again gives the screen back; over the
// program's own window the screen is left to the window's overlay.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "forms/services/ControlPaint.h"
#include "forms/services/ScreenOverlay.h"

namespace zelqo {
namespace {

// The screen's pixel at (x, y), as the root window shows it with the windows above it.
uint32_t ScreenPixel(int16_t x, int16_t y) {
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
      xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, x, y, 1, 1, ~0u), nullptr),
      &std::free);
  if (!reply || xcb_get_image_data_length(reply.get()) < 4) return 0xDEADBEEF;
  uint32_t pixel = 0;
  std::memcpy(&pixel, xcb_get_image_data(reply.get()), 4);
  return pixel & 0xFFFFFF;
}

const CColor Blue = CColor::FromArgb(0xFF0000FFu);

TEST(ReversibleItemsX11, AFrameOverNoWindowOfTheProgramShowsAndTheSecondDrawTakesItAway) {
  const CRectangle frame = CRectangle::Create(150, 150, 40, 30);
  // The top-left corner and a point on the bottom edge; the inside stays as it was.
  const int16_t points[][2] = {{150, 150}, {170, 179}};
  uint32_t before[2];
  for (int i = 0; i < 2; ++i) before[i] = ScreenPixel(points[i][0], points[i][1]);
  const uint32_t inside = ScreenPixel(170, 165);
  ControlPaint::DrawReversibleFrame(frame, Blue, FrameStyle::Thick);
  for (int i = 0; i < 2; ++i) EXPECT_NE(ScreenPixel(points[i][0], points[i][1]), before[i]) << i;
  EXPECT_EQ(ScreenPixel(170, 165), inside);
  ControlPaint::DrawReversibleFrame(frame, Blue, FrameStyle::Thick);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ScreenPixel(points[i][0], points[i][1]), before[i]) << i;
  EXPECT_EQ(ScreenOverlay::ItemCount(), 0);
}

TEST(ReversibleItemsX11, ALineShowsAndTheSecondDrawTakesItAway) {
  const uint32_t before = ScreenPixel(300, 220);
  ControlPaint::DrawReversibleLine(CPoint(300, 200), CPoint(300, 240), Blue);
  EXPECT_NE(ScreenPixel(300, 220), before);
  ControlPaint::DrawReversibleLine(CPoint(300, 200), CPoint(300, 240), Blue);
  EXPECT_EQ(ScreenPixel(300, 220), before);
}

TEST(ReversibleItemsX11, OverTheProgramsOwnWindowTheScreenIsLeftToItsOverlay) {
  QWidget window;
  window.setGeometry(400, 100, 100, 100);
  window.show();
  QApplication::processEvents();
  const QRect shown = window.frameGeometry();
  const int16_t x = static_cast<int16_t>(shown.x() + 10), y = static_cast<int16_t>(shown.y() + 10);
  const uint32_t before = ScreenPixel(x, y);
  // A frame whose corner lies on the window: the root drawing leaves that corner out.
  ControlPaint::DrawReversibleFrame(CRectangle::Create(x, y, 200, 50), Blue, FrameStyle::Thick);
  EXPECT_EQ(ScreenPixel(x, y), before);
  EXPECT_EQ(ScreenOverlay::ItemCount(), 1);
  ControlPaint::DrawReversibleFrame(CRectangle::Create(x, y, 200, 50), Blue, FrameStyle::Thick);
  EXPECT_EQ(ScreenOverlay::ItemCount(), 0);
}

}  // namespace
}  // namespace zelqo
