/*
 * Collects the rules that apply to one day from a calendar and its parents. Of builds the chain,
 * and Day turns the date into a DayKey that every Calendar in the chain uses to append its matches
 * to Day_. A Calendar translates the key into the encoded dates its rules are filed under,
 * remembers where each group lies in the list, and filters by range and recurrence. The pointers
 * handed out lead into the Facts_ of those Calendars.
 */
#include "projectmodel/internal/CalendarDayRules.h"

#include <algorithm>
#include <unordered_set>

#include "projectmodel/Calendar.h"
#include "projectmodel/CalendarRuleList.h"

namespace zelqo::internal {

namespace {

constexpr int64_t TicksPerDay = CTimeSpan::TicksPerDay;

}  // namespace

CalendarDayRules::DayKey CalendarDayRules::DayKey::Of(int64_t day) {
  const CDateTime date = CDateTime::Create(day);
  DayKey key;
  key.Day = day;
  key.Year = date.Year();
  key.Month = date.Month();
  key.DayOfMonth = date.Day();
  key.Weekday = date.DayOfWeek().ToInteger() + 1;
  key.Occurrence = (key.DayOfMonth - 1) / 7 + 1;
  // Fewer than seven days left means the weekday does not come again: in a 30-day month the 24th
  // (6 left) is a last one, the 23rd (7 left) is not.
  key.Last = (key.DayOfMonth - 1) / 7 >= 3 && CDateTime::DaysInMonth(key.Year, key.Month) - key.DayOfMonth < 7;
  return key;
}

CalendarDayRules::DayKey CalendarDayRules::DayKey::Next() const {
  DayKey key = *this;
  key.Day += TicksPerDay;
  key.Weekday = Weekday % 7 + 1;
  if (++key.DayOfMonth > CDateTime::DaysInMonth(key.Year, key.Month)) {
    key.DayOfMonth = 1;
    if (++key.Month > 12) {
      key.Month = 1;
      ++key.Year;
    }
  }
  // Computed after the rollover, since both values depend on the new day of the month and the new
  // month's length.
  key.Occurrence = (key.DayOfMonth - 1) / 7 + 1;
  key.Last = (key.DayOfMonth - 1) / 7 >= 3 && CDateTime::DaysInMonth(key.Year, key.Month) - key.DayOfMonth < 7;
  return key;
}

std::optional<CalendarDayRules> CalendarDayRules::Of(ICalendar* calendar) {
  // The chain as TCalendar::GetRules walks it: nearest first, a calendar met again ends it.
  std::vector<Ref<ICalendar>> nearestFirst;
  std::unordered_set<ICalendar*> met;
  for (Ref<ICalendar> c = Ref<ICalendar>::Retain(calendar); c && met.insert(c.get()).second; c = c->get_Parent()) {
    if (!dynamic_cast<TCalendar*>(c.get())) return std::nullopt;
    nearestFirst.push_back(c);
  }
  CalendarDayRules walk;
  // Turned round so that the root calendar leads Chain_, the order in which Day appends.
  for (auto it = nearestFirst.rbegin(); it != nearestFirst.rend(); ++it) {
    Ref<ICalendarRuleList> rules = (*it)->get_Rules();
    auto* own = dynamic_cast<TCalendarRuleList*>(rules.get());
    if (!own) return std::nullopt;
    walk.Chain_.emplace_back(*it, own);
  }
  return walk;
}

std::span<const RuleFacts* const> CalendarDayRules::Day(int64_t day) {
  Day_.clear();
  // Only the day directly after the last one can be counted on; a first call, a gap or a repeated
  // day works the key out from the date.
  const DayKey key = Last_.Day != 0 && day == Last_.Day + TicksPerDay ? Last_.Next() : DayKey::Of(day);
  Last_ = key;
  for (Calendar& calendar : Chain_) calendar.AppendDay(key, Day_);
  return Day_;
}

// Facts_ gets its full size here and never grows, so references from FactsAt and the pointers in a
// day's list stay valid while further facts are read.
CalendarDayRules::Calendar::Calendar(Ref<ICalendar> calendar, TCalendarRuleList* rules)
    : Calendar_(std::move(calendar)), Rules_(rules), Raw_(rules->RawRules()), Facts_(Raw_.size()), Read_(Raw_.size()) {}

const RuleFacts& CalendarDayRules::Calendar::FactsAt(int32_t index) {
  const auto at = static_cast<size_t>(index);
  if (!Read_[at]) {
    Facts_[at] = RuleFacts::Of(Raw_[at]);
    Read_[at] = true;
  }
  return Facts_[at];
}

// Both range ends are inclusive and 0 leaves an end open. Cycles are counted from RangeStart: with
// Count 2 and Occurrences 3 the rule applies in cycles 0, 2 and 4, while cycle 6 fails because 6 /
// 2 is not below 3.
bool CalendarDayRules::Calendar::Applies(const RuleFacts& rule, const DayKey& key, Cycle cycle) {
  const int64_t day = key.Day;
  if (rule.RangeStart != 0 && rule.RangeStart > day) return false;
  if (rule.RangeEnd != 0 && rule.RangeEnd < day) return false;
  // A count below 1 would divide by zero; such a rule repeats every cycle.
  const int32_t count = std::max(rule.Count, 1);
  if (count <= 1 && rule.Occurrences < 1) return true;
  const CDateTime rangeStart = CDateTime::Create(rule.RangeStart);
  int64_t n;
  switch (cycle) {
    case Cycle::Weeks:
      n = (day - rule.RangeStart) / TicksPerDay / 7;
      break;
    case Cycle::Months:
      // Calendar months are compared, not elapsed time: from 31 January to 1 February is already
      // one month.
      n = int64_t{12} * (key.Year - rangeStart.Year()) + (key.Month - rangeStart.Month());
      break;
    case Cycle::Years:
    default:
      n = key.Year - rangeStart.Year();
      break;
  }
  return n % count == 0 && (rule.Occurrences <= 0 || n / count < rule.Occurrences);
}

void CalendarDayRules::Calendar::AppendRules(Group& slot, int32_t year, int32_t month, int32_t day,
                                             const std::optional<Cycle>& cycle, const DayKey& date,
                                             std::vector<const RuleFacts*>& into) {
  // A negative Begin marks a slot not searched yet. A search without a match leaves Begin equal to
  // End, which AppendGroup then skips.
  if (slot.Begin < 0) {
    const CDateTime key = CDateTime::Create(year, month, day);
    slot.Begin = Rules_->Search(key);
    slot.End = slot.Begin;
    while (slot.End < static_cast<int32_t>(Raw_.size()) && FactsAt(slot.End).StartDay() == key.Ticks()) ++slot.End;
  }
  for (int32_t i = slot.Begin; i < slot.End; ++i) {
    const RuleFacts& rule = FactsAt(i);
    if (cycle && rule.Kind != CalendarRuleType_WorkingHour && !Applies(rule, date, *cycle)) continue;
    into.push_back(&rule);
  }
}

// The groups go in ascending order of encoded date, which is list order. Wednesday 15 March, for
// example, reads 1903-01-04, 1910-01-15, 1915-03-04, 1920-03-15 and 1932-03-04 after the working
// hours.
void CalendarDayRules::Calendar::AppendDay(const DayKey& k, std::vector<const RuleFacts*>& into) {
  const int64_t day = k.Day;
  const int32_t w = k.Weekday, o = k.Occurrence;
  AppendGroup(WorkingHours_, 1902, 1, 1, std::nullopt, k, into);
  AppendGroup(Weekdays_[w - 1], 1903, 1, w, Cycle::Weeks, k, into);
  AppendGroup(MonthDays_[k.DayOfMonth - 1], 1910, 1, k.DayOfMonth, Cycle::Months, k, into);
  AppendGroup(MonthWeekdays_[o - 1][w - 1], 1915, o, w, Cycle::Months, k, into);
  // A fourth weekday that is also the last one takes the rules of slot 5 too. A fifth weekday has
  // already read that slot through o, hence the test for 4.
  if (o == 4 && k.Last) AppendGroup(MonthWeekdays_[4][w - 1], 1915, 5, w, Cycle::Months, k, into);
  AppendGroup(YearDays_[k.Month - 1][k.DayOfMonth - 1], 1920, k.Month, k.DayOfMonth, Cycle::Years, k, into);
  AppendGroup(YearWeekdays_[o - 1][k.Month - 1][w - 1], 1929 + o, k.Month, w, Cycle::Years, k, into);
  if (o == 4 && k.Last) AppendGroup(YearWeekdays_[4][k.Month - 1][w - 1], 1934, k.Month, w, Cycle::Years, k, into);

  // Fixed periods: the list from 1935 on is read while the periods start on or before the
  // day, as the day's lookup reads it; a period stays in the sweep until it ends.
  if (NextFixed_ < 0) NextFixed_ = Rules_->Search(CDateTime::Create(1935, 1, 1));
  while (NextFixed_ < static_cast<int32_t>(Raw_.size()) && FactsAt(NextFixed_).StartDay() <= day)
    ActiveFixed_.push_back(NextFixed_++);
  // Stop is exclusive, so a period ending at this midnight is dropped. Erasing keeps the remaining
  // indexes in list order.
  std::erase_if(ActiveFixed_, [&](int32_t i) { return Facts_[static_cast<size_t>(i)].Stop <= day; });
  for (int32_t i : ActiveFixed_) into.push_back(&Facts_[static_cast<size_t>(i)]);
}

}  // namespace zelqo::internal
