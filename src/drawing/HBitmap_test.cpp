#include "drawing/HBitmap.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(GetHBitmap, DrawsTheBitmapOverTheBackground) {
  CBitmap bitmap(2, 1, CPixelFormat::Format32bppARGB);
  bitmap.MutablePixels().Pixels = {0xFFFF0000u, 0x00000000u};  // opaque red, fully transparent
  const QImage overTransparent = GetHBitmap(bitmap);
  EXPECT_EQ(overTransparent.size(), QSize(2, 1));
  EXPECT_EQ(overTransparent.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(overTransparent.pixel(1, 0)), 0);
  const QImage overWhite = GetHBitmap(bitmap, CColor::White());
  EXPECT_EQ(overWhite.pixel(1, 0), 0xFFFFFFFFu);
  // The image is the caller's copy: the bitmap may change afterwards.
  bitmap.MutablePixels().Pixels[0] = 0xFF0000FFu;
  EXPECT_EQ(overWhite.pixel(0, 0), 0xFFFF0000u);
}

}  // namespace
}  // namespace zelqo
