/*
 * Keeps finished days in a short list and finds them again by comparing starting points and rules
 * from the front.
 */
#include "projectmodel/internal/RepeatedDays.h"

#include <algorithm>
#include <utility>

namespace zelqo::internal {

bool RepeatedDays::Repeatable(std::span<const RuleFacts* const> rules) {
  return std::none_of(rules.begin(), rules.end(), [](const RuleFacts* rule) {
    return rule->Kind == CalendarRuleType_FixedPeriod && !rule->WholeDay();
  });
}

// The answer points into Days_, so a later Keep may leave it dangling.
const std::vector<DayPoint>* RepeatedDays::Find(std::span<const RuleFacts* const> rules,
                                                const std::vector<DayPoint>& before) const {
  // Rules match by address and in the same order, not by their contents.
  for (const Day& day : Days_)
    if (day.Before == before && std::ranges::equal(day.Rules, rules)) return &day.After;
  return nullptr;
}

void RepeatedDays::Keep(std::span<const RuleFacts* const> rules, std::vector<DayPoint> before,
                        std::vector<DayPoint> after) {
  if (Days_.size() >= MostDays) return;
  Days_.push_back({std::vector<const RuleFacts*>(rules.begin(), rules.end()), std::move(before), std::move(after)});
}

}  // namespace zelqo::internal
