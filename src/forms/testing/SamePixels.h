// Pixel-for-pixel equality of two pictures of one window, naming the first pixel that
// differs: for checks that a partial repaint leaves what a whole repaint would.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>

namespace zelqo::testing {

inline void ExpectSamePixels(const QImage& actual, const QImage& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  int32_t different = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y) && different++ == 0)
        ADD_FAILURE() << "first at " << x << ", " << y;
  EXPECT_EQ(different, 0);
}

}  // namespace zelqo::testing
