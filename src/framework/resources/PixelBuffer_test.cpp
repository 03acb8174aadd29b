#include "framework/resources/PixelBuffer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "framework/resources/EmbeddedResources.h"
#include "framework/testing/TestImages.h"

namespace zelqo {
namespace {

using testing_images::MakeJpeg;
using testing_images::MakePng;

TEST(PixelBuffer, PngDecodesToArgbWordsWithStraightAlpha) {
  // 0xAARRGGBB: opaque red, half-transparent green, fully transparent, opaque white.
  const std::vector<uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFFFFFFFF, 0xFF0000FF, 0xFF123456};
  PixelBuffer out;
  ASSERT_EQ(DecodeImage(MakePng(3, 2, pixels), out), GdiplusStatus::Ok);
  EXPECT_EQ(out.Width, 3);
  EXPECT_EQ(out.Height, 2);
  EXPECT_EQ(out.Stride, 12);
  EXPECT_EQ(out.Pixels, pixels);
  EXPECT_EQ(out.Pixel(2, 1), 0xFF123456u);
}

TEST(PixelBuffer, JpegDecodesOpaque) {
  PixelBuffer out;
  ASSERT_EQ(DecodeImage(MakeJpeg(16, 8, 200, 40, 10), out), GdiplusStatus::Ok);
  EXPECT_EQ(out.Width, 16);
  EXPECT_EQ(out.Height, 8);
  uint32_t p = out.Pixel(5, 5);
  EXPECT_EQ(p >> 24, 0xFFu);
  // Lossy: the colour comes back within a few steps.
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 4);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 40, 4);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 10, 4);
}

TEST(PixelBuffer, ProgramImagesDecode) {
  // The milestone is an 11 x 11 diamond: transparent corners, a red middle.
  auto blob = FindEmbeddedResource(u"ApplicationResources");
  ASSERT_TRUE(blob);
  // Find the PNG inside the blob by its signature; the catalogue reader is tested elsewhere.
  const uint8_t sig[] = {0x89, 'P', 'N', 'G'};
  std::vector<std::span<const uint8_t>> pngs;
  for (size_t i = 0; i + 4 <= blob->size(); ++i)
    if (std::memcmp(blob->data() + i, sig, 4) == 0) pngs.push_back(blob->subspan(i));
  EXPECT_EQ(pngs.size(), 18u);  // the style sheet's 13 images and the main window's 5 image lists
  for (auto png : pngs) {
    PixelBuffer out;
    // Trailing bytes after the image end do not disturb the decoder.
    EXPECT_EQ(DecodeImage(png, out), GdiplusStatus::Ok);
    EXPECT_GT(out.Width, 0);
  }
}

TEST(PixelBuffer, FailuresGiveAStatusAndAnEmptyBuffer) {
  const std::vector<uint8_t> png = MakePng(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
  const std::vector<uint8_t> jpeg = MakeJpeg(8, 8, 1, 2, 3);
  // A PNG header that claims 40000 x 40000 pixels (1.6 G pixels), with valid checksums.
  std::vector<uint8_t> huge(png.begin(), png.begin() + 33);
  const uint8_t dims[] = {0, 0, 0x9C, 0x40, 0, 0, 0x9C, 0x40};
  std::memcpy(huge.data() + 16, dims, 8);
  uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + 12, 17));
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  huge.insert(huge.end(), png.begin() + 33, png.end());

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    GdiplusStatus status;
  } cases[] = {
      {"empty", {}, GdiplusStatus::UnknownImageFormat},
      {"text", {'h', 'e', 'l', 'l', 'o'}, GdiplusStatus::UnknownImageFormat},
      {"bitmap file", {'B', 'M', 0, 0, 0, 0}, GdiplusStatus::UnknownImageFormat},
      {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), GdiplusStatus::InvalidParameter},
      {"png cut in its data", std::vector<uint8_t>(png.begin(), png.end() - 20), GdiplusStatus::InvalidParameter},
      {"png too large", huge, GdiplusStatus::OutOfMemory},
      {"jpeg start only", {0xFF, 0xD8, 0xFF}, GdiplusStatus::InvalidParameter},
      {"jpeg cut in its header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 100), GdiplusStatus::InvalidParameter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PixelBuffer out;
    out.Width = 7;  // stale content must not survive a failure
    EXPECT_EQ(DecodeImage(c.bytes, out), c.status);
    EXPECT_EQ(out.Width, 0);
    EXPECT_TRUE(out.Pixels.empty());
  }
}

}  // namespace
}  // namespace zelqo
