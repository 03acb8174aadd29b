/*
 * Tests how ImageAttributes splits its work between Opacity and Apply, running single-pixel images
 * through Apply and comparing the exact ARGB value.
 */
#include "drawing/ImageAttributes.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

QImage OnePixel(QRgb argb) {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, argb);
  return image;
}

TEST(ImageAttributes, AnAlphaOnlyMatrixBecomesOpacityAndLeavesThePixels) {
  ImageAttributes attributes;
  EXPECT_EQ(attributes.Opacity(), 1.0f);
  ColorMatrix m = IdentityColorMatrix();
  m[3][3] = 0.25f;
  attributes.SetColorMatrix(m);
  EXPECT_EQ(attributes.Opacity(), 0.25f);
  EXPECT_EQ(attributes.Apply(OnePixel(0xFF336699u)).pixel(0, 0), 0xFF336699u);
}

// Row 4 is multiplied by the constant 1, so it adds to a channel. For pixel FF FF 00 80, red
// becomes 1 × 0 = 0, green 0 + 1 = 1 (FF), and blue stays 80.
TEST(ImageAttributes, AGeneralMatrixMultipliesTheChannels) {
  ImageAttributes attributes;
  ColorMatrix m = IdentityColorMatrix();
  m[0][0] = 0.0f;  // no red
  m[4][1] = 1.0f;  // full green added
  attributes.SetColorMatrix(m);
  EXPECT_EQ(attributes.Opacity(), 1.0f);
  EXPECT_EQ(attributes.Apply(OnePixel(0xFFFF0080u)).pixel(0, 0), 0xFF00FF80u);
}

TEST(ImageAttributes, TheColourKeyComparesRedGreenAndBlueInItsRange) {
  ImageAttributes attributes;
  attributes.SetColorKey(CColor::FromRgb(10, 10, 10), CColor::FromRgb(20, 20, 20));
  // Both ends of the range count as inside, and 21 misses the upper end by one. The last case
  // shows that alpha plays no part in the match.
  const struct {
    QRgb pixel;
    bool keyed;
  } cases[] = {{qRgb(10, 10, 10), true}, {qRgb(20, 15, 11), true}, {qRgb(21, 15, 15), false}, {qRgba(15, 15, 15, 40), true}};
  for (const auto& c : cases)
    EXPECT_EQ(attributes.Apply(OnePixel(c.pixel)).pixel(0, 0) == 0, c.keyed) << std::hex << c.pixel;
  attributes.ClearColorKey();
  EXPECT_EQ(attributes.Apply(OnePixel(qRgb(10, 10, 10))).pixel(0, 0), qRgb(10, 10, 10));
}

}  // namespace
}  // namespace zelqo
