// The availability each requirement of a combination may use while its task is placed: the
// free capacity of its resource, or, for a requirement that may schedule across shifts, the
// union of its resource's free capacity and that of the across-shifts requirements directly
// after it.
//
//   Ref<IAvailabilityProfileList> p = RequirementProfiles(combination, freeCapacityOf);
//
// A requirement schedules across shifts when it has a class and says Allow, or says Default
// while its class says Allow; without a class, or with Deny, it never does.
#pragma once

#include <functional>
#include <vector>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"

namespace zelqo {

using FreeCapacityOf = std::function<Ref<IAvailabilityProfile>(const Ref<IResource>&)>;

bool SchedulesAcrossShifts(const Ref<IResourceRequirement>& requirement);

// One profile per requirement, in the order of requirements.
Ref<IAvailabilityProfileList> RequirementProfiles(const Ref<IResourceRequirementList>& requirements,
                                                  const FreeCapacityOf& freeCapacity);
// The same for requirements served by resources, where acrossShifts[k] tells whether
// requirement k schedules across shifts.
Ref<IAvailabilityProfileList> RequirementProfiles(const std::vector<Ref<IResource>>& resources,
                                                  const std::vector<bool>& acrossShifts,
                                                  const FreeCapacityOf& freeCapacity);

}  // namespace zelqo
