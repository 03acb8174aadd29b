/*
 * Checks the date value type through its public calls: building and refusing dates, splitting them
 * into parts, arithmetic, comparison, boxing, day-count and file-time conversion, and text.
 * Failures are turned into strings by Raised and dates by Text, so an expectation compares both
 * the exception class and its message, or a whole date, at once. Tests that need the current time
 * or a zone run on a fixture with a fixed clock one hour ahead of UTC. The text handlers are
 * shared by the whole process, so the two tests that replace them must install the framework's
 * handlers again before they end.
 */
#include "framework/system/CDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/globalization/Globalization.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/SystemClock.h"
#include "framework/system/TimeZone.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

constexpr int64_t D = CTimeSpan::TicksPerDay;
constexpr int64_t H = CTimeSpan::TicksPerHour;
// One millisecond is 10,000 ticks of 100 ns; expected tick changes below are written as multiples
// of these three units.
constexpr int64_t MS = CTimeSpan::TicksPerMillisecond;

// Runs f and gives the kind and message of what it raised as one string. Handlers are tried from
// top to bottom, so the range error stands before the argument error and the general CException
// comes last; in another order a broader handler could take the exception and change the prefix.
// An exception of an unrelated type is not caught and fails the test.
template <class F>
std::string Raised(F f) {
  try {
    f();
  } catch (const ArgumentOutOfRangeException& e) {
    return "ArgumentOutOfRange: " + e.GetMessage().ToUtf8();
  } catch (const ArgumentException& e) {
    return "Argument: " + e.GetMessage().ToUtf8();
  } catch (const CException& e) {
    // Other framework exceptions show their own class name, so an unexpected type can be read from
    // the failure text.
    return e.ClassName().ToUtf8() + ": " + e.GetMessage().ToUtf8();
  }
  // Reached when f returns normally, so a missing exception shows as a plain mismatch.
  return "none";
}

// yyyy-mm-dd hh:mm:ss.fff of a date, for readable failures.
std::string Text(const CDateTime& d) {
  // A date with a four-digit year takes 23 characters and the terminator, so 32 bytes are enough
  // for the whole range.
  char buffer[32];
  // Milliseconds have no accessor, so they are cut from the ticks: whole milliseconds since year
  // 1, modulo 1000. Ticks below a millisecond are dropped, so dates 5 ticks apart can give the
  // same text.
  snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.Year(), d.Month(), d.Day(), d.Hour(),
           d.Minute(), d.Second(), static_cast<int>(d.InternalTicks() / MS % 1000));
  return buffer;
}

class CDateTimeClock : public testing::Test {
 protected:
  // 2011-03-15 10:20:30.456 UTC, one hour east of Greenwich.
  FixedClock Clock{CDateTime::Create(2011, 3, 15, 10, 20, 30, 456), CTimeSpan(H)};

 private:
  // Declared after Clock because members are built in order and destroyed in reverse: the clock
  // exists before it is installed here and outlives the installation.
  ScopedClock Installed_{Clock};
};

// The rows take the leap rules one by one: 2012 divides by 4, 1900 by 100 but not 400, and 2000 by
// 400. The others sit on either side of the limits for year, month and day.
TEST(CDateTime, BuildsValidDatesAndRejectsOthers) {
  const struct {
    int y, m, d;
    bool valid;
  } cases[] = {
      {2010, 2, 29, false}, {2012, 2, 29, true}, {2000, 2, 29, true}, {1900, 2, 29, false},
      {1, 1, 1, true},      {9999, 12, 31, true}, {0, 12, 31, false}, {10000, 1, 1, false},
      {2011, 0, 1, false},  {2011, 13, 1, false}, {2011, 4, 31, false}, {2011, 4, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    if (c.valid) {
      CDateTime d = CDateTime::Create(c.y, c.m, c.d);
      EXPECT_EQ(d.Year(), c.y);
      EXPECT_EQ(d.Month(), c.m);
      EXPECT_EQ(d.Day(), c.d);
    } else {
      // The message ends in a separator with nothing after it because this error names no
      // parameter; the trailing blank is part of the comparison.
      EXPECT_EQ(Raised([&] { CDateTime::Create(c.y, c.m, c.d); }),
                "ArgumentOutOfRange: ArgumentOutOfRange_BadYearMonthDay - ");
    }
  }
}

// The first two calls break two rules at once, so the message shows which check ran first:
// February 29 with hour 24 reports the date, and hour 24 with millisecond 1000 reports the time.
// The third breaks the millisecond rule alone.
TEST(CDateTime, ChecksDateThenTimeThenMillisecond) {
  EXPECT_EQ(Raised([] { CDateTime::Create(2010, 2, 29, 24, 0, 0, 0); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_BadYearMonthDay - ");
  EXPECT_EQ(Raised([] { CDateTime::Create(2010, 2, 28, 24, 0, 0, 1000); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_BadHourMinuteSecond - ");
  EXPECT_EQ(Raised([] { CDateTime::Create(2010, 2, 28, 23, 59, 59, 1000); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_Range - millisecond");
  EXPECT_EQ(Text(CDateTime::Create(9999, 12, 31, 23, 59, 59, 999)), "9999-12-31 23:59:59.999");
}

TEST(CDateTime, ChecksTicksAndKind) {
  EXPECT_EQ(CDateTime::Create(CDateTime::MaxTicks).Ticks(), CDateTime::MaxTicks);
  EXPECT_EQ(Raised([] { CDateTime::Create(CDateTime::MaxTicks + 1); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateTimeBadTicks - ticks");
  EXPECT_EQ(Raised([] { CDateTime::Create(int64_t{-1}); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateTimeBadTicks - ticks");
  // The value 3 fits into the two kind bits but is none of the three kinds, so the kind check has
  // to refuse it.
  EXPECT_EQ(Raised([] { CDateTime::Create(int64_t{0}, DateKind::FromInteger(3)); }),
            "Argument: Argument_InvalidDateTimeKind - kind");
  EXPECT_EQ(CDateTime::Create(int64_t{5}, DateKind::Local).Kind(), DateKind::Local);
  EXPECT_EQ(CDateTime::SpecifyKind(CDateTime::Create(int64_t{5}), DateKind::Utc).Kind(), DateKind::Utc);
  // Any kind pattern other than bit 62 alone reads as local.
  EXPECT_EQ(CDateTime::CreateFromData(0xC000'0000'0000'0000ull).Kind(), DateKind::Local);
}

// The weekday is (days since 0001-01-01 + 1) modulo 7, day 0 being a Monday. For 1899-12-30 that
// is 693,594 modulo 7 = 6, Saturday. The last days of 1600 and 2000 are day 366 and close a
// 400-year cycle. Day 60 is February 29 in 2012 but March 1 in 2100, which has no leap day.
TEST(CDateTime, ComponentsAndDayOfWeek) {
  const struct {
    int y, m, d;
    int dayOfYear;
    DayOfWeek weekday;
  } cases[] = {
      {1, 1, 1, 1, DayOfWeek::Monday},        {1899, 12, 30, 364, DayOfWeek::Saturday},
      {2000, 12, 31, 366, DayOfWeek::Sunday}, {2010, 1, 1, 1, DayOfWeek::Friday},
      {2012, 2, 29, 60, DayOfWeek::Wednesday}, {2100, 3, 1, 60, DayOfWeek::Monday},
      {9999, 12, 31, 365, DayOfWeek::Friday},  {1600, 12, 31, 366, DayOfWeek::Sunday},
  };
  for (const auto& c : cases) {
    // A time of day that is not zero proves that the date parts ignore it and that Date() removes
    // it.
    CDateTime d = CDateTime::Create(c.y, c.m, c.d, 13, 14, 15, 16);
    SCOPED_TRACE(Text(d));
    EXPECT_EQ(d.Year(), c.y);
    EXPECT_EQ(d.Month(), c.m);
    EXPECT_EQ(d.Day(), c.d);
    EXPECT_EQ(d.GetDatePart(1), c.dayOfYear);
    EXPECT_EQ(d.DayOfWeek(), c.weekday);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 14);
    EXPECT_EQ(d.Second(), 15);
    EXPECT_EQ(d.TimeOfDay().Ticks(), 13 * H + 14 * CTimeSpan::TicksPerMinute + 15 * CTimeSpan::TicksPerSecond + 16 * MS);
    EXPECT_EQ(d.Date(), CDateTime::Create(c.y, c.m, c.d));
  }
}

TEST(CDateTime, EveryDayOfFourHundredYearsRoundTrips) {
  // One Gregorian cycle covers every leap rule.
  CDateTime d = CDateTime::Create(2000, 1, 1);
  int y = 2000, m = 1, day = 1;
  // 146,097 is 400 × 365 + 97 leap days. The expected date is counted by hand beside the ticks,
  // with DaysInMonth as its one source of month lengths.
  for (int i = 0; i < 146'097; ++i) {
    // ASSERT stops at the first wrong day; with EXPECT one slip could report thousands of
    // failures.
    ASSERT_EQ(d.Year(), y);
    ASSERT_EQ(d.Month(), m);
    ASSERT_EQ(d.Day(), day);
    d = d.AddTicks(D);
    if (++day > CDateTime::DaysInMonth(y, m)) {
      day = 1;
      if (++m > 12) m = 1, ++y;
    }
  }
}

TEST(DayOfWeek, IsAnEnumerationRecordWithItsOwnType) {
  Type t = DayOfWeek::GetType();
  EXPECT_EQ(t.GetInternalType(), System_Enum);
  EXPECT_EQ(t.GetName().ToUtf8(), "DayOfWeek");
  EXPECT_EQ(DayOfWeek::FromInteger(6), DayOfWeek::Saturday);
  EXPECT_TRUE(DayOfWeek(DayOfWeek::Monday) < DayOfWeek::Tuesday);
  EXPECT_TRUE(DayOfWeek(DayOfWeek::Monday) <= DayOfWeek::Monday);
  EXPECT_EQ(DayOfWeek::FromInteger(9).ToInteger(), 9);  // no range check
}

TEST(CDateTime, DaysInMonthAndLeapYears) {
  EXPECT_EQ(CDateTime::DaysInMonth(2011, 2), 28);
  EXPECT_EQ(CDateTime::DaysInMonth(2012, 2), 29);
  EXPECT_EQ(CDateTime::DaysInMonth(2011, 12), 31);
  // This message has no parameter part, unlike the year error in the next check.
  EXPECT_EQ(Raised([] { CDateTime::DaysInMonth(2011, 13); }), "ArgumentOutOfRange: ArgumentOutOfRangeException");
  EXPECT_EQ(Raised([] { CDateTime::IsLeapYear(0); }), "ArgumentOutOfRange: ArgumentOutOfRange_Year - year");
  EXPECT_TRUE(CDateTime::IsLeapYear(2000));
  EXPECT_FALSE(CDateTime::IsLeapYear(1900));
}

// Months are counted across years, then the day is limited. From May 2011, -14 gives March 2010,
// where day 31 exists and stays; +25 gives June 2013, where 31 becomes 30. The -14 row crosses the
// start of a year, so a negative month remainder must borrow from the year.
TEST(CDateTime, AddMonthsLimitsTheDay) {
  const struct {
    CDateTime from;
    int months;
    const char* expected;
  } cases[] = {
      {CDateTime::Create(2011, 1, 31, 14, 30, 0, 0), 1, "2011-02-28 14:30:00.000"},
      {CDateTime::Create(2011, 1, 15), -1, "2010-12-15 00:00:00.000"},
      {CDateTime::Create(2012, 1, 31), 1, "2012-02-29 00:00:00.000"},
      {CDateTime::Create(2011, 12, 15), 1, "2012-01-15 00:00:00.000"},
      {CDateTime::Create(2011, 5, 31), -14, "2010-03-31 00:00:00.000"},
      {CDateTime::Create(2011, 5, 31), 25, "2013-06-30 00:00:00.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.from.AddMonths(c.months)), c.expected) << Text(c.from) << " + " << c.months;
  EXPECT_EQ(Text(CDateTime::Create(2012, 2, 29).AddYears(1)), "2013-02-28 00:00:00.000");
  EXPECT_EQ(Raised([] { CDateTime::Create(9999, 12, 1).AddMonths(1); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_Year - year");
  // As months this is 4,800,000,000, beyond 32 bits. The year error must come out, not a date made
  // from a wrapped count.
  EXPECT_EQ(Raised([] { CDateTime::Create(2000, 1, 1).AddYears(400'000'000); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_Year - year");
}

// The change is rounded to milliseconds before it becomes ticks. Half a millisecond gives 10,000
// ticks and its negative gives -10,000; adding 0.5 and truncating would turn the negative one into
// 0.
TEST(CDateTime, AddRoundsToWholeMilliseconds) {
  CDateTime noon = CDateTime::Create(2011, 6, 1, 12, 0, 0, 0);
  const struct {
    double days;
    int64_t ticks;  // expected change
  } cases[] = {
      {0.0000000001, 0},               // 0.00864 ms
      {-0.5, -12 * H},                 // exactly
      {0.5 / 86'400'000, MS},          // half a millisecond rounds away from zero
      {-0.5 / 86'400'000, -MS},
      {0.4 / 86'400'000, 0},
      {1.0 / 3, 8 * H},                // 28,800,000 ms after rounding
  };
  for (const auto& c : cases)
    EXPECT_EQ(noon.AddDays(c.days).Ticks() - noon.Ticks(), c.ticks) << c.days;
  EXPECT_EQ(noon.AddHours(1.5).Ticks() - noon.Ticks(), 90 * CTimeSpan::TicksPerMinute);
  EXPECT_EQ(noon.AddMinutes(-0.5).Ticks() - noon.Ticks(), -30 * CTimeSpan::TicksPerSecond);
}

TEST(CDateTime, ArithmeticOutOfRangeRaises) {
  EXPECT_EQ(Raised([] { CDateTime::MaxValue().AddTicks(1); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateArithmetic - value");
  EXPECT_EQ(Raised([] { CDateTime::MinValue().AddTicks(-1); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateArithmetic - value");
  EXPECT_EQ(Raised([] { CDateTime::MinValue().AddTicks(INT64_MAX); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateArithmetic - value");
  // 3,652,059 days are exactly 315,537,897,600,000 ms, the first amount refused, so the amount
  // check answers before the date arithmetic is tried.
  EXPECT_EQ(Raised([] { CDateTime::MinValue().AddDays(3'652'059); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_AddValue - value");
  // NaN compares false with any limit, so a plain "too large" test would let it through.
  EXPECT_EQ(Raised([] { CDateTime::MinValue().AddDays(std::nan("")); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_AddValue - value");
  EXPECT_EQ(Raised([] { CDateTime::MinValue().Subtract(CTimeSpan(1)); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateArithmetic - value");
  // The most negative span has no positive counterpart in 64 bits, so subtracting it cannot be
  // done by negating it and adding.
  EXPECT_EQ(Raised([] { CDateTime::MaxValue().Subtract(CTimeSpan::MinValue()); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateArithmetic - value");
  EXPECT_EQ(CDateTime::MaxValue() - CDateTime::MinValue(), CTimeSpan(CDateTime::MaxTicks));
}

TEST(CDateTime, ArithmeticKeepsTheKindButAddMonthsDoesNot) {
  CDateTime utc = CDateTime::Create(CDateTime::Create(2011, 1, 31).Ticks(), DateKind::Utc);
  EXPECT_EQ(utc.Date().Kind(), DateKind::Utc);
  EXPECT_EQ(utc.AddTicks(1).Kind(), DateKind::Utc);
  EXPECT_EQ(utc.Add(CTimeSpan(H)).Kind(), DateKind::Utc);
  EXPECT_EQ(utc.Subtract(CTimeSpan(H)).Kind(), DateKind::Utc);
  EXPECT_EQ(utc.AddMonths(1).Kind(), DateKind::Unspecified);
  // Kind plays no part in comparison or the day-count value.
  CDateTime plain = CDateTime::Create(utc.Ticks());
  EXPECT_EQ(utc, plain);
  // Equal dates must have equal hash codes, so the hash has to leave out the kind as well.
  EXPECT_EQ(utc.GetHashCode(), plain.GetHashCode());
  EXPECT_EQ(utc.ToOADate(), plain.ToOADate());
}

TEST(CDateTime, ComparesByTicks) {
  CDateTime a = CDateTime::Create(2011, 1, 1), b = CDateTime::Create(2011, 1, 2);
  EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b && a <= a && a >= a);
  EXPECT_EQ(CDateTime::Compare(a, b), -1);
  EXPECT_EQ(b.CompareTo(a), 1);
  EXPECT_EQ(a.CompareTo(a), 0);
}

TEST(CDateTime, CompareToABoxedValue) {
  CDateTime d = CDateTime::Create(2011, 1, 1);
  // A null value sorts before any date, even though there is nothing to compare with.
  EXPECT_EQ(d.CompareTo(CObject()), 1);
  EXPECT_EQ(d.CompareTo(CDateTime::Create(2010, 1, 1).ToCObject()), 1);
  EXPECT_EQ(d.CompareTo(d.ToCObject()), 0);
  EXPECT_EQ(Raised([&] { d.CompareTo(CObject::FromInteger(3)); }), "Argument: Arg_MustBeDateTime");
}

TEST(CDateTime, BoxingDropsTheKind) {
  CDateTime utc = CDateTime::Create(int64_t{123}, DateKind::Utc);
  CObject boxed = utc.ToCObject();
  EXPECT_EQ(boxed.GetKind(), System_DateTime);
  CDateTime back = CDateTime::FromCObject(boxed);
  EXPECT_EQ(back.Ticks(), 123);
  EXPECT_EQ(back.Kind(), DateKind::Unspecified);
}

// Day-counts are offset by 693,593 days to reach ticks. Zero is the exception: it stands for the
// empty date, not for 1899-12-30.
TEST(CDateTime, DayCountDates) {
  const struct {
    double dayCount;
    const char* date;
  } cases[] = {
      {0, "0001-01-01 00:00:00.000"},
      {1.5, "1899-12-31 12:00:00.000"},
      {-1.25, "1899-12-28 18:00:00.000"},  // linear: a day and a quarter before the origin
      {40'544.75, "2011-01-01 18:00:00.000"},
      {2'958'465.5, "9999-12-31 12:00:00.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(Text(CDateTime::Create(c.dayCount)), c.date);
  }
  EXPECT_DOUBLE_EQ(CDateTime::Create(1899, 12, 31, 12, 0, 0, 0).ToOADate(), 1.5);
  EXPECT_EQ(CDateTime::MinValue().ToOADate(), 0.0);
  // Dates before the day-count origin read as the empty date.
  EXPECT_EQ(CDateTime::Create(1800, 1, 1).ToOADate(), 0.0);
  // 693,593 + 2,958,466 = 3,652,059 days, which is 10000-01-01, the first day past the range. The
  // next check is the other end: -693,594 lands one day before 0001-01-01.
  EXPECT_EQ(Raised([] { CDateTime::Create(2'958'466.0); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateTimeBadTicks - ticks");
  EXPECT_EQ(Raised([] { CDateTime::Create(-693'594.0); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateTimeBadTicks - ticks");
  // NaN has no integer value, so it must be refused before the conversion to ticks.
  EXPECT_EQ(Raised([] { CDateTime::Create(std::nan("")); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_DateTimeBadTicks - ticks");
}

TEST(CDateTime, FileTimes) {
  CDateTime utc = CDateTime::Create(CDateTime::Create(1601, 1, 2).Ticks(), DateKind::Utc);
  // One day after the file-time origin is one day of ticks. The UTC kind keeps the time zone out
  // of the result.
  EXPECT_EQ(utc.ToFileTimeUtc(), D);
  EXPECT_EQ(Raised([] { CDateTime::Create(1600, 12, 31).ToFileTimeUtc(); }),
            "ArgumentOutOfRange: ArgumentOutOfRange_FileTimeInvalid - ");
}

TEST_F(CDateTimeClock, NowIsTheLocalTimeOfTheClock) {
  CDateTime now = CDateTime::Now();
  // Through the platform's day-count date, which is exact to well under a microsecond.
  EXPECT_NEAR(now.Ticks(), CDateTime::Create(2011, 3, 15, 11, 20, 30, 456).Ticks(), 10);
  EXPECT_EQ(now.Kind(), DateKind::Unspecified);
  CDateTime utcNow = CDateTime::UtcNow();
  EXPECT_EQ(Text(utcNow), "2011-03-15 10:20:30.456");
  EXPECT_EQ(utcNow.Kind(), DateKind::Utc);
}

TEST_F(CDateTimeClock, ToUniversalTimeSubtractsTheZoneOffset) {
  CDateTime local = CDateTime::Create(2011, 3, 15, 11, 0, 0, 0);
  // An unspecified date is taken as local here: 11:00 less the one-hour offset is 10:00, marked
  // UTC.
  CDateTime utc = local.ToUniversalTime();
  EXPECT_EQ(Text(utc), "2011-03-15 10:00:00.000");
  EXPECT_EQ(utc.Kind(), DateKind::Utc);
  // The UTC mark is what prevents a second subtraction, which would give 09:00.
  EXPECT_EQ(utc.ToUniversalTime(), utc);  // a UTC date is left alone
  // ToFileTime treats the unspecified date as local, while ToFileTimeUtc takes it as it stands;
  // hence the difference of one hour below.
  EXPECT_EQ(local.ToFileTime(), utc.ToFileTimeUtc());
  // A local date converts before its file time; an unspecified one does not.
  CDateTime markedLocal = CDateTime::SpecifyKind(local, DateKind::Local);
  EXPECT_EQ(markedLocal.ToFileTimeUtc(), utc.ToFileTimeUtc());
  EXPECT_EQ(local.ToFileTimeUtc(), utc.ToFileTimeUtc() + H);
  // Results are held inside the range.
  EXPECT_EQ(CDateTime::MinValue().ToUniversalTime().Ticks(), 0);
}

// Both dates have tick 0 and differ in kind alone, so the kind decides between no offset and the
// clock's one hour.
TEST_F(CDateTimeClock, TheSystemZoneAnswersZeroForUtcDates) {
  CurrentSystemTimeZone zone;
  EXPECT_EQ(zone.GetUtcOffset(CDateTime::Create(int64_t{0}, DateKind::Utc)), CTimeSpan::Zero());
  EXPECT_EQ(zone.GetUtcOffset(CDateTime::Create(int64_t{0})), CTimeSpan(H));
}

TEST(TimeZone, TheBaseClassHasNoOffset) {
  TimeZone zone;
  EXPECT_THROW(zone.GetUtcOffset(CDateTime()), EAbstractError);
}

TEST(CDateTime, TextBeforeCultureFormattingIsInstalled) {
  // Removes the handlers for the whole process. The checks use EXPECT, which carries on after a
  // failure and reaches the reinstall at the end; a failed ASSERT would return before it.
  CDateTime::SetTextHandlers(nullptr, nullptr);
  CDateTime d = CDateTime::Create(2011, 2, 3, 4, 5, 6, 7);
  // The fallback pattern has no fraction, so the 7 milliseconds do not appear.
  EXPECT_EQ(d.ToString().ToUtf8(), "02/03/2011 04:05:06");
  EXPECT_THROW(d.ToString(CString(u"yyyy")), NotImplementedException);
  EXPECT_THROW(CDateTime::Parse(CString(u"2011-02-03")), NotImplementedException);
  InstallDateTimeTextHandlers();  // the framework's start-up installed them for every other test
}

TEST(CDateTime, TextGoesThroughTheInstalledHandlers) {
  // The handlers are plain function pointers and can hold no state, so static members stand in for
  // them. Their results are recognizable: the year with the format received, and the text length
  // as ticks.
  struct Handlers {
    static CString Format(const CDateTime& d, const CString& format, IFormatProvider*) {
      return CString(std::to_string(d.Year()) + "|" + (format.IsNull() ? std::string("null") : format.ToUtf8()));
    }
    static CDateTime Parse(const CString& s) { return CDateTime::Create(int64_t{s.GetLength()}); }
  };
  CDateTime::SetTextHandlers(&Handlers::Format, &Handlers::Parse);
  CDateTime d = CDateTime::Create(2011, 2, 3);
  // ToString without a format passes a null format on, leaving the default pattern to the handler.
  EXPECT_EQ(d.ToString().ToUtf8(), "2011|null");
  EXPECT_EQ(d.ToString(CString(u"d")).ToUtf8(), "2011|d");
  EXPECT_EQ(CDateTime::Parse(CString(u"abc")).Ticks(), 3);
  InstallDateTimeTextHandlers();
}

TEST(CDateTimeArray, GrowsWithEmptyDatesAndChecksIndexes) {
  CDateTimeArray a = CDateTimeArray::Create(1);
  a.SetItem(0, CDateTime::Create(2011, 1, 1));
  // Growing keeps the element already set and fills the new places with the empty date.
  a.SetLength(3);
  EXPECT_EQ(a.Length(), 3);
  EXPECT_EQ(a[0], CDateTime::Create(2011, 1, 1));
  EXPECT_EQ(a[2], CDateTime::MinValue());
  // Index 3 equals the length, the first index past the end.
  EXPECT_THROW(a.GetItem(3), IndexOutOfRangeException);
}

}  // namespace
}  // namespace zelqo
