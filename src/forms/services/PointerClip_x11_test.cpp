// The pointer's confinement on a real X server (Xvfb, run by CTest through xvfb-run): a clip
// keeps a warped pointer inside its rectangle, the empty rectangle lets it go anywhere again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "forms/services/Cursors.h"
#include "forms/services/PointerClip.h"

namespace zelqo {
namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Warps the pointer to (x, y) of the screen and answers where the server then has it.
QPoint WarpTo(int16_t x, int16_t y) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, x, y);
  std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
      xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr), &std::free);
  return reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
}

TEST(PointerClipX11, AClipKeepsTheWarpedPointerInsideAndTheEmptyRectangleLetsItOut) {
  ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_qs);
  Ref<Cursor> cursor = Cursors::Default();
  const CRectangle clip = CRectangle::Create(10, 10, 50, 50);
  cursor->set_Clip(clip);
  EXPECT_EQ(cursor->get_Clip(), clip);
  for (const QPoint to : {QPoint(200, 200), QPoint(0, 0), QPoint(30, 300)}) {
    const QPoint at = WarpTo(static_cast<int16_t>(to.x()), static_cast<int16_t>(to.y()));
    EXPECT_TRUE(QRect(10, 10, 50, 50).contains(at)) << to.x() << "," << to.y() << " -> " << at.x() << "," << at.y();
  }
  cursor->set_Clip(CRectangle::Empty());
  EXPECT_TRUE(cursor->get_Clip().IsEmpty());
  EXPECT_EQ(WarpTo(200, 200), QPoint(200, 200));
}

TEST(PointerClipX11, ANewClipReplacesTheOldOne) {
  PointerClip::Set(CRectangle::Create(10, 10, 50, 50));
  PointerClip::Set(CRectangle::Create(100, 100, 20, 20));
  const QPoint at = WarpTo(0, 0);
  EXPECT_TRUE(QRect(100, 100, 20, 20).contains(at)) << at.x() << "," << at.y();
  PointerClip::Set(CRectangle::Empty());
}

}  // namespace
}  // namespace zelqo

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
