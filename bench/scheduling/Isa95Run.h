// The ISA-95 engine over a built project: each requirement becomes an ISA-95 requirement of
// the same resource and units whose work is its task's duration, then the project runs
// through the ISA-95 component with the invariant checks of every engine.
#pragma once

#include "EngineRun.h"

namespace zelqo::bench {

RunResult RunIsa95Engine(const ProjectBuilder& b, ScheduleDirectionFlag direction = Direction_Forwards);

}  // namespace zelqo::bench
