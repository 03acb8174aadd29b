/*
 * Places a task's required work as timed pieces and later books those pieces on their resources.
 * Both directions run through one shared routine, which builds a placement object that calls back
 * into this scheduler to search for free intervals. Trials of resource combinations enter that
 * routine directly with copies of the information, while a single placement arrives through the
 * direction-specific methods. Booking is a separate step that reads the pieces left in the
 * information, so placement has to come first.
 */
#include "scheduler/isa95/TS95Scheduler.h"

#include "framework/system/Exception.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/isa95/S95MessageKeys.h"
#include "scheduler/isa95/RequirementProfiles.h"

namespace zelqo {

const Ref<IS95Application>& TS95Scheduler::S95Application() {
  // Only a non-null result is kept, so after an empty one the next call queries again.
  if (!S95Application_) S95Application_ = Query<IS95Application>(Scheduler_->get_Application());
  return S95Application_;
}

Ref<IAvailabilityProfileList> TS95Scheduler::BuildRequirementProfiles(
    const Ref<IResourceRequirementList>& requirements) {
  // Combination trials bypass this method and supply their own per-task cache of free capacity.
  return RequirementProfiles(requirements, [this](const Ref<IResource>& resource) { return FreeCapacity(resource); });
}

bool TS95Scheduler::ScheduleTaskBackwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                          const Ref<IResourceRequirementList>& requirements,
                                          const Ref<IAvailabilityProfileList>& profiles,
                                          const TimeInterval& searchWindow) {
  // The information's own list decides here, not the requirements argument; an empty but non-null
  // list still goes to Place.
  if (!information->get_ResourceRequirements())
    return TTaskScheduler::ScheduleTaskBackwards(task, information, requirements, profiles, searchWindow);
  return Place(information, requirements, profiles, searchWindow, false);
}

bool TS95Scheduler::ScheduleTaskForwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                         const Ref<IResourceRequirementList>& requirements,
                                         const Ref<IAvailabilityProfileList>& profiles,
                                         const TimeInterval& searchWindow) {
  if (!information->get_ResourceRequirements())
    return TTaskScheduler::ScheduleTaskForwards(task, information, requirements, profiles, searchWindow);
  return Place(information, requirements, profiles, searchWindow, true);
}

// The pieces end up in the information passed in, which is why each trial hands over its own copy.
bool TS95Scheduler::Place(const Ref<ITaskScheduleInformation>& information,
                          const Ref<IResourceRequirementList>& requirements,
                          const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow,
                          bool forwards) {
  S95RequirementPlacement placement(*this, information, requirements, profiles, searchWindow);
  const S95PlacementResult result = forwards ? placement.Forwards() : placement.Backwards();
  // The run ends here; the fatal message names the task.
  if (result == S95PlacementResult::NoMatch && !TryingCombinations_)
    Message(TaskOf(information), ScheduleMessageKey::TaskScheduleFailed,
            CString(u"Schedule failed in MatchIntervalWithOtherRequirements"), Severity_Fatal);
  // False makes a trial drop out, while a single placement gets a warning and the failed flag.
  return result == S95PlacementResult::Placed;
}

void TS95Scheduler::AllocateResources(const Ref<ITask>&, const Ref<ITaskScheduleInformation>& information) {
  Ref<IScheduledIntervalList> intervals = information->get_ScheduledIntervals();
  for (int32_t i = 0, n = intervals->Count(); i < n; ++i) {
    Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(intervals->get_Item_interval(i));
    // The requirement names the resource and units to book, so a plain interval cannot be handled
    // here.
    ZELQO_ASSERT(piece);
    Ref<IResourceRequirement> requirement = piece->get_ResourceRequirement();
    // Two pieces at 08:00-10:00 needing 2 units and 1 unit give two separate bookings, one per
    // requirement.
    Book(requirement->get_Resource(), piece->get_Interval(), requirement->get_Units());
  }
}

// The trials' bounds call FindIntervalForwards directly. If this search could find earlier time
// than that, combinations able to win might be skipped.
TimeInterval TS95Scheduler::SearchForwards(const Ref<IResourceRequirement>& requirement,
                                           const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                           const CTimeSpan& span) {
  return FindIntervalForwards(requirement, profile, window, span);
}

TimeInterval TS95Scheduler::SearchBackwards(const Ref<IResourceRequirement>& requirement,
                                            const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                            const CTimeSpan& span) {
  return FindIntervalBackwards(requirement, profile, window, span);
}

}  // namespace zelqo
