// The published properties of the service's requirement class (the class the application's
// factory makes every requirement as), through which the task editors' grids and the
// requirement editor's list dataset read and write a requirement: those of a requirement by
// class (ResourceSelection, ScheduleAcrossShifts, ResourceClass) and Resource, Duration,
// Units, WorkRemaining, Loading and LoadingOffset. AppStartup registers them.
#pragma once

namespace zelqo {

void RegisterRequirementClass();
void UnregisterRequirementClass();

}  // namespace zelqo
