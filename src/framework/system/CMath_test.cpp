/*
 * Pins CMath on the inputs where results are easiest to get wrong: halves, negative fractions,
 * values past the integer range and the most negative integers. The tests share no state and can
 * run in any order.
 */
#include "framework/system/CMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

TEST(CMath, RoundsHalvesToEven) {
  // Doubles near 1e15 lie 0.125 apart, so 1e15 + 0.5 is stored exactly and is a true half; the
  // even neighbour is 1e15 itself.
  const struct {
    double value;
    int64_t rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.4999, 1}, {-1.6, -2}, {1e15 + 0.5, 1'000'000'000'000'000}};
  for (const auto& c : cases) EXPECT_EQ(CMath::Round(c.value), c.rounded) << c.value;
}

TEST(CMath, TruncateFloorCeiling) {
  EXPECT_EQ(CMath::Truncate(-1.7), -1);
  EXPECT_EQ(CMath::Truncate(1.7), 1);
  EXPECT_EQ(CMath::Floor(-1.5), -2);
  EXPECT_EQ(CMath::Floor(2.0), 2);
  EXPECT_EQ(CMath::Ceiling(1.2), 2);
  EXPECT_EQ(CMath::Ceiling(-1.2), -1);
}

TEST(CMath, ResultsOutsideTheIntegerRangeRaise) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(CMath::Round(1e19), OverflowException);
  EXPECT_THROW(CMath::Round(nan), OverflowException);
  EXPECT_THROW(CMath::Truncate(-1e19), OverflowException);
  // 3e9 would fit in 64 bits, so this throw shows that Floor is held to the Int32 range, which
  // ends at 2147483647.
  EXPECT_THROW(CMath::Floor(3e9), OverflowException);
  EXPECT_THROW(CMath::Ceiling(-3e9), OverflowException);
  EXPECT_EQ(CMath::Floor(-2147483648.0), INT32_MIN);
}

TEST(CMath, AbsKeepsTheMostNegativeValue) {
  // +2147483648 has no Int32 form, so the input comes back unchanged.
  EXPECT_EQ(CMath::Abs(INT32_MIN), INT32_MIN);
  EXPECT_EQ(CMath::Abs(INT64_MIN), INT64_MIN);
  EXPECT_EQ(CMath::Abs(-5), 5);
  EXPECT_EQ(CMath::Abs(int64_t{-5}), 5);
}

TEST(CMath, MaxAndMinOfDatesAndSpans) {
  CDateTime early = CDateTime::Create(2011, 1, 1), late = CDateTime::Create(2012, 1, 1);
  EXPECT_EQ(CMath::Max(early, late), late);
  EXPECT_EQ(CMath::Min(early, late), early);
  EXPECT_EQ(CMath::Max(CTimeSpan(3), CTimeSpan(-3)), CTimeSpan(3));
  EXPECT_EQ(CMath::Max(2, 7), 7);
  EXPECT_EQ(CMath::Min(2.5, -1.0), -1.0);
}

TEST(CMath, FunctionsAndConstants) {
  EXPECT_DOUBLE_EQ(CMath::Tan(CMath::PI / 4), 1.0);
  EXPECT_DOUBLE_EQ(CMath::Log(CMath::E), 1.0);
  EXPECT_DOUBLE_EQ(CMath::Pow(2, 10), 1024.0);
  EXPECT_DOUBLE_EQ(CMath::Sqrt(2) * CMath::Sqrt(2), 2.0);
}

}  // namespace
}  // namespace zelqo
