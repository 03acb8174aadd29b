// One run of an engine over a built project, timed and checked: the run goes through the
// engine's scheduler component, as the application runs every engine, and the invariants are
// checked after it.
#pragma once

#include "ProjectBuilder.h"
#include "ScheduleInvariants.h"
#include "scheduler/components/TSchedulerComponent.h"

namespace zelqo::bench {

struct RunResult {
  double Seconds = 0;
  // The processor time of the run (the process's): what the machine's other load does not
  // stretch.
  double CpuSeconds = 0;
  // The engine's make span.
  TimeInterval MakeSpan;
  int64_t Messages = 0;
  InvariantReport Invariants;
};

RunResult RunBaseEngine(const ProjectBuilder& b, ScheduleDirectionFlag direction = Direction_Forwards);
// The same through another engine's component (its application and direction are set here).
RunResult RunEngine(TSchedulerComponent& engine, const ProjectBuilder& b,
                    ScheduleDirectionFlag direction = Direction_Forwards);

}  // namespace zelqo::bench
