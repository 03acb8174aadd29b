// The master data module's formatters: working hours and short relative dates.
#include <gtest/gtest.h>

#include "app/modules/TdmMaster.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

// Tick counts, so that a case reads as a duration, such as 8 * Hour + 30 * Minute, and goes
// straight into CTimeSpan.
constexpr int64_t Second = CTimeSpan::TicksPerSecond;
constexpr int64_t Minute = CTimeSpan::TicksPerMinute;
constexpr int64_t Hour = CTimeSpan::TicksPerHour;

// Hours never roll over into days, so two days give 48H. Zero minutes are left out unless seconds
// follow: an hour and 5 seconds gives "1H 0M 5S".
TEST(FormatWorkingHours, WritesWholeHoursThenMinutesAndSecondsWhenNotZero) {
  const struct {
    int64_t ticks;
    bool brackets, sign;
    const char* text;
  } cases[] = {
      {8 * Hour + 30 * Minute, false, false, "8H 30M"},
      {2 * CTimeSpan::TicksPerDay, false, false, "48H"},
      {-90 * Minute, true, false, "(-1H 30M)"},
      {Hour + 5 * Second, false, false, "1H 0M 5S"},
      {0, false, false, "0H"},
      {0, true, true, "(+0H)"},
      {59 * Second, false, false, "0H 0M 59S"},
      {Second + Second / 2, false, false, "0H 0M 1S"},  // milliseconds are ignored
      {3 * Hour, false, true, "+3H"},
      {-3 * Hour, false, true, "-3H"},  // a negative duration keeps its minus
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdmMaster::FormatWorkingHours(CTimeSpan(c.ticks), c.brackets, c.sign).ToUtf8(), c.text) << c.text;
}

// INT64_MIN has no positive counterpart in int64_t, so this case needs the formatter's unsigned
// negation: 2^63 ticks over TicksPerHour is 256204778 whole hours. Minutes and seconds follow,
// hence only the start is compared.
TEST(FormatWorkingHours, TheMostNegativeSpanHasItsHours) {
  const CString text = TdmMaster::FormatWorkingHours(CTimeSpan(INT64_MIN), false, false);
  EXPECT_TRUE(text.ToUtf8().starts_with("-256204778H")) << text.ToUtf8();
}

TEST(ShortestDateString, NamesTodayAndTomorrowAndDropsTheCurrentYear) {
  // Local noon of 10 May 2011 (UTC, no offset); the test culture is American English.
  FixedClock clock(CDateTime::Create(2011, 5, 10, 12, 0, 0, 0), CTimeSpan(0));
  // Makes CDateTime::Now() answer 10 May 2011 for this scope. The clock is declared first, so it
  // outlives its installation.
  ScopedClock installed(clock);
  // A midnight date has no time part but keeps the space before it. Yesterday has no word of its
  // own, and 30 seconds past midnight is enough to write all three time fields.
  const struct {
    CDateTime date;
    const char* text;
  } cases[] = {
      {CDateTime::Create(2011, 5, 10), "Today "},
      {CDateTime::Create(2011, 5, 11, 9, 30, 0, 0), "Tomorrow 09:30"},
      {CDateTime::Create(2011, 5, 10, 14, 5, 7, 0), "Today 14:05:07"},
      {CDateTime::Create(2011, 5, 10, 14, 5, 7, 800), "Today 14:05:07"},
      {CDateTime::Create(2011, 3, 3), "3 Mar "},
      {CDateTime::Create(2009, 3, 3, 14, 5, 0, 0), "3 Mar 2009 14:05"},
      {CDateTime::Create(2011, 5, 9, 0, 0, 30, 0), "9 May 00:00:30"},
  };
  for (const auto& c : cases) {
    const CString text = TdmMaster::ShortestDateString(c.date);
    EXPECT_FALSE(text.IsNull()) << c.text;
    EXPECT_EQ(text.ToUtf8(), c.text);
  }
}

// The formatter returns before it reads the clock, so the result doesn't depend on today.
TEST(ShortestDateString, TheEmptyDateGivesTheNullString) {
  FixedClock clock(CDateTime::Create(2011, 5, 10, 12, 0, 0, 0), CTimeSpan(0));
  ScopedClock installed(clock);
  const CString text = TdmMaster::ShortestDateString(CDateTime::MinValue());
  EXPECT_TRUE(text.IsNull());
}

}  // namespace
}  // namespace zelqo
