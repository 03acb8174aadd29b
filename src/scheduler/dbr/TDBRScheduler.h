// TDBRScheduler: the task placement of the drum-buffer-rope engine: the ISA-95 placement,
// backwards by default, taking the tasks in the drum order.
//
//   engine->Schedule(MakeRef<TDBRScheduler>());
//
// Lifetime: serves one run, as TS95Scheduler.
#pragma once

#include "scheduler/isa95/TS95Scheduler.h"

namespace zelqo {

class TDBRScheduler : public TS95Scheduler {
 public:
  TDBRScheduler() : TS95Scheduler(ScheduleDirection(Direction_Backwards)) {}
};

}  // namespace zelqo
