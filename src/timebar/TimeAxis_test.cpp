/*
 * Pins down the mapping between dates and pixels, the zoom choice and the anchor shift with worked
 * numbers. Three of the tests walk a table whose rows hold the arguments, the expected result and
 * a text that names the row on failure. The checks are EXPECT ones, so a failing row does not stop
 * the rest.
 */
#include "timebar/TimeAxis.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {
namespace {

constexpr int64_t Day = CTimeSpan::TicksPerDay;
constexpr int64_t Hour = CTimeSpan::TicksPerHour;
constexpr int64_t Minute = CTimeSpan::TicksPerMinute;

// Midnight, so that its ticks are whole days; the day-band row for ticks 0 divides by Day and
// relies on it.
CDateTime Wed() { return CDateTime::Create(2010, 3, 3); }

struct DateToXCase {
  const char* what;
  TimeAxisBand band;
  CDateTime origin;
  int32_t border;
  CDateTime date;
  int32_t x;
};

TEST(TimeAxisTest, DateToXCountsStepsOfTheControllingBand) {
  // At 30 pixels a day, one hour back is -1.25 pixels and gives -1. Ticks 0 lies about 3.2e10
  // pixels back on the minute band, past the limit of 2^30, but only 733833 days or 22014990
  // pixels back on the day band, which stays unclamped. In the last row the product of ticks and
  // width exceeds 64 bits.
  const DateToXCase cases[] = {
      {"a day later", {Scale_Day, 1, 30}, Wed(), 0, Wed().AddTicks(Day), 30},
      {"half a day earlier", {Scale_Day, 1, 30}, Wed(), 0, Wed().AddTicks(-12 * Hour), -15},
      {"truncated toward zero", {Scale_Day, 1, 30}, Wed(), 0, Wed().AddTicks(-Hour), -1},
      {"after the border", {Scale_Day, 1, 30}, Wed(), 3, Wed().AddTicks(Day), 33},
      {"two days a cell", {Scale_Day, 2, 30}, Wed(), 0, Wed().AddTicks(Day), 15},
      {"count 0 counts as 1", {Scale_Day, 0, 30}, Wed(), 0, Wed().AddTicks(Day), 30},
      {"negative count counts as 1", {Scale_Day, -3, 30}, Wed(), 0, Wed().AddTicks(Day), 30},
      {"a 31-day month", {Scale_Month, 1, 30}, CDateTime::Create(2010, 3, 1), 0, CDateTime::Create(2010, 4, 1), 31},
      {"February", {Scale_Month, 1, 30}, CDateTime::Create(2010, 2, 1), 0, CDateTime::Create(2010, 3, 1), 28},
      {"a quarter of 91 days", {Scale_Quarter, 1, 91}, Wed(), 0, Wed().AddTicks(Day), 1},
      {"a year of 365 days", {Scale_Year, 1, 365}, Wed(), 0, Wed().AddTicks(2 * Day), 2},
      {"a week", {Scale_Week, 1, 14}, Wed(), 0, Wed().AddTicks(Day), 2},
      {"an hour", {Scale_Hour, 1, 30}, Wed(), 0, Wed().AddTicks(Hour / 2), 15},
      {"a minute", {Scale_Minute, 1, 30}, Wed(), 0, Wed().AddTicks(Minute), 30},
      {"a second maps like a minute", {Scale_Second, 1, 30}, Wed(), 0, Wed().AddTicks(Minute), 30},
      {"ticks 0 on a minute band is clamped", {Scale_Minute, 1, 30}, Wed(), 0, CDateTime(), -TimeAxisLimit},
      {"ticks 0 on a day band", {Scale_Day, 1, 30}, Wed(), 0, CDateTime(), static_cast<int32_t>(-Wed().Ticks() / Day * 30)},
      {"far future on a minute band is clamped", {Scale_Minute, 1, 1000000}, CDateTime(), 0,
       CDateTime::Create(9999, 12, 31), TimeAxisLimit},
  };
  for (const DateToXCase& c : cases)
    EXPECT_EQ(DateToX(c.band, c.origin, c.border, c.date), c.x) << c.what;
}

struct XToDateCase {
  const char* what;
  TimeAxisBand band;
  int32_t border;
  int32_t x;
  int64_t ticks;  // from the origin
};

TEST(TimeAxisTest, XToDateIsTheInverseMapping) {
  // Border 5 and x 35 leave 30 pixels, one day. The last two rows have a fractional number of
  // pixels per day and sit on the border, where the origin must come back to the tick.
  const XToDateCase cases[] = {
      {"half a cell of days", {Scale_Day, 1, 30}, 0, 15, 12 * Hour},
      {"half a cell back", {Scale_Day, 1, 30}, 0, -15, -12 * Hour},
      {"after the border", {Scale_Day, 1, 30}, 5, 35, Day},
      {"count 0 counts as 1", {Scale_Day, 0, 30}, 0, 30, Day},
      {"a month cell is 30 days", {Scale_Month, 1, 30}, 0, 30, 30 * Day},
      {"an hour cell", {Scale_Hour, 1, 30}, 0, 15, 30 * Minute},
      {"a second maps like a minute", {Scale_Second, 1, 30}, 0, 30, Minute},
      {"the border of a fractional month band", {Scale_Month, 1, 7}, 4, 4, 0},
      {"the border of a fractional year band", {Scale_Year, 3, 11}, 0, 0, 0},
  };
  // Off the full hour and minute, so that a result rounded to either would not match.
  const CDateTime origin = CDateTime::Create(2010, 3, 1).AddTicks(7 * Hour + 13 * Minute + 3);
  for (const XToDateCase& c : cases)
    EXPECT_EQ(XToDate(c.band, origin, c.border, c.x).Ticks() - origin.Ticks(), c.ticks) << c.what;
}

TEST(TimeAxisTest, XToDateOutsideTheCalendarRaises) {
  // 60 pixels are two days past the last day; the ticks still fit 64 bits, so the exception comes
  // from AddTicks.
  EXPECT_THROW(XToDate({Scale_Day, 1, 30}, CDateTime::Create(9999, 12, 31), 0, 60), ArgumentOutOfRangeException);
  // About 2.9e32 ticks, stopped by the range check before the conversion to int64_t.
  EXPECT_THROW(XToDate({Scale_Year, INT32_MAX, 5}, CDateTime(), 0, INT32_MAX), ArgumentOutOfRangeException);
  // The distance is -4294967295 pixels, which only a 64-bit subtraction holds, and about -7.4e20
  // ticks, again beyond the range check.
  EXPECT_THROW(XToDate({Scale_Day, 1, 5}, CDateTime(), INT32_MAX, INT32_MIN), ArgumentOutOfRangeException);
}

struct ZoomCase {
  const char* what;
  int32_t delta, cellWidth, scaleIndex, scaleCount;
  ZoomChoice expected;
};

TEST(TimeAxisTest, ZoomChoosesScaleAndCellWidth) {
  // The new width is delta * 5 + cellWidth: 12 - 5 = 7 is below 10 and moves to scale 2 at width
  // 40, but at index 2 of 3 there is no coarser scale and 7 stays. 12 - 15 = -3 is raised to 5.
  // Index -1 never changes scale.
  const ZoomCase cases[] = {
      {"narrower than 10 goes coarser", -1, 12, 1, 3, {2, 40}},
      {"at the coarsest scale the cells narrow", -1, 12, 2, 3, {2, 7}},
      {"wider than 40 goes finer", 2, 35, 1, 3, {0, 10}},
      {"at the finest scale the cells widen", 2, 35, 0, 3, {0, 45}},
      {"within 10 to 40 the scale stays", 1, 20, 1, 3, {1, 25}},
      {"never below 5", -3, 12, 2, 3, {2, 5}},
      {"without a configuration", -1, 12, -1, -1, {-1, 7}},
      {"without a chosen scale", 2, 35, -1, 3, {-1, 45}},
  };
  for (const ZoomCase& c : cases) {
    const ZoomChoice choice = ChooseZoom(c.delta, c.cellWidth, c.scaleIndex, c.scaleCount);
    EXPECT_EQ(choice.ScaleIndex, c.expected.ScaleIndex) << c.what;
    EXPECT_EQ(choice.CellWidth, c.expected.CellWidth) << c.what;
  }
}

TEST(TimeAxisTest, AnchorShiftRoundsToTheNearestCellHalvesToEven) {
  EXPECT_EQ(AnchorShift(40, 30, 30), 0);
  // 15 / 30 is 0.5 and goes to the even 0, while 1.5 and -1.5 below go to 2 and -2; rounding
  // halves away from zero would give 1 here.
  EXPECT_EQ(AnchorShift(45, 30, 30), 0);
  EXPECT_EQ(AnchorShift(75, 30, 30), 2);
  EXPECT_EQ(AnchorShift(-15, 30, 30), -2);
  EXPECT_EQ(AnchorShift(100, 30, 10), 7);
}

}  // namespace
}  // namespace zelqo
