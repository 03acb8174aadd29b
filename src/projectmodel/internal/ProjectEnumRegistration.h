// The display names of the project model's enumeration records, registered and dropped by
// the project model's start-up and shut-down.
#pragma once

namespace zelqo::internal {

void RegisterProjectEnums();
// Unregisters in the order StatusCode, TaskType, Constraint, DependencyType (then the ISA-95
// records in their order) and drops the cached name information of statuses and task types.
void UnregisterProjectEnums();

}  // namespace zelqo::internal
