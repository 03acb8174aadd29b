// A profile of a TCalendar finds each day's rules by walking the rules' periods; a calendar
// of any other class is asked day by day. Both must give the same points to the tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/collections/generic/CList.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "projectmodel/testing/WeekdayCalendar.h"

namespace zelqo {
namespace {

constexpr int64_t Hour = CTimeSpan::TicksPerHour;

// A calendar of another class that answers what calendar answers: asked day by day.
class AskedDayByDay : public Implements<TBaseInterfacedObject, ICalendar> {
 public:
  explicit AskedDayByDay(Ref<ICalendar> calendar) : Calendar_(std::move(calendar)) {}

  CObject get_ID() override { return Calendar_->get_ID(); }
  void set_ID(const CObject&) override {}
  CString get_Description() override { return Calendar_->get_Description(); }
  void set_Description(const CString&) override {}
  Ref<ICalendar> get_Parent() override { return Calendar_->get_Parent(); }
  void set_Parent(const Ref<ICalendar>&) override {}
  Ref<ICalendarRuleList> get_Rules() override { return Calendar_->get_Rules(); }
  void set_Rules(const Ref<ICalendarRuleList>&) override {}
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime& stop, CalendarRuleType filter,
                                         bool deep) override {
    return Calendar_->GetRules(start, stop, filter, deep);
  }

 private:
  Ref<ICalendar> Calendar_;
};

CTimeSpan Hours(int64_t h) { return CTimeSpan(h * Hour); }

Ref<ICalendarRule> Rule(const CDateTime& start, const CDateTime& stop, CalendarRuleTypeFlag kind, bool working) {
  Ref<ICalendarRule> rule = MakeRef<TCalendarRule>(start, stop, kind);
  rule->set_Working(working);
  return rule;
}

// Two shifts on weekdays; every other Friday off from 8 January 2027; Wednesdays 12-13 off
// for ten weeks from 6 January 2027; Saturday mornings worked until the end of 2027.
Ref<ICalendar> WeeklyRules() {
  Ref<ICalendar> c = testing::WeekdayCalendar({{6, 14}, {14, 22}});
  Ref<ICalendarRuleList> rules = c->get_Rules();
  const CDateTime friday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Friday));
  Ref<ICalendarRule> fridays = Rule(friday, friday, CalendarRuleType_RecurringDayOfWeek, false);
  fridays->set_Count(2);
  fridays->set_RangeStart(CDateTime::Create(2027, 1, 8));
  rules->Add(fridays);
  const CDateTime wednesday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Wednesday));
  Ref<ICalendarRule> lunch =
      Rule(wednesday + Hours(12), wednesday + Hours(13), CalendarRuleType_RecurringDayOfWeek, false);
  lunch->set_Occurrences(10);
  lunch->set_RangeStart(CDateTime::Create(2027, 1, 6));
  rules->Add(lunch);
  const CDateTime saturday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Saturday));
  Ref<ICalendarRule> mornings =
      Rule(saturday + Hours(8), saturday + Hours(12), CalendarRuleType_RecurringDayOfWeek, true);
  mornings->set_RangeEnd(CDateTime::Create(2027, 12, 31));
  rules->Add(mornings);
  return c;
}

// Office hours with holidays, working Saturday mornings, a stoppage from Tuesday noon to
// Thursday 10:00, overlapping periods, and two periods stored out of date order.
Ref<ICalendar> DayExceptions() {
  Ref<ICalendar> c = testing::WeekdayCalendar({{8, 12}, {13, 17}});
  Ref<ICalendarRuleList> rules = c->get_Rules();
  const CDateTime first = CDateTime::Create(2027, 1, 4);
  for (int32_t d = 3; d < 400; d += 11)
    rules->Add(TCalendarRule::EncodeRule(first.AddDays(d), first.AddDays(d + 1), false, CalendarRuleType_FixedPeriod));
  for (int32_t d = 5; d < 400; d += 28)
    rules->Add(TCalendarRule::EncodeRule(first.AddDays(d) + Hours(8), first.AddDays(d) + Hours(12), true,
                                         CalendarRuleType_FixedPeriod));
  rules->Add(TCalendarRule::EncodeRule(first.AddDays(15) + Hours(12), first.AddDays(17) + Hours(10), false,
                                       CalendarRuleType_FixedPeriod));
  rules->Add(TCalendarRule::EncodeRule(first.AddDays(15) + Hours(9), first.AddDays(16) + Hours(20), true,
                                       CalendarRuleType_FixedPeriod));
  // set_Item stores without sorting: the day's lookup reads the list as it lies.
  const int32_t a = rules->Count() - 5, b = rules->Count() - 12;
  Ref<ICalendarRule> ra = rules->get_Item_rule(a), rb = rules->get_Item_rule(b);
  rules->set_Item_rule(a, rb);
  rules->set_Item_rule(b, ra);
  return c;
}

// Two shifts with yearly and monthly rules: Christmas, 29 February, the last Monday of May
// and the first Monday of October off, the second Sunday of May worked 10-14, the 15th off
// 10-11, every other last Friday of a month off from March 2027, the fourth Thursday off.
Ref<ICalendar> YearlyRules() {
  Ref<ICalendar> c = testing::WeekdayCalendar({{6, 14}, {14, 22}});
  Ref<ICalendarRuleList> rules = c->get_Rules();
  for (const CDateTime& day :
       {TCalendarRule::EncodeRecurringDayOfYear(25, 12), TCalendarRule::EncodeRecurringDayOfYear(29, 2),
        TCalendarRule::EncodeRecurringDayPerYear(2, 5, 5), TCalendarRule::EncodeRecurringDayPerYear(2, 10, 1)})
    rules->Add(Rule(day, day, TCalendarRule::DecodeRuleType(day), false));
  const CDateTime mothers = TCalendarRule::EncodeRecurringDayPerYear(1, 5, 2);
  rules->Add(Rule(mothers + Hours(10), mothers + Hours(14), CalendarRuleType_RecurringDayPerYear, true));
  const CDateTime fifteenth = TCalendarRule::EncodeRecurringDayOfMonth(15);
  rules->Add(Rule(fifteenth + Hours(10), fifteenth + Hours(11), CalendarRuleType_RecurringDayOfMonth, false));
  const CDateTime lastFriday = TCalendarRule::EncodeRecurringDayPerMonth(6, 5);
  Ref<ICalendarRule> fridays = Rule(lastFriday, lastFriday, CalendarRuleType_RecurringDayPerMonth, false);
  fridays->set_Count(2);
  fridays->set_RangeStart(CDateTime::Create(2027, 3, 1));
  rules->Add(fridays);
  const CDateTime fourthThursday = TCalendarRule::EncodeRecurringDayPerMonth(5, 4);
  rules->Add(Rule(fourthThursday, fourthThursday, CalendarRuleType_RecurringDayPerMonth, false));
  return c;
}

// A grandparent of two shifts, a parent with Christmas off, a child that works Saturdays and
// a late shift on top.
Ref<ICalendar> ParentChain() {
  Ref<ICalendar> parent = Factory::Instance()->CreateCalendar(CObject(int64_t{-2}));
  parent->set_Parent(testing::WeekdayCalendar({{6, 14}, {14, 22}}));
  const CDateTime christmas = TCalendarRule::EncodeRecurringDayOfYear(25, 12);
  parent->get_Rules()->Add(Rule(christmas, christmas, CalendarRuleType_RecurringDayOfYear, false));
  Ref<ICalendar> child = Factory::Instance()->CreateCalendar(CObject(int64_t{-3}));
  child->set_Parent(parent);
  const CDateTime saturday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Saturday));
  child->get_Rules()->Add(Rule(saturday, saturday, CalendarRuleType_RecurringDayOfWeek, true));
  child->get_Rules()->Add(TCalendarRule::EncodeWorkingHourRule(Hours(22), CTimeSpan(CTimeSpan::TicksPerDay)));
  return child;
}

Ref<ICalendar> AroundTheClock() {
  Ref<ICalendar> c = Factory::Instance()->CreateCalendar(CObject(int64_t{-4}));
  c->get_Rules()->Add(TCalendarRule::EncodeWorkingHourRule(CTimeSpan(), CTimeSpan(CTimeSpan::TicksPerDay)));
  return c;
}

Ref<ICalendar> NoRules() { return Factory::Instance()->CreateCalendar(CObject(int64_t{-5})); }

Ref<ICalendar> SundaysOff() {
  Ref<ICalendar> c = Factory::Instance()->CreateCalendar(CObject(int64_t{-6}));
  const CDateTime sunday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Sunday));
  c->get_Rules()->Add(Rule(sunday, sunday, CalendarRuleType_RecurringDayOfWeek, false));
  return c;
}

struct WalkCase {
  const char* Name;
  std::function<Ref<ICalendar>()> Calendar;
  int32_t Days;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.Name; }

struct Point {
  int64_t Ticks;
  double Units;
  uint32_t Flags;
  bool operator==(const Point&) const = default;
};

void PrintTo(const Point& p, std::ostream* os) {
  const CDateTime d = CDateTime::Create(p.Ticks);
  *os << "{" << d.Year() << "-" << d.Month() << "-" << d.Day() << " " << d.Hour() << ":" << d.Minute() << ", "
      << p.Units << ", " << p.Flags << "}";
}

const CDateTime Start = CDateTime::Create(2027, 1, 4) + Hours(10);

// Units written and booked before any preparation, so that days keep (and clear the flags
// of) values of their own.
void WriteAndBook(AvailabilityProfile& profile, int32_t days) {
  profile.SumInterval(Start + Hours(1), Start + Hours(30), 0.5, true);
  profile.AddToInterval(Start.AddDays(days / 2) + Hours(-3), Start.AddDays(days / 2) + Hours(5), -0.25, true, true);
}

// Prepared from Monday 4 January 2027 10:00 over the days, after write.
std::vector<Point> Prepared(const Ref<ICalendar>& calendar, int32_t days,
                            const std::function<void(AvailabilityProfile&, int32_t)>& write = WriteAndBook) {
  auto profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(calendar);
  const CDateTime start = Start;
  write(*profile, days);
  profile->PrepareDateRange(start, start.AddDays(days));
  // A range before the prepared one, as a backward search prepares.
  profile->PrepareDateRange(start.AddDays(-3), start);
  std::vector<Point> points;
  Ref<IAvailabilityPointList> list = profile->get_Points();
  for (int32_t i = 0; i < list->Count(); ++i) {
    Ref<IAvailabilityPoint> p = list->get_Item_point(i);
    points.push_back({p->get_DateTime().Ticks(), p->get_Units(), p->get_Flags().Bits()});
  }
  return points;
}

class PeriodWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PeriodWalk, GivesThePointsOfTheDayWalk) {
  const WalkCase& c = GetParam();
  Ref<ICalendar> calendar = c.Calendar();
  const std::vector<Point> periods = Prepared(calendar, c.Days);
  const std::vector<Point> days = Prepared(MakeRef<AskedDayByDay>(calendar), c.Days);
  EXPECT_EQ(periods.size(), days.size());
  EXPECT_EQ(periods, days);
}

// Weeks of days that begin with the same values, some flagged: each kind of day gives the
// points of the day walk wherever it recurs, also after a booking that ends mid-day.
TEST_P(PeriodWalk, GivesThePointsOfTheDayWalkUnderBookingsOfWeeks) {
  const WalkCase& c = GetParam();
  auto bookWeeks = [](AvailabilityProfile& profile, int32_t days) {
    profile.AddToInterval(Start.AddDays(1) + Hours(3), Start.AddDays(1 + days / 3) + Hours(7), -0.5, true, true);
    profile.SumInterval(Start.AddDays(days / 2), Start.AddDays(days / 2 + days / 4) + Hours(13), 0.25, true);
  };
  Ref<ICalendar> calendar = c.Calendar();
  EXPECT_EQ(Prepared(calendar, c.Days, bookWeeks), Prepared(MakeRef<AskedDayByDay>(calendar), c.Days, bookWeeks));
}

constexpr int32_t Year = 365, Century = 36525;

INSTANTIATE_TEST_SUITE_P(
    CalendarsAndSpans, PeriodWalk,
    ::testing::Values(WalkCase{"WeeklyRulesDay", WeeklyRules, 1}, WalkCase{"WeeklyRulesWeek", WeeklyRules, 7},
                      WalkCase{"WeeklyRulesYear", WeeklyRules, Year},
                      WalkCase{"DayExceptionsWeek", DayExceptions, 7},
                      WalkCase{"DayExceptionsYear", DayExceptions, Year},
                      WalkCase{"YearlyRulesDay", YearlyRules, 1},
                      WalkCase{"YearlyRulesFourYears", YearlyRules, 4 * Year + 1},
                      WalkCase{"ParentChainWeek", ParentChain, 7},
                      WalkCase{"ParentChainTwoYears", ParentChain, 2 * Year},
                      WalkCase{"AroundTheClockDay", AroundTheClock, 1},
                      WalkCase{"AroundTheClockCentury", AroundTheClock, Century},
                      WalkCase{"NoRulesDay", NoRules, 1}, WalkCase{"NoRulesCentury", NoRules, Century},
                      WalkCase{"SundaysOffCentury", SundaysOff, Century}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zelqo
