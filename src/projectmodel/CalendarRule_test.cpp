/*
 * Pins down how a calendar rule packs its kind and its weekday, day or month into an ordinary
 * date, and how it reads back as an English sentence. The encoding tests go from kinds to dates
 * and back, with the year carrying the kind and the month and day carrying the rest. The text
 * tests share a fixture that fixes the culture and builds rules straight from encoded dates. The
 * remaining tests cover defaults, change events, cloning and the comparers that sorted rule lists
 * depend on.
 */
#include "projectmodel/CalendarRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/globalization/CultureInfo.h"
#include "framework/system/CException.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// Adds the time as ticks, so a rule's encoded day and its hour can be written in one call.
CDateTime Date(int32_t y, int32_t m, int32_t d, int32_t h = 0, int32_t min = 0) {
  return CDateTime::Create(y, m, d) + CTimeSpan(int64_t{h} * CTimeSpan::TicksPerHour + int64_t{min} * CTimeSpan::TicksPerMinute);
}
// A bare time of day, for adding to an encoded date or passing to the working-hour encoders.
CTimeSpan Hours(int32_t h, int32_t m = 0) {
  return CTimeSpan(int64_t{h} * CTimeSpan::TicksPerHour + int64_t{m} * CTimeSpan::TicksPerMinute);
}

// An encoded date and the kind its year stands for.
struct DecodeCase {
  CDateTime Date;
  CalendarRuleTypeFlag Kind;
};

// The year alone decides: 31 December 1902 is still a working hour. The cases sit on both sides of
// the 1930 to 1934 block, and years without a kind of their own, such as 1901, 1904 and 1929, fall
// back to a fixed period.
TEST(CalendarRuleEncoding, DecodeRuleTypeReadsTheYear) {
  const std::vector<DecodeCase> cases = {
      {Date(1930, 1, 1), CalendarRuleType_RecurringDayPerYear}, {Date(1934, 12, 31), CalendarRuleType_RecurringDayPerYear},
      {Date(1929, 12, 31), CalendarRuleType_FixedPeriod},       {Date(1935, 1, 1), CalendarRuleType_FixedPeriod},
      {Date(1901, 1, 1), CalendarRuleType_FixedPeriod},         {Date(1904, 1, 1), CalendarRuleType_FixedPeriod},
      {Date(1902, 12, 31), CalendarRuleType_WorkingHour},       {Date(1903, 1, 2), CalendarRuleType_RecurringDayOfWeek},
      {Date(1910, 1, 15), CalendarRuleType_RecurringDayOfMonth}, {Date(1915, 5, 6), CalendarRuleType_RecurringDayPerMonth},
      {Date(1920, 12, 25), CalendarRuleType_RecurringDayOfYear}, {Date(2010, 12, 24), CalendarRuleType_FixedPeriod},
  };
  for (const DecodeCase& c : cases) {
    // The cases share one expectation, so the year tells which of them failed.
    SCOPED_TRACE(c.Date.Year());
    EXPECT_EQ(TCalendarRule::DecodeRuleType(c.Date), c.Kind);
  }
}

// Weekdays count from Sunday as 1, so 6 is Friday. For a weekday of the month, the month holds the
// occurrence: the fifth Friday becomes 6 May 1915. For a weekday of the year, the occurrence moves
// into the year instead: 1929 + 5 gives 1934. 29 February can be encoded because 1920 is a leap
// year. A working hour of 24:00 wraps round to midnight of the same encoded day.
TEST(CalendarRuleEncoding, EncodedDates) {
  const std::vector<std::pair<CDateTime, CDateTime>> cases = {
      {TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Sunday), Date(1903, 1, 1)},
      {TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Saturday), Date(1903, 1, 7)},
      {TCalendarRule::EncodeRecurringDayOfMonth(31), Date(1910, 1, 31)},
      {TCalendarRule::EncodeRecurringDayPerMonth(6, 5), Date(1915, 5, 6)},
      {TCalendarRule::EncodeRecurringDayOfYear(29, 2), Date(1920, 2, 29)},
      {TCalendarRule::EncodeRecurringDayPerYear(7, 12, 5), Date(1934, 12, 7)},
      {TCalendarRule::EncodeRecurringDayPerYear(1, 5, 2), Date(1931, 5, 1)},
      {TCalendarRule::EncodeWorkingHour(Hours(8, 30)), Date(1902, 1, 1, 8, 30)},
      {TCalendarRule::EncodeWorkingHour(CTimeSpan(CTimeSpan::TicksPerDay)), Date(1902, 1, 1)},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Dates are awkward to read in a failure, so the index points to the case.
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].first, cases[i].second);
  }
}

TEST(CalendarRuleEncoding, RejectsWeekdaysAndDatesOutsideTheirRange) {
  // Weekdays run from 1 to 7, so 8 and 0 lie just outside on either side.
  ExpectThrow<ArgumentOutOfRangeException>([] { TCalendarRule::EncodeRecurringDayPerMonth(8, 1); },
                                           u"ArgumentOutOfRange_Range - ADay");
  ExpectThrow<ArgumentOutOfRangeException>([] { TCalendarRule::EncodeRecurringDayPerYear(0, 1, 1); },
                                           u"ArgumentOutOfRange_Range - ADay");
  // A sixth occurrence would land in 1935, which already belongs to the fixed periods.
  EXPECT_THROW(TCalendarRule::EncodeRecurringDayPerYear(1, 1, 6), ArgumentOutOfRangeException);
  // 30 February does not exist even in the leap year used for the encoding.
  EXPECT_THROW(TCalendarRule::EncodeRecurringDayOfYear(30, 2), ArgumentOutOfRangeException);
}

// Unlike the single encoder, which wraps 24:00 to midnight, the rule keeps the full span. Its Stop
// becomes 2 January 1902 and stays after its Start.
TEST(CalendarRuleEncoding, WorkingHourRuleAddsWholeSpans) {
  Ref<ICalendarRule> rule = TCalendarRule::EncodeWorkingHourRule(Hours(8), CTimeSpan(CTimeSpan::TicksPerDay));
  EXPECT_EQ(rule->get_Start(), Date(1902, 1, 1, 8));
  EXPECT_EQ(rule->get_Stop(), Date(1902, 1, 2));
  EXPECT_EQ(rule->get_RuleType(), CalendarRuleType_WorkingHour);
  // Working stays false on a working-hour rule, and the ID is null until someone sets one.
  EXPECT_FALSE(rule->get_Working());
  EXPECT_TRUE(rule->get_ID().IsNull());
}

TEST(CalendarRuleEncoding, EncodeRuleFromRealDates) {
  // Monday 2 March 2026.
  Ref<ICalendarRule> weekly =
      TCalendarRule::EncodeRule(Date(2026, 3, 2, 10), Date(2026, 3, 2, 12), true, CalendarRuleType_RecurringDayOfWeek);
  // Monday is weekday 2, so the date becomes 2 January 1903 and the hours are carried over
  // unchanged.
  EXPECT_EQ(weekly->get_Start(), Date(1903, 1, 2, 10));
  EXPECT_EQ(weekly->get_Stop(), Date(1903, 1, 2, 12));
  EXPECT_TRUE(weekly->get_Working());
  Ref<ICalendarRule> wholeDay =
      TCalendarRule::EncodeRule(Date(2026, 3, 2), Date(2026, 3, 3), false, CalendarRuleType_RecurringDayOfYear);
  EXPECT_EQ(wholeDay->get_Start(), Date(1920, 3, 2));
  // A whole day given as midnight to midnight keeps its length, with Stop on the following encoded
  // day.
  EXPECT_EQ(wholeDay->get_Stop(), Date(1920, 3, 3));
  Ref<ICalendarRule> hours =
      TCalendarRule::EncodeRule(Date(2026, 3, 2, 8), Date(2026, 3, 2, 17), false, CalendarRuleType_WorkingHour);
  // The date is dropped and just the times remain, so such a rule fits every day.
  EXPECT_EQ(hours->get_Start(), Date(1902, 1, 1, 8));
  EXPECT_EQ(hours->get_Stop(), Date(1902, 1, 1, 17));
  Ref<ICalendarRule> period =
      TCalendarRule::EncodeRule(Date(2010, 12, 24), Date(2010, 12, 27), false, CalendarRuleType_FixedPeriod);
  // Fixed periods keep their real dates.
  EXPECT_EQ(period->get_Start(), Date(2010, 12, 24));
  EXPECT_EQ(period->get_Stop(), Date(2010, 12, 27));
  // An empty span is refused, even though a rule built directly may have equal Start and Stop, as
  // the text tests do for whole days.
  ExpectThrow<ArgumentException>(
      [] { TCalendarRule::EncodeRule(Date(2026, 3, 2), Date(2026, 3, 2), false, CalendarRuleType_FixedPeriod); },
      u"Startdate must lie before stopdate.");
}

// Texts, with British English passed in (short time "H:mm", long time "HH:mm:ss", short date
// "dd/MM/yyyy"), so the patterns are fixed whatever the machine says.

class CalendarRuleText : public ::testing::Test {
 protected:
  Ref<IFormatProvider> English = MakeRef<CCultureInfo>(0x0809, false);

  std::u16string TextOf(const Ref<TCalendarRule>& rule) { return rule->GetText(English).ToNativeString(); }
  // Builds the concrete class, since the tests call GetText on it. The dates go in as they are,
  // already encoded.
  static Ref<TCalendarRule> Rule(const CDateTime& start, const CDateTime& stop, CalendarRuleTypeFlag kind,
                                 bool working = false) {
    auto rule = MakeRef<TCalendarRule>(start, stop, kind);
    rule->set_Working(working);
    return rule;
  }
};

TEST_F(CalendarRuleText, WholeDayOnAWeekday) {
  const CDateTime monday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Monday);
  // Equal Start and Stop at midnight read as the whole day, so no times appear.
  EXPECT_EQ(TextOf(Rule(monday, monday, CalendarRuleType_RecurringDayOfWeek)), u"Resources are not working on Monday");
}

TEST_F(CalendarRuleText, EverySecondMondayWithTimesRangeAndOccurrences) {
  const CDateTime monday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Monday);
  // The hours are added to the encoded Monday, which leaves its date, and so its weekday,
  // untouched.
  Ref<TCalendarRule> rule = Rule(monday + Hours(8), monday + Hours(12, 30), CalendarRuleType_RecurringDayOfWeek);
  // A Count of 2 puts "every 2nd" before the weekday; with the default of 1 the text names just
  // the day.
  rule->set_Count(2);
  rule->set_RangeStart(Date(2026, 3, 2));
  rule->set_Occurrences(5);
  EXPECT_EQ(TextOf(rule),
            u"Resources are not working on every 2nd Monday between 8:00 and 12:30, starting at 02/03/2026 for 5 "
            u"occurences");
}

TEST_F(CalendarRuleText, RangePieces) {
  const CDateTime friday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Friday);
  Ref<TCalendarRule> rule = Rule(friday, friday, CalendarRuleType_RecurringDayOfWeek, true);
  // An end without a start gives a single piece; once both are set they are joined by "and", the
  // start first.
  rule->set_RangeEnd(Date(2026, 6, 30));
  EXPECT_EQ(TextOf(rule), u"Resources are working on Friday, ending at 30/06/2026");
  rule->set_RangeStart(Date(2026, 1, 1));
  EXPECT_EQ(TextOf(rule), u"Resources are working on Friday, starting at 01/01/2026 and ending at 30/06/2026");
}

// One sentence for each kind, and three for fixed periods, whose wording depends on the span: a
// single date, a date with times, or two dates each with its time.
TEST_F(CalendarRuleText, EveryKind) {
  // The member Rule hides the fixture's function just inside this struct; the cases below still
  // call the function.
  struct Case {
    Ref<TCalendarRule> Rule;
    const char16_t* Text;
  };
  // Occurrence 5 reads as "last" and not as "5th", for a month can lack a fifth Friday.
  const CDateTime lastFriday = TCalendarRule::EncodeRecurringDayPerMonth(6, 5);
  const CDateTime secondSundayOfMay = TCalendarRule::EncodeRecurringDayPerYear(1, 5, 2);
  const std::vector<Case> cases = {
      {Rule(Date(1902, 1, 1, 8), Date(1902, 1, 1, 17), CalendarRuleType_WorkingHour),
       u"Resources are normally working between 8:00 and 17:00"},
      {Rule(Date(1910, 1, 15), Date(1910, 1, 15), CalendarRuleType_RecurringDayOfMonth),
       u"Resources are not working on the 15th day of the month"},
      {Rule(lastFriday + Hours(13), lastFriday + Hours(17), CalendarRuleType_RecurringDayPerMonth, true),
       u"Resources are working on every last Friday of the month between 13:00 and 17:00"},
      {Rule(Date(1920, 12, 25), Date(1920, 12, 25), CalendarRuleType_RecurringDayOfYear),
       u"Resources are not working on every December 25th"},
      {Rule(secondSundayOfMay, secondSundayOfMay, CalendarRuleType_RecurringDayPerYear),
       u"Resources are not working on every 2nd Sunday in May"},
      {Rule(Date(2010, 12, 24), Date(2010, 12, 24), CalendarRuleType_FixedPeriod),
       u"Resources are not working on 24 December 2010"},
      {Rule(Date(2010, 12, 24, 9), Date(2010, 12, 24, 12), CalendarRuleType_FixedPeriod),
       u"Resources are not working on 24 December 2010 between 9:00 and 12:00"},
      {Rule(Date(2010, 12, 24, 9), Date(2010, 12, 27, 12), CalendarRuleType_FixedPeriod),
       u"Resources are not working between 24 December 2010, 9:00 and 27 December 2010, 12:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.Rule), std::u16string(c.Text));
}

// Each time picks its own format: 08:00:30 has seconds and takes the long pattern, while 9:00 on
// the other side stays short. A Count of 3 turns "the month" into "every 3rd month".
TEST_F(CalendarRuleText, MonthlyRuleEveryThirdMonthAndSecondsInTimes) {
  Ref<TCalendarRule> rule = Rule(Date(1910, 1, 1) + CTimeSpan(8 * CTimeSpan::TicksPerHour + 30 * CTimeSpan::TicksPerSecond),
                                 Date(1910, 1, 1, 9), CalendarRuleType_RecurringDayOfMonth);
  rule->set_Count(3);
  EXPECT_EQ(TextOf(rule), u"Resources are not working on the 1st day of every 3rd month between 08:00:30 and 9:00");
}

// The month of a 1915 date holds the occurrence, so June means a sixth. The constructor accepts
// it, and the error comes when the text is asked for.
TEST_F(CalendarRuleText, OccurrenceOutsideItsRangeRaises) {
  Ref<TCalendarRule> rule = Rule(Date(1915, 6, 2), Date(1915, 6, 2), CalendarRuleType_RecurringDayPerMonth);
  ExpectThrow<ArgumentOutOfRangeException>([&] { rule->GetText(English); }, u"ArgumentOutOfRange_Range - Occurance");
}

// Objects.

TEST(CalendarRule, NewRuleDefaults) {
  auto rule = MakeRef<TCalendarRule>();
  EXPECT_TRUE(rule->get_ID().IsNull());
  EXPECT_EQ(rule->get_Count(), 1);
  EXPECT_EQ(rule->get_Occurrences(), 0);
  EXPECT_EQ(rule->get_RuleType(), CalendarRuleType_WorkingHour);
  EXPECT_FALSE(rule->get_Working());
  EXPECT_EQ(rule->get_Start().Ticks(), 0);
  EXPECT_EQ(rule->get_RangeEnd().Ticks(), 0);
}

// Covers each written property twice over: writes of the present value stay silent, and real
// changes raise one event each, under the property's name and in the order written.
TEST(CalendarRule, WritesRaiseAChangeOnlyWhenTheValueChanges) {
  auto rule = MakeRef<TCalendarRule>(Date(1903, 1, 2), Date(1903, 1, 2), CalendarRuleType_RecurringDayOfWeek);
  std::vector<std::u16string> changes;
  // Collects the property names in a vector owned by the test.
  struct Listener : TObject {
    std::vector<std::u16string>* Names;
    void Changed(TObject*, PropertyChangedEventArgs* e) { Names->push_back(e->PropertyName.ToNativeString()); }
  } listener;
  listener.Names = &changes;
  rule->get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&Listener::Changed>(&listener));
  // These repeat the value from the constructor and the defaults for Working and Count.
  rule->set_Start(Date(1903, 1, 2));
  rule->set_Working(false);
  rule->set_Count(1);
  EXPECT_TRUE(changes.empty());
  rule->set_Start(Date(1903, 1, 3));
  rule->set_Stop(Date(1903, 1, 3));
  rule->set_RangeStart(Date(2026, 1, 1));
  rule->set_RangeEnd(Date(2026, 2, 1));
  rule->set_Count(2);
  rule->set_Occurrences(3);
  rule->set_RuleType(CalendarRuleType_FixedPeriod);
  rule->set_Working(true);
  EXPECT_EQ(changes, (std::vector<std::u16string>{u"Start", u"Stop", u"RangeStart", u"RangeEnd", u"Count", u"Occurrences",
                                                  u"RuleType", u"Working"}));
  // The listener is on the stack and is destroyed before rule, so the handler comes off while both
  // still exist.
  rule->get_PropertyChanged()->Remove(PropertyChangedEventHandlerProc::Of<&Listener::Changed>(&listener));
}

// Values differ from the defaults throughout, so a property left out of the clone would show up.
TEST(CalendarRule, CloneCopiesEveryValueAndTheID) {
  auto rule = MakeRef<TCalendarRule>(CObject(int64_t{42}));
  rule->set_Start(Date(1915, 2, 3, 9));
  rule->set_Stop(Date(1915, 2, 3, 11));
  rule->set_Count(2);
  rule->set_RangeStart(Date(2026, 1, 1));
  rule->set_RangeEnd(Date(2027, 1, 1));
  rule->set_Occurrences(4);
  rule->set_RuleType(CalendarRuleType_RecurringDayPerMonth);
  rule->set_Working(true);
  Ref<ICalendarRule> copy = RuleOf(rule->Clone());
  // Compares both as the same interface pointer, to prove that there are two objects.
  EXPECT_NE(copy.get(), static_cast<ICalendarRule*>(rule.get()));
  EXPECT_EQ(copy->get_ID(), CObject(int64_t{42}));
  EXPECT_EQ(copy->get_Start(), rule->get_Start());
  EXPECT_EQ(copy->get_Stop(), rule->get_Stop());
  EXPECT_EQ(copy->get_Count(), 2);
  EXPECT_EQ(copy->get_RangeStart(), rule->get_RangeStart());
  EXPECT_EQ(copy->get_RangeEnd(), rule->get_RangeEnd());
  EXPECT_EQ(copy->get_Occurrences(), 4);
  EXPECT_EQ(copy->get_RuleType(), CalendarRuleType_RecurringDayPerMonth);
  EXPECT_TRUE(copy->get_Working());
  // Comparison goes by Start, so a clone ranks equal to its source.
  EXPECT_EQ(rule->CompareTo(CObject(copy)), 0);
}

// The date comparer takes a rule on one side and a plain date on the other. An object that is not
// a rule raises an error instead of getting some arbitrary rank.
TEST(CalendarRule, ComparersOrderByStart) {
  Ref<ICalendarRule> early = MakeRef<TCalendarRule>(Date(1903, 1, 2), Date(1903, 1, 2), CalendarRuleType_RecurringDayOfWeek);
  Ref<ICalendarRule> late = MakeRef<TCalendarRule>(Date(1910, 1, 2), Date(1910, 1, 2), CalendarRuleType_RecurringDayOfMonth);
  auto byRule = MakeRef<RuleComparer>();
  auto byDate = MakeRef<RuleComparerByDate>();
  EXPECT_EQ(byRule->Compare(CObject(early), CObject(late)), -1);
  EXPECT_EQ(byRule->Compare(CObject(late), CObject(early)), 1);
  EXPECT_EQ(byDate->Compare(CObject(late), CObject(Date(1910, 1, 2))), 0);
  EXPECT_THROW(byRule->Compare(CObject(int32_t{1}), CObject(early)), CException);
}

}  // namespace
}  // namespace zelqo
