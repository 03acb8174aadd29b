// TS95Scheduler: the task placement of the ISA-95 engine. A task whose requirements ask for
// resource classes is tried on every combination of capable resources, each on its own copy
// of the task's information; the combination that finishes earliest (forwards) or starts
// latest (backwards) wins, the first of equally good ones staying. All requirements of a
// task are placed together (S95RequirementPlacement), and each placed piece books exactly the
// resource chosen for it.
//
//   engine->Schedule(MakeRef<TS95Scheduler>(ScheduleDirection(Direction_Backwards)));
//
// Trying every combination in full would place m!/(m-k)! copies of a task with k class
// requirements over m capable resources. Two things keep the chosen combination and cut the
// work: the search window shrinks after each better trial, as a worse one can only fail in
// it; and a combination is not placed at all when bounds on its result (the leading work
// alone in its resource's free time, from where the other resources are first free) show it
// cannot beat the best so far (TS95SchedulerCombinations.cpp).
//
// The drum-buffer-rope, critical-chain and load-factor schedulers derive from it.
// Lifetime: serves one run, as TTaskScheduler; it keeps the run's application once fetched.
#pragma once

#include "projectmodel/S95Interfaces.h"
#include "scheduler/isa95/S95RequirementPlacement.h"
#include "scheduler/placement/TTaskScheduler.h"

namespace zelqo {

class TS95Scheduler : public TTaskScheduler, private S95IntervalSearch {
 public:
  explicit TS95Scheduler(ScheduleDirection defaultDirection) : TTaskScheduler(defaultDirection) {}

  // Books every placed piece on the resource of its own requirement.
  void AllocateResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // One placement with the task's requirements, or the best of the combinations of capable
  // resources. EScheduleException "Task could not be scheduled" when every combination fails.
  void ScheduleTaskWithResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // All requirements together; the base placement for an information without requirements.
  // EScheduleException "Schedule failed in MatchIntervalWithOtherRequirements" when a leading
  // piece at the search window's edge cannot be matched.
  bool ScheduleTaskBackwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                             const Ref<IResourceRequirementList>& requirements,
                             const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow) override;
  bool ScheduleTaskForwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                            const Ref<IResourceRequirementList>& requirements,
                            const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow) override;

 protected:
  // The availability each requirement may use: the run's free capacity of its resource,
  // united with that of the following requirements where it schedules across shifts.
  Ref<IAvailabilityProfileList> BuildRequirementProfiles(const Ref<IResourceRequirementList>& requirements);
  // The run's application; an ISA-95 application is needed as soon as a class is required.
  const Ref<IS95Application>& S95Application();

 private:
  class CombinationTrials;

  TimeInterval SearchForwards(const Ref<IResourceRequirement>& requirement, const Ref<IAvailabilityProfile>& profile,
                              const TimeInterval& window, const CTimeSpan& span) override;
  TimeInterval SearchBackwards(const Ref<IResourceRequirement>& requirement, const Ref<IAvailabilityProfile>& profile,
                               const TimeInterval& window, const CTimeSpan& span) override;
  bool Place(const Ref<ITaskScheduleInformation>& information, const Ref<IResourceRequirementList>& requirements,
             const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow, bool forwards);

  Ref<IS95Application> S95Application_;
  // While combinations are tried, a trial whose pieces cannot be matched inside the
  // (narrowed) search window only loses; it does not end the run.
  bool TryingCombinations_ = false;
};

}  // namespace zelqo
