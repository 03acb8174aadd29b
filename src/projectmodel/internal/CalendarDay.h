// The expansion of one calendar day into a profile: what is read of each rule, the day's
// working time as a small step function (from whole-day rules, working hours and rules for
// part of a day), and its transfer into the points of a profile. The walk over a calendar's
// periods and the walk that asks a calendar day by day share it, so both give the same points.
//
//   DayProfile t;
//   BuildDay(day, rules, t);       // rules as the calendar lists them, root calendar first
//   TransferDay(day, t, target);   // target: SetInterval and FlaggedStretches, see below
//
// Thread rules: none; values only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/system/CTimeSpan.h"
#include "projectmodel/CalendarInterfaces.h"

namespace zelqo::internal {

// What a day's expansion and lookup read of a rule.
struct RuleFacts {
  static RuleFacts Of(ICalendarRule* rule);

  CalendarRuleTypeFlag Kind;
  bool Working;
  int64_t Start, Stop;
  int64_t StartTime, StopTime;
  int64_t RangeStart, RangeEnd;
  int32_t Count, Occurrences;

  // Start and Stop both at midnight.
  bool WholeDay() const noexcept { return StartTime == 0 && StopTime == 0; }
  int64_t StartDay() const noexcept { return Start - StartTime; }
};

// The working time of one day before it goes into the profile: a small step function that
// starts at tick 0, kept in as few steps as SetInterval of a profile keeps them.
class DayProfile {
 public:
  struct Step {
    int64_t Ticks;
    double Units;
  };

  void Reset(double units) {
    Steps_.clear();
    Steps_.push_back({0, units});
  }
  const std::vector<Step>& Steps() const noexcept { return Steps_; }
  // ArgumentException StartMustBeBeforeStop unless start < stop.
  void Set(int64_t start, int64_t stop, double units);

 private:
  std::vector<Step> Steps_;
};

// The day's working time from its rules.
void BuildDay(int64_t day, std::span<const RuleFacts* const> rules, DayProfile& t);

// Non-working time becomes 0; working time between the day's first and last change keeps the
// target's own value (a positive stretch with flags gets its units again without them);
// working time before the first or after the last change becomes 1.0. Target offers
// SetInterval(start, stop, units) (empty flags) and FlaggedStretches(start, stop, into), the
// target's positive steps with flags in [start, stop) as {Start, Stop, Units}, clamped.
struct Stretch {
  int64_t Start, Stop;
  double Units;
};

template <class Target>
void TransferDay(int64_t day, const DayProfile& t, Target& target) {
  const int64_t next = day + CTimeSpan::TicksPerDay;
  const auto& steps = t.Steps();
  const size_t n = steps.size();
  if (n == 1) {
    if (steps[0].Units == 0) target.SetInterval(day, next, 0.0);
    return;
  }
  if (steps[1].Ticks > day) target.SetInterval(day, steps[1].Ticks, steps[0].Units);
  std::vector<Stretch> stretches;
  for (size_t i = 1; i + 1 < n; ++i) {
    const int64_t a = steps[i].Ticks, b = steps[i + 1].Ticks;
    if (steps[i].Units == 0) {
      target.SetInterval(a, b, 0.0);
      continue;
    }
    stretches.clear();
    target.FlaggedStretches(a, b, stretches);
    for (const Stretch& s : stretches) target.SetInterval(s.Start, s.Stop, s.Units);
  }
  if (steps[n - 1].Ticks < next) target.SetInterval(steps[n - 1].Ticks, next, steps[n - 1].Units);
}

}  // namespace zelqo::internal
