/*
 * Checks an off-screen pixel surface from its state without a bitmap, through resizing and
 * scrolling, to copies, blends and clips. Results are read as ARGB words from the surface's own
 * bitmap, so an expected 0xFF030200 means opaque with red 3, green 2 and blue 0. Two kinds of
 * content are used: a gradient that stores each pixel's position as its colour shows which source
 * pixel landed where, and plain blue on white shows where a painted area ends.
 */
#include "drawing/TBufferedSurface.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/system/Exception.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing_exceptions::MessageOf;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF0000FFu;

// The surface must have been resized first: until then GdiPlusBitmap() is null, as the first test
// expects.
uint32_t PixelAt(const TBufferedSurface& s, int x, int y) { return static_cast<uint32_t>(s.GdiPlusBitmap()->GetPixel(x, y).ToArgb()); }

// Each pixel gets a colour of its own position: (x, y, 0).
void PaintGradient(TBufferedSurface& s) {
  // Writes the words directly, at index y * Width + x, so rows must follow each other without
  // padding. Pixel (3, 2) becomes 0xFF030200. Sizes must stay at 256 or below, or a coordinate
  // would run into the neighbouring colour byte.
  auto& pixels = s.GdiPlusBitmap()->MutablePixels();
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) pixels.Pixels[static_cast<size_t>(y * s.Width() + x)] = 0xFF000000u | x << 16 | y << 8;
}

TEST(TBufferedSurface, EveryClearAndCopyIsANoOpBeforeTheFirstResize) {
  TBufferedSurface empty, other;
  other.Resize(4, 4);
  QImage target(4, 4, QImage::Format_RGB32);
  target.fill(Qt::black);
  QPainter painter(&target);
  empty.SetClip(0, 0, 2, 2);
  empty.ResetClip();
  empty.Clear();
  empty.ClearWithColor(CColor::Red());
  empty.ClearRect(CRectangle::Create(0, 0, 2, 2));
  empty.ClearRectWithColor(CRectangle::Create(0, 0, 2, 2), CColor::Red());
  // Copies are tried both ways round: here the target has no bitmap, further down the source has
  // none.
  empty.BitBlt(0, 0, 2, 2, &other, 0, 0);
  empty.AlphaBitBlt(0, 0, 2, 2, &other, 0, 0, 0.5f);
  empty.BitBltToDC(&painter, 0, 0, 4, 4, 0, 0);
  empty.AlphaBitBltToDC(&painter, 0, 0, 4, 4, 0, 0, 1.0f);
  other.BitBlt(0, 0, 2, 2, &empty, 0, 0);
  other.AlphaBitBlt(0, 0, 2, 2, &empty, 0, 0, 1.0f);
  painter.end();
  EXPECT_EQ(empty.GdiPlusBitmap(), nullptr);
  // The image was filled black and must still be black; the sized surface keeps the white its
  // resize gave it.
  EXPECT_EQ(target.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(other, 0, 0), kWhite);
}

TEST(TBufferedSurface, ResizeKeepsTheOldImageAtTheTopLeftAndWhiteElsewhere) {
  TBufferedSurface s;
  s.Resize(10, 10);
  EXPECT_EQ(PixelAt(s, 9, 9), kWhite);
  EXPECT_EQ(s.GdiPlusBitmap()->PixelFormat(), CPixelFormat::Format32bppRGB);
  s.ClearRectWithColor(CRectangle::Create(0, 0, 10, 10), CColor::Blue());
  // Comparing the pointers shows that a resize to the same size keeps the bitmap object instead of
  // making an equal one.
  CBitmap* before = s.GdiPlusBitmap();
  s.Resize(10, 10);
  EXPECT_EQ(s.GdiPlusBitmap(), before);
  s.SetUpdated(true);
  s.Resize(20, 20);
  EXPECT_TRUE(s.Updated());
  EXPECT_EQ(s.Width(), 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(PixelAt(s, x, y), x < 10 && y < 10 ? kBlue : kWhite) << x << "," << y;
}

TEST(TBufferedSurface, ResizeToANonPositiveSizeIsAnAssertionFailure) {
  TBufferedSurface s;
  // rfind with position 0 looks for the text at the very start only, so a result of 0 means that
  // the message begins with it.
  EXPECT_EQ(MessageOf([&] { s.Resize(0, 5); }).rfind("Assertion failure", 0), 0u);
  EXPECT_THROW(s.Resize(5, -1), EAssertionFailed);
}

TEST(TBufferedSurface, ScrollByTheWholeWidthOnlyClearsUpdated) {
  TBufferedSurface s;
  s.Resize(12, 8);
  PaintGradient(s);
  CBitmap* before = s.GdiPlusBitmap();
  s.SetUpdated(true);
  // A shift of 12 on a width of 12 would leave no old pixel in view; the bitmap and its contents
  // are expected to stay as they are.
  s.Scroll(12, 0, CRectangle::Empty());
  EXPECT_FALSE(s.Updated());
  EXPECT_EQ(s.GdiPlusBitmap(), before);
  EXPECT_EQ(PixelAt(s, 3, 2), 0xFF030200u);
}

TEST(TBufferedSurface, ScrollMovesEveryPixelAndLeavesTheStripAsTheNewImageStarts) {
  TBufferedSurface s;
  s.Resize(30, 6);
  PaintGradient(s);
  s.Scroll(10, 0, CRectangle::Empty());
  for (int y = 0; y < 6; ++y) {
    // Column 10 now shows what column 0 held, so the expected red is x - 10.
    for (int x = 10; x < 30; ++x) EXPECT_EQ(PixelAt(s, x, y), 0xFF000000u | (x - 10) << 16 | y << 8) << x << "," << y;
    // A new RGB bitmap starts with all bits zero: black, not white.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelAt(s, x, y), 0xFF000000u) << x << "," << y;
  }
  s.Scroll(0, -2, CRectangle::Empty());
  // After the first scroll the gradient's (0, 2) lay at (10, 2); moving up by two rows brings it
  // to (10, 0).
  EXPECT_EQ(PixelAt(s, 10, 0), 0xFF000200u);
  // The surface still paints after a scroll.
  s.ClearRectWithColor(CRectangle::Create(0, 0, 1, 1), CColor::Blue());
  EXPECT_EQ(PixelAt(s, 0, 0), kBlue);
}

TEST(TBufferedSurface, AClippedScrollIsLeftOpen) {
  TBufferedSurface s;
  s.Resize(10, 10);
  EXPECT_EQ(MessageOf([&] { s.Scroll(0, 2, CRectangle::Create(0, 0, 5, 5)); })
                .rfind("This code needs checking first, height of copyRect should be set using Clip.Height", 0),
            0u);
}

TEST(TBufferedSurface, AlphaBitBltOfHalfMixesOpaqueBlueIntoWhite) {
  TBufferedSurface blue, target;
  blue.Resize(4, 4);
  blue.ClearWithColor(CColor::Blue());
  target.Resize(4, 4);
  target.AlphaBitBlt(1, 1, 2, 2, &blue, 0, 0, 0.5f);
  const CColor mixed = target.GdiPlusBitmap()->GetPixel(1, 1);
  // Half blue over white gives 0 * 0.5 + 255 * 0.5 = 127.5 for red and green, so either rounding,
  // 127 or 128, passes. Blue is 255 on both sides.
  EXPECT_NEAR(mixed.GetR(), 127.5, 0.6);
  EXPECT_NEAR(mixed.GetG(), 127.5, 0.6);
  EXPECT_EQ(mixed.GetB(), 255);
  EXPECT_EQ(PixelAt(target, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(target, 3, 3), kWhite);
}

TEST(TBufferedSurface, CopiesGoToSurfacesAndDeviceContextsAndClipsLimitPainting) {
  TBufferedSurface source, target;
  source.Resize(6, 6);
  PaintGradient(source);
  target.Resize(6, 6);
  target.BitBlt(0, 0, 2, 2, &source, 3, 4);
  // The copy starts at source (3, 4), so target (1, 1) holds source (4, 5).
  EXPECT_EQ(PixelAt(target, 1, 1), 0xFF040500u);
  EXPECT_EQ(PixelAt(target, 2, 2), kWhite);

  QImage screen(6, 6, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    source.BitBltToDC(&painter, 1, 1, 3, 3, 0, 0);
  }
  // The 3 by 3 copy covers 1 to 3 on both axes: (3, 3) shows source (2, 2), and (4, 4) lies just
  // outside.
  EXPECT_EQ(screen.pixel(3, 3), 0xFF020200u);
  EXPECT_EQ(screen.pixel(4, 4), kWhite);

  target.SetClip(0, 0, 1, 1);
  target.ClearWithColor(CColor::Blue());
  EXPECT_EQ(PixelAt(target, 0, 0), kBlue);
  EXPECT_EQ(PixelAt(target, 5, 5), kWhite);
  target.ResetClip();
  target.Clear();
  EXPECT_EQ(PixelAt(target, 0, 0), kWhite);
}

}  // namespace
}  // namespace zelqo
