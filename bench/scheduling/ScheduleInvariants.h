// The checks every scheduling benchmark runs after each run: each finish-start link holds,
// no task is placed after a predecessor that was not unless a message names it, each placed
// task lies inside its window unless a message names it, and no resource is booked beyond its
// availability.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"

namespace zelqo::bench {

struct InvariantReport {
  int64_t Placed = 0;
  int64_t Failed = 0;
  int64_t BrokenLinks = 0;
  int64_t OutsideWindow = 0;
  int64_t OverbookedStretches = 0;

  bool Holds() const { return BrokenLinks == 0 && OutsideWindow == 0 && OverbookedStretches == 0; }
  std::string Describe() const;
};

// withMessages: the informations of the tasks that a schedule message named.
InvariantReport CheckSchedule(const Ref<IScheduler>& engine, const Ref<IScheduleApplication>& application,
                              const std::unordered_set<ITaskScheduleInformation*>& withMessages);

}  // namespace zelqo::bench
