/*
 * Finds the calendar rules that apply on a given day by turning that day into encoded dates and
 * binary-searching a list sorted by Start. Add keeps the order that Search depends on, and
 * RawRules supplies a plain pointer array that is rebuilt when the list's version moves. GetRules
 * builds one key per requested kind, AppendDay walks the rules on that encoded day, and Applies
 * decides whether a recurring rule's range and cycle take in the real day. Fixed periods carry
 * real dates, so they are scanned from 1935 onwards instead.
 */
#include "projectmodel/CalendarRuleList.h"

#include <algorithm>

#include "framework/collections/generic/CList.h"
#include "framework/system/CException.h"
#include "framework/system/DateExtensions.h"
#include "framework/system/Environment.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

// Lets the week arithmetic in Applies stay in whole ticks.
constexpr int64_t TicksPerDay = CTimeSpan::TicksPerDay;

enum class Cycle { Weeks, Months, Years };

// Range and repeat tests of a recurring rule on day.
bool Applies(ICalendarRule* rule, const CDateTime& day, Cycle cycle) {
  // Zero ticks mean an open end. Both bounds are compared with the full value of day, so a bound
  // later than midnight shuts out its own day when day is midnight.
  const CDateTime rangeStart = rule->get_RangeStart(), rangeEnd = rule->get_RangeEnd();
  if (rangeStart.Ticks() != 0 && rangeStart > day) return false;
  if (rangeEnd.Ticks() != 0 && rangeEnd < day) return false;
  // A count below 1 would divide by zero; such a rule repeats every cycle.
  const int32_t count = std::max(rule->get_Count(), 1);
  const int32_t occurrences = rule->get_Occurrences();
  // A rule for every cycle without a limit needs no cycle number.
  if (count <= 1 && occurrences < 1) return true;
  int64_t n;
  switch (cycle) {
    case Cycle::Weeks:
      // Whole weeks since RangeStart: from 2 March to 16 March 2026 is 14 days, so n is 2.
      n = (day.Ticks() - rangeStart.Ticks()) / TicksPerDay / 7;
      break;
    case Cycle::Months:
      // Calendar months apart, whatever the day of the month: 31 January to 1 February counts as
      // 1.
      n = int64_t{12} * (day.Year() - rangeStart.Year()) + (day.Month() - rangeStart.Month());
      break;
    case Cycle::Years:
    default:
      n = day.Year() - rangeStart.Year();
      break;
  }
  // n / count numbers the hits from 0. With count 2 and occurrences 3, n = 0, 2 and 4 pass, while
  // 6 gives 3 and fails.
  return n % count == 0 && (occurrences <= 0 || n / count < occurrences);
}

}  // namespace

TCalendarRuleList::TCalendarRuleList()
    : RuleComparer_(MakeRef<RuleComparer>()), RuleComparerByDate_(MakeRef<RuleComparerByDate>()) {}

Ref<ICalendarRule> TCalendarRuleList::get_Item_rule(int32_t index) { return RuleOf(get_Item(index)); }

void TCalendarRuleList::set_Item_rule(int32_t index, const Ref<ICalendarRule>& value) {
  // A Start out of order here makes later binary searches miss rules.
  set_Item(index, CObject(value));
}

int32_t TCalendarRuleList::Add(const Ref<ICalendarRule>& rule) {
  if (!rule) throw ArgumentNullException(CString(u"Rule"));
  const CObject item(rule);
  const int32_t position = BinarySearch(0, Count(), item, RuleComparer_);
  if (position >= 0) {
    const CObject args[] = {item};
    throw ArgumentException(Environment::GetResourceString(CString(u"Argument_AddingDuplicate__"), args));
  }
  // BinarySearch answers the complement of the insertion point on a miss: a Start that belongs at
  // index 1 gives -2, and ~(-2) is 1 again.
  Insert(~position, item);
  return position;
}

int32_t TCalendarRuleList::Add(const CObject& value) { return Add(RuleOf(value)); }

int32_t TCalendarRuleList::IndexOf(const CObject& value) {
  if (value.IsNull()) throw ArgumentNullException(CString(u"Value"));
  const int32_t position = BinarySearch(0, Count(), value, RuleComparer_);
  return position >= 0 ? position : -1;
}

int32_t TCalendarRuleList::IndexOf(const CDateTime&) { throw NotImplementedException(); }

Ref<ICalendarRule> TCalendarRuleList::Lookup(const CObject& id) {
  // The order is by Start, so an ID needs a linear walk.
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<ICalendarRule> rule = get_Item_rule(i);
    if (rule->get_ID() == id) return rule;
  }
  return nullptr;
}

CObject TCalendarRuleList::AddingNew() { return CObject(Factory::Instance()->CreateCalendarRule(CObject())); }

CObject TCalendarRuleList::Clone() {
  Ref<ICalendarRuleList> copy = Factory::Instance()->CreateCalendarRuleList();
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<ICloneable> rule = Query<ICloneable>(get_Item_rule(i));
    // A rule without ICloneable is shared by both lists. Going through Add sorts the copy afresh
    // and raises on equal Starts.
    copy->Add(rule ? RuleOf(rule->Clone()) : get_Item_rule(i));
  }
  return CObject(copy);
}

const std::vector<ICalendarRule*>& TCalendarRuleList::RawRules() {
  // The returned reference is to the cached vector itself, so a later call after a change of the
  // list alters what the caller holds.
  if (RawVersion_ != Version_) {
    Raw_.resize(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < Count(); ++i) Raw_[static_cast<size_t>(i)] = get_Item_rule(i).get();
    RawVersion_ = Version_;
  }
  return Raw_;
}

int32_t TCalendarRuleList::Search(const CDateTime& date) {
  const std::vector<ICalendarRule*>& rules = RawRules();
  const int64_t ticks = date.Ticks();
  auto it = std::lower_bound(rules.begin(), rules.end(), ticks,
                             [](ICalendarRule* r, int64_t t) { return r->get_Start().Ticks() < t; });
  return static_cast<int32_t>(it - rules.begin());
}

template <class Test>
void TCalendarRuleList::AppendDay(const CDateTime& key, const Ref<List<Ref<ICalendarRule>>>& result, Test test) {
  const int64_t day = key.Date().Ticks();
  const std::vector<ICalendarRule*>& rules = RawRules();
  // Equal encoded days lie side by side, so the first rule of another day ends the walk.
  for (size_t i = static_cast<size_t>(Search(key)); i < rules.size(); ++i) {
    ICalendarRule* rule = rules[i];
    if (rule->get_Start().Date().Ticks() != day) break;
    if (test(rule)) result->Add(Ref<ICalendarRule>::Retain(rule));
  }
}

Ref<List<Ref<ICalendarRule>>> TCalendarRuleList::GetRules(const CDateTime& start, const CDateTime& stop,
                                                          CalendarRuleType filter) {
  Ref<List<Ref<ICalendarRule>>> result = MakeRef<CList<Ref<ICalendarRule>>>();
  const CDateTime day = CDateTime::Create(start.Ticks());
  const int32_t month = day.Month(), dayOfMonth = day.Day();
  const CTimeSpan time = day.TimeOfDay();
  const int32_t weekday = day.DayOfWeek().ToInteger() + 1;
  const bool perMonth = filter.Contains(CalendarRuleType_RecurringDayPerMonth);
  const bool perYear = filter.Contains(CalendarRuleType_RecurringDayPerYear);
  int32_t occurrence = 1;
  bool last = false;
  if (perMonth || perYear) {
    // Day 27 gives 26 / 7 + 1 = 4, the fourth such weekday. In a 28-day month no further one
    // follows, so last is true as well.
    occurrence = (dayOfMonth - 1) / 7 + 1;
    last = (dayOfMonth - 1) / 7 >= 3 && CDateTime::DaysInMonth(day.Year(), month) - dayOfMonth < 7;
  }
  // Keeps the time of day of start; at midnight the search takes in the whole encoded day.
  auto key = [&](int32_t y, int32_t m, int32_t d) { return CDateTime::Create(y, m, d) + time; };
  auto recurring = [&](Cycle cycle) {
    return [&day, cycle](ICalendarRule* rule) {
      return rule->get_RuleType() == CalendarRuleType_WorkingHour || Applies(rule, day, cycle);
    };
  };

  if (filter.Contains(CalendarRuleType_WorkingHour))
    AppendDay(CDateTime::Create(1902, 1, 1), result, [](ICalendarRule*) { return true; });
  if (filter.Contains(CalendarRuleType_RecurringDayOfWeek)) AppendDay(key(1903, 1, weekday), result, recurring(Cycle::Weeks));
  if (filter.Contains(CalendarRuleType_RecurringDayOfMonth))
    AppendDay(key(1910, 1, dayOfMonth), result, recurring(Cycle::Months));
  if (perMonth) {
    AppendDay(key(1915, occurrence, weekday), result, recurring(Cycle::Months));
    // A fourth weekday that is also the last must match rules coded as 5 too. A real fifth one has
    // already been looked up under 5.
    if (occurrence == 4 && last) AppendDay(key(1915, 5, weekday), result, recurring(Cycle::Months));
  }
  if (filter.Contains(CalendarRuleType_RecurringDayOfYear))
    AppendDay(key(1920, month, dayOfMonth), result, recurring(Cycle::Years));
  if (perYear) {
    // Occurrences 1 to 5 map to the years 1930 to 1934.
    AppendDay(key(1929 + occurrence, month, weekday), result, recurring(Cycle::Years));
    if (occurrence == 4 && last) AppendDay(key(1934, month, weekday), result, recurring(Cycle::Years));
  }
  if (filter.Contains(CalendarRuleType_FixedPeriod)) {
    const CDateTime s = day.Date(), e = CDateTime::Create(stop.Ticks()).Date();
    const std::vector<ICalendarRule*>& rules = RawRules();
    for (size_t i = static_cast<size_t>(Search(CDateTime::Create(1935, 1, 1))); i < rules.size(); ++i) {
      ICalendarRule* rule = rules[i];
      const CDateTime ruleStart = rule->get_Start();
      // Starts ascend, so no later rule can cover this day.
      if (ruleStart.Date() > s) break;
      // Stop is exclusive. The end must reach the rule's Start, so a rule from 10:00 is missed if
      // stop lies on the same day as start.
      if (s < rule->get_Stop() && e >= ruleStart) result->Add(Ref<ICalendarRule>::Retain(rule));
    }
  }
  return result;
}

}  // namespace zelqo
