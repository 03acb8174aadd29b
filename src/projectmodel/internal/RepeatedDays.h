// RepeatedDays: what a calendar's day left on the points of a day, kept by the day's rules
// and the points it began with (as values, at their offsets from its midnight), so that a
// later day of the same rules that begins with the same points gets the same points without
// building and writing the day again. A walk over decades of a weekly calendar so builds each
// kind of day once.
//
//   if (const auto* known = repeated.Find(rules, before)) points.SetDayPoints(day, *known);
//
// A day's rules give the same day relative to its midnight, except a fixed period that
// covers only part of it (its hours are dates): days with one are never kept. Rules are
// compared as the walk hands them out (their facts, read once per walk).
//
// Lifetime: one walk. Thread rules: the caller's.
#pragma once

#include <span>
#include <vector>

#include "projectmodel/internal/CalendarDay.h"
#include "projectmodel/internal/DayByDayPoints.h"

namespace zelqo::internal {

class RepeatedDays {
 public:
  // Whether what a day of rules leaves can be laid on another day.
  static bool Repeatable(std::span<const RuleFacts* const> rules);
  // The points (after the one before the day) that a day of rules left when it began with
  // before, or null.
  const std::vector<DayPoint>* Find(std::span<const RuleFacts* const> rules,
                                    const std::vector<DayPoint>& before) const;
  // Keeps what a day left (its points after the one before it) unless as many kinds of day
  // are kept already as a calendar's week and its exceptions make: a walk over days that
  // hardly repeat stops looking them up.
  void Keep(std::span<const RuleFacts* const> rules, std::vector<DayPoint> before, std::vector<DayPoint> after);

 private:
  struct Day {
    std::vector<const RuleFacts*> Rules;
    std::vector<DayPoint> Before, After;
  };
  static constexpr size_t MostDays = 16;

  std::vector<Day> Days_;
};

}  // namespace zelqo::internal
