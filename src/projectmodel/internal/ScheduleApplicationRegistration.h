// The published properties of the schedule application, registered and dropped by the
// project model's start-up and shut-down.
#pragma once

namespace zelqo::internal {

void RegisterScheduleApplicationClass();
void UnregisterScheduleApplicationClass();

}  // namespace zelqo::internal
