// CalendarDayRules: the rules that a calendar and its parents lay on each day of a walk over
// many days, in the order TCalendar::GetRules (deep, every kind) lists them, without asking
// the calendar day by day. Each rule list is searched once per encoded day it can hold (a
// weekday, a day of the month, a weekday of a month, a day of the year ...), and each fixed
// period joins the walk on its first day and leaves it after its last; the day's list is then
// put together from those groups in the calendar's order.
//
//   std::optional<CalendarDayRules> rules = CalendarDayRules::Of(calendar.get());
//   for (int64_t day = first; day < stop; day += TicksPerDay) use(rules->Day(day));
//
// Days must come in ascending order (the fixed periods are swept). The facts of a rule are read
// when it is first met and kept for the walk: a walk sees the rules as they were then.
//
// Lifetime: one walk; it holds the calendars. Thread rules: the caller's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/internal/CalendarDay.h"

namespace zelqo {
class TCalendarRuleList;
}

namespace zelqo::internal {

class CalendarDayRules {
 public:
  // None when the calendar or one of its parents is no TCalendar over a TCalendarRuleList:
  // what another class answers for a day is known only by asking it for that day.
  static std::optional<CalendarDayRules> Of(ICalendar* calendar);

  // The rules of the day that begins at day (midnight ticks), root calendar first; valid
  // until the next call.
  std::span<const RuleFacts* const> Day(int64_t day);

 private:
  // Where a day lies in the encodings of the rule kinds.
  struct DayKey {
    int64_t Day;
    int32_t Year, Month, DayOfMonth;
    // 1 = Sunday … 7 = Saturday.
    int32_t Weekday;
    // Which of its weekday in the month (1..5), and whether no such weekday follows in it.
    int32_t Occurrence;
    bool Last;

    static DayKey Of(int64_t day);
    // The key of the next day, counted on from this one: a walk day by day reads no date.
    DayKey Next() const;
  };

  // One rule list of the chain.
  class Calendar {
   public:
    explicit Calendar(Ref<ICalendar> calendar, TCalendarRuleList* rules);
    void AppendDay(const DayKey& day, std::vector<const RuleFacts*>& into);

   private:
    struct Group {
      int32_t Begin = -1, End = -1;
    };
    enum class Cycle { Weeks, Months, Years };
    // The rules whose Start lies on the encoded day of key (slot caches the search).
    void AppendGroup(Group& slot, int32_t year, int32_t month, int32_t day, const std::optional<Cycle>& cycle,
                     const DayKey& date, std::vector<const RuleFacts*>& into) {
      // Most groups of a calendar hold no rule, which the first search tells.
      if (slot.Begin >= 0 && slot.Begin == slot.End) return;
      AppendRules(slot, year, month, day, cycle, date, into);
    }
    void AppendRules(Group& slot, int32_t year, int32_t month, int32_t day, const std::optional<Cycle>& cycle,
                     const DayKey& date, std::vector<const RuleFacts*>& into);
    const RuleFacts& FactsAt(int32_t index);
    static bool Applies(const RuleFacts& rule, const DayKey& day, Cycle cycle);

    Ref<ICalendar> Calendar_;
    TCalendarRuleList* Rules_;
    std::vector<ICalendarRule*> Raw_;
    std::vector<RuleFacts> Facts_;
    std::vector<bool> Read_;
    // Working hours; weekdays 1..7; days of month 1..31; weekday of month (occurrence 1..5,
    // weekday 1..7); day of year (month 1..12, day 1..31); weekday of year (occurrence 1..5,
    // month 1..12, weekday 1..7).
    Group WorkingHours_;
    Group Weekdays_[7];
    Group MonthDays_[31];
    Group MonthWeekdays_[5][7];
    Group YearDays_[12][31];
    Group YearWeekdays_[5][12][7];
    // Fixed periods: the next one the sweep reaches, and those it holds, in list order.
    int32_t NextFixed_ = -1;
    std::vector<int32_t> ActiveFixed_;
  };

  std::vector<Calendar> Chain_;
  std::vector<const RuleFacts*> Day_;
  // The key of the day asked last (Day 0: none yet).
  DayKey Last_{};
};

}  // namespace zelqo::internal
