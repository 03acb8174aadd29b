// Test and benchmark helper: a calendar that works the given hours of each weekday and has
// Saturdays and Sundays off. Header only and free of gtest, so benchmarks may use it.
//
//   Ref<ICalendar> twoShifts = WeekdayCalendar({{6, 14}, {14, 22}});
#pragma once

#include <initializer_list>
#include <utility>

#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"

namespace zelqo::testing {

// Each pair is a working period from one full hour to another.
inline Ref<ICalendar> WeekdayCalendar(std::initializer_list<std::pair<int32_t, int32_t>> hours) {
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(int64_t{-1}));
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  for (auto [from, to] : hours)
    rules->Add(TCalendarRule::EncodeWorkingHourRule(CTimeSpan(from * CTimeSpan::TicksPerHour),
                                                    CTimeSpan(to * CTimeSpan::TicksPerHour)));
  for (DayOfWeek d : {DayOfWeek(DayOfWeek::Saturday), DayOfWeek(DayOfWeek::Sunday)}) {
    const CDateTime code = TCalendarRule::EncodeRecurringDayOfWeek(d);
    // A whole-day rule: start and stop both at the encoded day's midnight.
    rules->Add(Ref<ICalendarRule>(MakeRef<TCalendarRule>(code, code, CalendarRuleType_RecurringDayOfWeek)));
  }
  return calendar;
}

}  // namespace zelqo::testing
