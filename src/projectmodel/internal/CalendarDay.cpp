/*
 * Turns calendar rules into the working time of one day. RuleFacts::Of reads a rule into plain
 * values, and BuildDay lays the rules over a DayProfile in layers, each written through
 * DayProfile::Set. Reset must come before Set, which relies on the step at tick 0 when it looks at
 * the step before a position.
 */
#include "projectmodel/internal/CalendarDay.h"

#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"

namespace zelqo::internal {

RuleFacts RuleFacts::Of(ICalendarRule* rule) {
  RuleFacts facts;
  facts.Kind = rule->get_RuleType();
  facts.Working = rule->get_Working();
  const CDateTime start = rule->get_Start(), stop = rule->get_Stop();
  facts.Start = start.Ticks();
  facts.Stop = stop.Ticks();
  // Time of day alone lets a rule be laid on days other than its start date.
  facts.StartTime = start.TimeOfDay().Ticks();
  facts.StopTime = stop.TimeOfDay().Ticks();
  facts.RangeStart = rule->get_RangeStart().Ticks();
  facts.RangeEnd = rule->get_RangeEnd().Ticks();
  facts.Count = rule->get_Count();
  facts.Occurrences = rule->get_Occurrences();
  return facts;
}

void DayProfile::Set(int64_t start, int64_t stop, double units) {
  if (start >= stop) throw ArgumentException(ZelqoResources::StartMustBeBeforeStop());
  // Index of the first step at or after t; needs Steps_ sorted by Ticks.
  auto at = [&](int64_t t) {
    return std::lower_bound(Steps_.begin(), Steps_.end(), t, [](const Step& s, int64_t v) { return s.Ticks < v; }) -
           Steps_.begin();
  };
  // The value from stop on stays.
  ptrdiff_t e = at(stop);
  bool removeAtStop = false;
  if (e < static_cast<ptrdiff_t>(Steps_.size()) && Steps_[e].Ticks == stop) {
    removeAtStop = Steps_[e].Units == units;
  } else if (Steps_[e - 1].Units != units) {
    // Pins the old value at stop before start is written. From {0: 1}, Set(8, 12, 0) first adds
    // 12: 1, then 8: 0.
    Steps_.insert(Steps_.begin() + e, Step{stop, Steps_[e - 1].Units});
  }
  ptrdiff_t s = at(start);
  ptrdiff_t carrier;
  if (s < static_cast<ptrdiff_t>(Steps_.size()) && Steps_[s].Ticks == start) {
    if (s > 0 && Steps_[s - 1].Units == units) {
      // The step before already has these units, so it carries the stretch and the one at start is
      // erased below.
      carrier = s - 1;
    } else {
      Steps_[s].Units = units;
      carrier = s;
    }
  } else if (Steps_[s - 1].Units == units) {
    carrier = s - 1;
  } else {
    Steps_.insert(Steps_.begin() + s, Step{start, units});
    carrier = s;
    // The insertion moved the step for stop one place to the right.
    ++e;
  }
  // A step at stop that repeats the new units goes too, so neighbouring steps keep different
  // values.
  const ptrdiff_t end = removeAtStop ? e + 1 : e;
  if (end > carrier + 1) Steps_.erase(Steps_.begin() + carrier + 1, Steps_.begin() + end);
}

void BuildDay(int64_t day, std::span<const RuleFacts* const> rules, DayProfile& t) {
  const int64_t next = day + CTimeSpan::TicksPerDay;
  // Whole-day rules decide whether the day works; the last one wins.
  bool dayWorking = true;
  for (const RuleFacts* rule : rules)
    if (rule->Kind != CalendarRuleType_WorkingHour && rule->WholeDay()) dayWorking = rule->Working;
  t.Reset(dayWorking ? 1.0 : 0.0);

  // Working hours cut the working day.
  if (dayWorking) {
    // End of the last working hours seen; the rules must come in time order. Hours 8 to 12 and 13
    // to 17 clear 0 to 8, 12 to 13 and, after the loop, 17 to 24.
    int64_t cursor = day;
    for (const RuleFacts* rule : rules) {
      if (rule->Kind != CalendarRuleType_WorkingHour) continue;
      const int64_t a = day + rule->StartTime;
      if (a > cursor) t.Set(cursor, a, 0.0);
      cursor = day + rule->StopTime;
    }
    // Without working hours cursor is still day, and the whole day keeps working.
    if (day < cursor && cursor < next) t.Set(cursor, next, 0.0);
  }

  // Rules for part of a day, later ones over earlier ones.
  for (const RuleFacts* rule : rules) {
    if (rule->Kind == CalendarRuleType_WorkingHour || rule->WholeDay()) continue;
    int64_t a, b;
    if (rule->Kind == CalendarRuleType_FixedPeriod) {
      // Clips a period over several days to this one: 22:00 yesterday to 6:00 today gives 0:00 to
      // 6:00. The period must overlap the day, or Set throws.
      a = std::max(day, rule->Start);
      b = std::min(next, rule->Stop);
    } else {
      a = day + rule->StartTime;
      b = day + rule->StopTime;
    }
    t.Set(a, b, rule->Working ? 1.0 : 0.0);
  }
}

}  // namespace zelqo::internal
