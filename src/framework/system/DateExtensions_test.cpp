/*
 * Checks the calendar arithmetic mostly by tables: a row holds an input and its expected result,
 * and a loop runs the function over the rows. Dates are compared as text, so a failure prints
 * readable dates. The tests in the first part call the functions without any setup. Those in the
 * second part read names, labels and the enumeration registry, so their fixture holds a
 * FrameworkScope for the length of each test.
 */
#include "framework/system/DateExtensions.h"

#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "framework/reflection/Assembly.h"
#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {
namespace {

CDateTime D(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return CDateTime::Create(y, mo, d, h, mi, s, 0); }

// Prints down to the second only, so two dates that differ by a fraction of a second compare as
// equal here.
std::string Text(const CDateTime& d) {
  // A four-digit year gives 19 characters and the terminator, and snprintf cuts off anything
  // longer than the buffer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(),
                d.Second());
  return buf;
}

constexpr DayOfWeek kMonday = DayOfWeek::Monday;

// The cell start is the value less the remainder of (value - offset) by count, with months and
// quarters counted from 0. May is 4: with count 3 and offset 1 the remainder of 3 is 0, so May
// stays. January is 0: with offset 2 the remainder of -2 is -2, which moves the date forward to 2,
// March.
TEST(TruncDateToScale, CutsToTheStartOfTheCell) {
  const struct {
    const char* what;
    CDateTime date;
    ScaleFlag scale;
    int count, offset;
    DayOfWeek weekStart;
    CDateTime expected;
  } cases[] = {
      // 2010-05-12 is a Wednesday.
      {"week from Monday", D(2010, 5, 12, 15, 20), Scale_Week, 1, 0, kMonday, D(2010, 5, 10)},
      {"week from Wednesday", D(2010, 5, 12, 15, 20), Scale_Week, 1, 0, DayOfWeek::Wednesday, D(2010, 5, 12)},
      {"week from Thursday", D(2010, 5, 12, 15, 20), Scale_Week, 1, 0, DayOfWeek::Thursday, D(2010, 5, 6)},
      {"week ignores count and offset", D(2010, 5, 12), Scale_Week, 5, 3, kMonday, D(2010, 5, 10)},
      {"three months", D(2010, 5, 12), Scale_Month, 3, 0, kMonday, D(2010, 4, 1)},
      {"three months from February", D(2010, 5, 12), Scale_Month, 3, 1, kMonday, D(2010, 5, 1)},
      {"months before the offset move forward", D(2010, 1, 12), Scale_Month, 3, 2, kMonday, D(2010, 3, 1)},
      // (12 - 1 - 14) mod 4 = -3: month 15 is March of the next year.
      {"month past December", D(2010, 12, 12), Scale_Month, 4, 14, kMonday, D(2011, 3, 1)},
      // Month 24 is December of the next year (not month 0 two years on).
      {"month 24", D(2010, 12, 12), Scale_Month, 14, 23, kMonday, D(2011, 12, 1)},
      {"decade", D(2013, 6, 1), Scale_Year, 10, 0, kMonday, D(2010, 1, 1)},
      {"year", D(2013, 6, 1, 5), Scale_Year, 1, 0, kMonday, D(2013, 1, 1)},
      {"quarter", D(2010, 8, 31), Scale_Quarter, 1, 0, kMonday, D(2010, 7, 1)},
      {"half year", D(2010, 5, 31), Scale_Quarter, 2, 0, kMonday, D(2010, 1, 1)},
      {"second half year", D(2010, 11, 30), Scale_Quarter, 2, 0, kMonday, D(2010, 7, 1)},
      // Three quarters or more align to the quarters of the year as well.
      {"three quarters", D(2010, 11, 30), Scale_Quarter, 3, 0, kMonday, D(2010, 10, 1)},
      {"three quarters, second cell", D(2010, 5, 30), Scale_Quarter, 3, 0, kMonday, D(2010, 1, 1)},
      {"four quarters", D(2010, 11, 30), Scale_Quarter, 4, 0, kMonday, D(2010, 1, 1)},
      {"four quarters from April", D(2010, 2, 3), Scale_Quarter, 4, 1, kMonday, D(2010, 4, 1)},
      {"day", D(2010, 5, 12, 23, 59), Scale_Day, 1, 0, kMonday, D(2010, 5, 12)},
      {"six hours", D(2010, 5, 12, 13, 45), Scale_Hour, 6, 0, kMonday, D(2010, 5, 12, 12)},
      {"hours before the offset", D(2010, 5, 12, 1, 45), Scale_Hour, 6, 2, kMonday, D(2010, 5, 12, 2)},
      {"quarter hour", D(2010, 5, 12, 10, 52), Scale_Minute, 15, 0, kMonday, D(2010, 5, 12, 10, 45)},
      {"seconds", D(2010, 5, 12, 10, 52, 44), Scale_Second, 15, 0, kMonday, D(2010, 5, 12, 10, 52, 30)},
      {"second", D(2010, 5, 12, 10, 52, 44), Scale_Second, 1, 0, kMonday, D(2010, 5, 12, 10, 52, 44)},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message; EXPECT_EQ does not stop the loop, so several rows can
    // fail in one run.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(TruncDateToScale(c.date, c.scale, c.count, c.offset, c.weekStart)), Text(c.expected));
  }
}

TEST(TruncDateToScale, DaysAlignFromTheFirstDayOfTheCalendar) {
  // Day cells count from 0001-01-01 (day 0); 2010-05-12 is day 733903, and 733903 mod 7 = 2.
  CDateTime d = D(2010, 5, 12, 8);
  // Day 0 is a Monday, so seven-day cells at offset 0 start on Mondays: remainder 2 goes back two
  // days, from the 12th to the 10th.
  EXPECT_EQ(Text(TruncDateToScale(d, Scale_Day, 7, 0, kMonday)), Text(D(2010, 5, 10)));
  // The result is a Wednesday although kMonday is passed: day cells follow the offset and not the
  // week start.
  EXPECT_EQ(Text(TruncDateToScale(d, Scale_Day, 7, 2, kMonday)), Text(D(2010, 5, 12)));
  // 733903 - 5 leaves remainder 4 by 7, so the cell starts four days back, on the 8th.
  EXPECT_EQ(Text(TruncDateToScale(d, Scale_Day, 7, 5, kMonday)), Text(D(2010, 5, 8)));
}

// Count is the divisor of the remainder, so 0 has no meaning; a negative count is refused too, and
// rounding applies the same rule as truncation.
TEST(TruncDateToScale, CountBelowOneIsRejected) {
  EXPECT_THROW(TruncDateToScale(D(2010, 5, 12), Scale_Month, 0, 0, kMonday), ArgumentOutOfRangeException);
  EXPECT_THROW(RoundDateToScale(D(2010, 5, 12), Scale_Hour, -2, 0, kMonday), ArgumentOutOfRangeException);
}

// The amount is count times steps, and its sign gives the direction. Month-based scales keep the
// day where the target month has it and otherwise take that month's last day: two quarters back
// from August 31 is February, hence the 28th. The finer scales carry over: 22:00 plus 6 hours is
// 04:00 the next day.
TEST(DateAdd, AddsCountTimesStepsUnits) {
  const struct {
    const char* what;
    CDateTime date;
    ScaleFlag scale;
    int count, steps;
    CDateTime expected;
  } cases[] = {
      {"quarters back to a shorter month", D(2010, 8, 31), Scale_Quarter, 1, -2, D(2010, 2, 28)},
      {"years", D(2012, 2, 29), Scale_Year, 1, 1, D(2013, 2, 28)},
      {"months", D(2010, 1, 31), Scale_Month, 1, 1, D(2010, 2, 28)},
      {"weeks", D(2010, 5, 12), Scale_Week, 2, 1, D(2010, 5, 26)},
      {"days", D(2010, 5, 12), Scale_Day, 3, -1, D(2010, 5, 9)},
      {"hours", D(2010, 5, 12, 22), Scale_Hour, 6, 1, D(2010, 5, 13, 4)},
      {"minutes", D(2010, 5, 12, 10, 50), Scale_Minute, 15, 2, D(2010, 5, 12, 11, 20)},
      {"seconds", D(2010, 5, 12, 10, 50, 50), Scale_Second, 5, 3, D(2010, 5, 12, 10, 51, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(DateAdd(c.date, c.scale, c.count, c.steps)), Text(c.expected));
  }
}

TEST(DateAdd, ResultsOutsideTheCalendarRaise) {
  EXPECT_THROW(DateAdd(D(9999, 6, 1), Scale_Year, 1, 1), ArgumentOutOfRangeException);
  // The product is 2 to the 40th; cut to 32 bits it would be 0 and return the date unchanged
  // instead of raising.
  EXPECT_THROW(DateAdd(D(2010, 1, 1), Scale_Day, 1 << 20, 1 << 20), ArgumentOutOfRangeException);
  // Cut to 32 bits this product would be -2, a plausible step of two months back, so the range
  // check has to come before any narrowing.
  EXPECT_THROW(DateAdd(D(2010, 1, 1), Scale_Month, INT32_MAX, 2), ArgumentOutOfRangeException);
}

// The middle of the cell decides. May 14 lies four days into the week of May 10 to 17, past its
// middle of three and a half days, so it goes on to the 17th.
TEST(RoundDateToScale, HalfwayGoesToTheLaterBoundary) {
  EXPECT_EQ(Text(RoundDateToScale(D(2010, 5, 12, 12), Scale_Day, 1, 0, kMonday)), Text(D(2010, 5, 13)));
  EXPECT_EQ(Text(RoundDateToScale(D(2010, 5, 12, 11, 59), Scale_Day, 1, 0, kMonday)), Text(D(2010, 5, 12)));
  // Weeks: the next boundary is Count weeks on.
  EXPECT_EQ(Text(RoundDateToScale(D(2010, 5, 14), Scale_Week, 1, 0, kMonday)), Text(D(2010, 5, 17)));
  // The cell runs from second 40 to 50 with its middle at 45, so 44 goes back and 45, below, goes
  // on.
  EXPECT_EQ(Text(RoundDateToScale(D(2010, 5, 12, 10, 52, 44), Scale_Second, 10, 0, kMonday)),
            Text(D(2010, 5, 12, 10, 52, 40)));
  EXPECT_EQ(Text(RoundDateToScale(D(2010, 5, 12, 10, 52, 45), Scale_Second, 10, 0, kMonday)),
            Text(D(2010, 5, 12, 10, 52, 50)));
}

// Month-based scales ignore the smaller parts: January 31 to February 1 is one month though only a
// day apart, and 2010-12-31 to 2012-01-01 is two years. The other scales divide the elapsed time
// and drop the fraction toward zero, so 25 hours back is -1 day and not -2.
TEST(DateDiff, CountsWholeUnits) {
  const struct {
    const char* what;
    ScaleFlag scale;
    CDateTime a, b;
    int32_t expected;
  } cases[] = {
      {"months count calendar steps", Scale_Month, D(2010, 1, 31), D(2010, 2, 1), 1},
      {"23 hours are no day", Scale_Day, D(2010, 1, 1), D(2010, 1, 1, 23), 0},
      {"25 hours back are minus one day", Scale_Day, D(2010, 1, 2, 1), D(2010, 1, 1), -1},
      {"quarter from January to June", Scale_Quarter, D(2010, 1, 1), D(2010, 6, 1), 1},
      {"years", Scale_Year, D(2010, 12, 31), D(2012, 1, 1), 2},
      {"weeks", Scale_Week, D(2010, 1, 1), D(2010, 1, 15), 2},
      {"hours", Scale_Hour, D(2010, 1, 1), D(2010, 1, 2, 1, 59), 25},
      {"minutes", Scale_Minute, D(2010, 1, 1), D(2010, 1, 1, 1, 1), 61},
      {"seconds", Scale_Second, D(2010, 1, 1), D(2010, 1, 1, 0, 1, 1), 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The count of 3 must have no effect; a result divided or multiplied by it would fail in these
    // rows.
    EXPECT_EQ(DateDiff(c.scale, 3, c.a, c.b), c.expected);
  }
}

// Day 29 gives 28 / 7 + 1 = 5, while 7 and 8 stand on either side of the step from the first to
// the second occurrence.
TEST(DayOccurance, OccurrenceOfTheWeekdayInItsMonth) {
  EXPECT_EQ(GetDayOccurance(D(2010, 5, 29)).ToInteger(), 5);
  EXPECT_EQ(GetDayOccurance(D(2010, 5, 7)).ToInteger(), 1);
  EXPECT_EQ(GetDayOccurance(D(2010, 5, 8)).ToInteger(), 2);
  // 22 + 7 = 29 is past the end of a 28-day February, so a fourth occurrence is already the last;
  // in March the 29th still exists.
  EXPECT_TRUE(IsLastDayOccurance(D(2010, 2, 22)));
  EXPECT_FALSE(IsLastDayOccurance(D(2010, 3, 22)));
  EXPECT_TRUE(IsLastDayOccurance(D(2010, 3, 25)));
}

// Both numbers follow the Thursday of the date's week. For Wednesday May 12 that is the 13th, and
// (13 - 1) / 7 + 1 = 2. January 1, 2010 shares its week with December 31, 2009, so both rows
// expect 53 and 5.
TEST(WeekNumbers, IsoWeeksAndWeeksOfTheMonth) {
  const struct {
    CDateTime date;
    int iso, ofMonth;
  } cases[] = {
      {D(2010, 5, 12), 19, 2},
      {D(2010, 1, 1), 53, 5},   // Friday: the week of Thursday 2009-12-31
      {D(2010, 1, 4), 1, 1},
      {D(2008, 12, 29), 1, 1},  // Monday of the week whose Thursday is 2009-01-01
      {D(2010, 5, 31), 22, 1},  // Monday of a week whose Thursday is in June
      {D(2009, 12, 31), 53, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(IsoWeekOfYear(c.date), c.iso);
    EXPECT_EQ(WeekOfTheMonth(c.date), c.ofMonth);
  }
}

TEST(Scale, RecordComparesByValue) {
  EXPECT_EQ(Scale::FromScaleFlag(Scale_Week), Scale(Scale_Week));
  // Scale declares only ==; the compiler derives != from it.
  EXPECT_NE(Scale(Scale_Week), Scale(Scale_Day));
  EXPECT_EQ(Scale(Scale_Hour).ToScaleFlag(), Scale_Hour);
  EXPECT_EQ(Scale::GetScaleType().GetInternalType(), System_Enum);
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

class DateNamesAndLabels : public ::testing::Test {
 protected:
  // Inside the fixture's tests this name hides the namespace function Text that takes a date.
  static std::u16string Text(const CString& s) { return std::u16string(s.View()); }
  // gtest builds a new fixture for each test, so one test's scope ends before the next test's
  // begins.
  FrameworkScope Framework_;
};

TEST_F(DateNamesAndLabels, DayOccurrenceNamesComeFromTheCatalogue) {
  EXPECT_EQ(Text(DayOccuranceName(DayOccurance::FromInteger(1))), u"1st");
  EXPECT_EQ(Text(DayOccuranceName(DayOccurance::FromInteger(5))), u"last");
  for (int32_t bad : {0, 6, -1}) {
    // Caught by hand because the message is checked as well as the type. ADD_FAILURE runs only
    // when nothing was thrown, and lets the loop go on to the next value.
    try {
      DayOccuranceName(DayOccurance::FromInteger(bad));
      ADD_FAILURE() << bad;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.GetMessage().ToUtf8(), "ArgumentOutOfRange_Range - Occurance");
    }
  }
  // The index starts at 0 here, unlike the occurrence above: 30 names day 31, and 31 is the first
  // index outside the list.
  EXPECT_EQ(Text(DayNumberName(0)), u"1st");
  EXPECT_EQ(Text(DayNumberName(21)), u"22nd");
  EXPECT_EQ(Text(DayNumberName(30)), u"31th");
  EXPECT_THROW(DayNumberName(31), ArgumentOutOfRangeException);
  EXPECT_THROW(DayNumberName(-1), ArgumentOutOfRangeException);
}

// The date format is applied first and the codes are replaced in its result, so letters such as Q
// are quoted to get through the formatter. In "!!3" the first mark is followed by no code digit
// and is copied, then "!3" becomes the quarter.
TEST_F(DateNamesAndLabels, LabelCodes) {
  const CDateTime date = D(2010, 5, 12, 15, 20);  // a Wednesday in week 19, quarter 2
  // Exactly 24 hours earlier, so the same span reads as 1 in days and 24 in hours.
  const CDateTime dayBefore = D(2010, 5, 11, 15, 20);
  const CDateTime later = D(2010, 6, 12);
  const struct {
    const char16_t* format;
    std::u16string label;
  } cases[] = {
      {u"'Q'!3", u"Q2"},
      {u"'W'!1", u"W19"},
      {u"!2", u"2"},
      {u"!4", u"W"},
      {u"!5", u"w"},
      {u"!9", u"!9"},          // not a code: copied as written
      {u"'x'!", u"x!"},        // a code character at the end is copied too
      {u"!!3", u"!2"},
      {u"<4", u"1"},           // days since Start
      {u"<5", u"24"},
      {u">4", u"-30"},         // whole days until End (30 days 8:40), negative before it
      {u"<1 >2", u"0 -1"},
      {u"<8", u"<8"},
      {u"yyyy", u"2010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.format).ToUtf8());
    EXPECT_EQ(Text(FormatDateLabel(date, CString(c.format), dayBefore, later)), c.label);
  }
}

TEST_F(DateNamesAndLabels, ScaleIsRegisteredWithItsNames) {
  // ASSERT ends the test here if the type is not registered, before the next line uses the
  // registry entry.
  ASSERT_TRUE(Assembly::IsRegisteredEnum(Scale::GetScaleType()));
  EXPECT_EQ(Assembly::GetRegisteredEnum(Scale::GetScaleType())->GetName(Scale_Minute).ToUtf8(), "Minute");
}

}  // namespace
}  // namespace zelqo
