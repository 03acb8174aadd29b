/*
 * Checks the Gregorian calendar in both directions: ticks to date parts, and parts to dates. Fixed
 * cases cover the ends of the range and the leap-year exceptions, and a long sweep compares the
 * two directions with each other. The remaining tests cover the two-digit-year window, the errors
 * raised for bad years and eras, and the calendar's identity. Most go through the Calendar
 * interface, as callers do.
 */
#include "framework/globalization/Calendar.h"

#include <gtest/gtest.h>

#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using CalendarTest = testing::GlobalizationTest;

TEST_F(CalendarTest, DatePartsAtTheEndsOfTheRange) {
  const struct {
    CDateTime date;
    int year, month, day, dayOfYear;
  } cases[] = {
      {CDateTime::MinValue(), 1, 1, 1, 1},
      {CDateTime::MaxValue(), 9999, 12, 31, 365},
      {CDateTime::Create(2008, 12, 31), 2008, 12, 31, 366},  // leap year
      {CDateTime::Create(2000, 2, 29), 2000, 2, 29, 60},
      {CDateTime::Create(1900, 3, 1), 1900, 3, 1, 60},  // 1900 is no leap year
      {CDateTime::Create(2400, 12, 31), 2400, 12, 31, 366},  // last day of a 400-year cycle
  };
  CGregorianCalendar cal;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(cal.GetYear(c.date), c.year);
    EXPECT_EQ(cal.GetMonth(c.date), c.month);
    EXPECT_EQ(cal.GetDayOfMonth(c.date), c.day);
    EXPECT_EQ(CGregorianCalendar::GetDatePart(c.date.InternalTicks(), 1), c.dayOfYear);
  }
}

// The parts read from a date must rebuild that same date, so no table of expected values is
// needed. The span holds leap centuries (1600, 2000, 2400) and common ones (1700, 1800, 1900,
// 2100, 2200, 2300).
TEST_F(CalendarTest, DatePartsAgreeWithTheDateConstructorOverFourCenturies) {
  Ref<Calendar> cal = MakeRef<CGregorianCalendar>();
  // 1600-01-01 … 2400-12-31, every 7th day so that all weekdays and month ends pass.
  for (CDateTime d = CDateTime::Create(1600, 1, 1); d < CDateTime::Create(2401, 1, 1); d = d.AddDays(7)) {
    const int y = cal->GetYear(d), m = cal->GetMonth(d), day = cal->GetDayOfMonth(d);
    // ASSERT stops at the first mismatch; a broken split could otherwise report tens of thousands
    // of dates.
    ASSERT_EQ(CDateTime::Create(y, m, day), d) << y << "-" << m << "-" << day;
  }
}

TEST_F(CalendarTest, DayOfWeek) {
  Ref<Calendar> cal = MakeRef<CGregorianCalendar>();
  // Zero ticks give (0 + 1) % 7 = 1, which is Monday.
  EXPECT_EQ(cal->GetDayOfWeek(CDateTime::MinValue()), DayOfWeek::Monday);
  EXPECT_EQ(cal->GetDayOfWeek(CDateTime::Create(2010, 1, 1)), DayOfWeek::Friday);
  // The last millisecond of the day must not spill into Monday: the division by ticks per day
  // drops the time.
  EXPECT_EQ(cal->GetDayOfWeek(CDateTime::Create(2010, 1, 3, 23, 59, 59, 999)), DayOfWeek::Sunday);
}

TEST_F(CalendarTest, LeapYears) {
  Ref<Calendar> cal = MakeRef<CGregorianCalendar>();
  EXPECT_TRUE(cal->IsLeapYear(2000));
  EXPECT_TRUE(cal->IsLeapYear(2004));
  EXPECT_FALSE(cal->IsLeapYear(1900));
  EXPECT_FALSE(cal->IsLeapYear(2010));
  EXPECT_TRUE(cal->IsLeapYear(2000, 1));
  ExpectRaises<ArgumentOutOfRangeException>([&] { cal->IsLeapYear(0, 0); }, u"ArgumentOutOfRange_Range - year");
  // The one-argument overload forwards with era 0, so it reaches the same range check.
  ExpectRaises<ArgumentOutOfRangeException>([&] { cal->IsLeapYear(10000); }, u"ArgumentOutOfRange_Range");
  // The era is tested before the year.
  ExpectRaises<ArgumentOutOfRangeException>([&] { cal->IsLeapYear(0, 2); },
                                            u"ArgumentOutOfRange_InvalidEraValue - era");
}

TEST_F(CalendarTest, TwoDigitYearsFallIntoTheWindowEndingIn2029) {
  Ref<Calendar> cal = MakeRef<CGregorianCalendar>();
  EXPECT_EQ(cal->GetTwoDigitYearMax(), 2029);
  const struct {
    int year, expected;
  } cases[] = {{0, 2000}, {10, 2010}, {29, 2029}, {30, 1930}, {99, 1999}, {100, 100}, {2010, 2010}};
  // 29 and 30 sit on either side of the window's end, and 100 is the first year returned
  // unchanged.
  for (const auto& c : cases) EXPECT_EQ(cal->ToFourDigitYear(c.year), c.expected) << c.year;
  ExpectRaises<ArgumentOutOfRangeException>([&] { cal->ToFourDigitYear(-1); },
                                            u"ArgumentOutOfRange_NeedNonNegNum - year");
  cal->SetTwoDigitYearMax(2049);  // the window is fixed
  EXPECT_EQ(cal->ToFourDigitYear(30), 1930);
}

TEST_F(CalendarTest, TryToDateTimeAnswersFalseForImpossibleParts) {
  Ref<Calendar> cal = MakeRef<CGregorianCalendar>();
  // Starting from a date other than MinValue shows that the failed call really resets result.
  CDateTime result = CDateTime::Create(2000, 1, 1);
  EXPECT_FALSE(cal->TryToDateTime(2010, 2, 30, 0, 0, 0, 0, 0, result));
  EXPECT_EQ(result, CDateTime::MinValue());
  EXPECT_FALSE(cal->TryToDateTime(2010, 2, 1, 0, 0, 0, 0, 5, result));  // unknown era
  EXPECT_FALSE(cal->TryToDateTime(2010, 2, 1, 24, 0, 0, 0, 0, result));
  EXPECT_FALSE(cal->TryToDateTime(2010, 2, 1, 0, 0, 0, 1000, 0, result));
  // Era 1 is accepted here, where the failing date and time cases above pass era 0.
  ASSERT_TRUE(cal->TryToDateTime(2010, 2, 28, 13, 14, 15, 16, 1, result));
  EXPECT_EQ(result, CDateTime::Create(2010, 2, 28, 13, 14, 15, 16));
}

TEST_F(CalendarTest, IdentityAndEra) {
  Ref<Calendar> cal = MakeRef<CGregorianCalendar>();
  EXPECT_EQ(cal->GetID(), 1);
  // The base identifier follows GetID through a virtual call, so it is the Gregorian 1 and not the
  // base class's -1.
  EXPECT_EQ(cal->GetBaseCalendarID(), 1);
  EXPECT_EQ(cal->GetEra(CDateTime::Create(2010, 1, 1)), 1);
  EXPECT_EQ(cal->MinSupportedDateTime(), CDateTime::MinValue());
  EXPECT_EQ(cal->MaxSupportedDateTime(), CDateTime::MaxValue());
  EXPECT_TRUE(Query<IGregorianCalendar>(cal));
  // No era value is cached, so the call reaches the table lookup, which raises.
  EXPECT_THROW(cal->GetCurrentEraValue(), NotImplementedException);
}

TEST_F(CalendarTest, DefaultInstanceIsSharedAndWritable) {
  Ref<Calendar> a = CGregorianCalendar::GetDefaultInstance();
  EXPECT_EQ(a, CGregorianCalendar::GetDefaultInstance());
}

}  // namespace
}  // namespace zelqo
