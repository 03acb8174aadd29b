/*
 * Works out which free time each requirement may draw on. The list overload reduces every
 * requirement to its resource and an across-shifts flag, then hands both vectors to the other
 * overload, which builds the profiles by asking freeCapacity for each resource.
 */
#include "scheduler/isa95/RequirementProfiles.h"

#include <vector>

#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

bool SchedulesAcrossShifts(const Ref<IResourceRequirement>& requirement) {
  Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(requirement);
  if (!byClass) return false;
  Ref<IS95ResourceClass> cls = byClass->get_ResourceClass();
  // Tested before the requirement's own rule is read, so Allow on a requirement without a class
  // still comes to false.
  if (!cls) return false;
  const uint8_t rule = byClass->get_ScheduleAcrossShifts().Value;
  return rule == ScheduleAcrossShifts::Allow ||
         (rule == ScheduleAcrossShifts::Default && cls->get_ScheduleAcrossShifts().Value == ScheduleAcrossShifts::Allow);
}

Ref<IAvailabilityProfileList> RequirementProfiles(const Ref<IResourceRequirementList>& requirements,
                                                  const FreeCapacityOf& freeCapacity) {
  const int32_t count = requirements->Count();
  std::vector<Ref<IResource>> resources(count);
  std::vector<bool> acrossShifts(count);
  for (int32_t i = 0; i < count; ++i) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(i);
    resources[i] = requirement->get_Resource();
    acrossShifts[i] = SchedulesAcrossShifts(requirement);
  }
  return RequirementProfiles(resources, acrossShifts, freeCapacity);
}

// acrossShifts is indexed along with resources and needs an entry for each. Flags true, true,
// false for A, B, C give the union of A and B, then B, then C, so freeCapacity is asked for B
// twice.
Ref<IAvailabilityProfileList> RequirementProfiles(const std::vector<Ref<IResource>>& resources,
                                                  const std::vector<bool>& acrossShifts,
                                                  const FreeCapacityOf& freeCapacity) {
  const size_t count = resources.size();
  Ref<IAvailabilityProfileList> profiles = MakeRef<AvailabilityProfileList>();
  for (size_t i = 0; i < count; ++i) {
    Ref<IAvailabilityProfile> own = freeCapacity(resources[i]);
    // The last of an across-shifts run unites nothing but its own free time.
    if (!acrossShifts[i] || i + 1 == count || !acrossShifts[i + 1]) {
      // The condition above tests for the last index first, which keeps acrossShifts[i + 1] in
      // range.
      profiles->Add(CObject(own));
      continue;
    }
    Ref<AvailabilityProfile> united = MakeRef<AvailabilityProfile>(0.0);
    united->set_SourceOperator(AvailabilityProfileOperator_Or);
    united->AddSource(own, false);
    // Stops at the first requirement that may not cross shifts; an across-shifts one beyond that
    // gap is not united.
    for (size_t next = i + 1; next < count && acrossShifts[next]; ++next)
      united->AddSource(freeCapacity(resources[next]), false);
    profiles->Add(CObject(Ref<IAvailabilityProfile>(united)));
  }
  return profiles;
}

}  // namespace zelqo
