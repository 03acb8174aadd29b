// TCCRProfile: the load profile of one capacity-constrained resource or resource class. Each
// task that needs the resource adds its load factor (the work it asks divided by the working
// time the resource offers in its window) over its window; a step's units are the sum of
// the load factors of the tasks whose windows cover it, and its point lists those tasks.
//
//   Ref<ICCRProfile> p = MakeRef<TCCRProfile>(resource, resource->get_Profile());
//   p->AddTask(task, window, p->get_ResourceAvailability()->CalcWorkingHours(window),
//              requirement->get_Duration(), information->get_Flags());
//   Ref<IProfileStatistics> s = p->Statistics(horizon);
//
// Adjacent steps with equal units stay apart, so each keeps its own task list.
//
// Lifetime: reference-counted; holds its points, its task lists, the resource or class and
// its availability. Thread rules: built by one thread and read afterwards; callers that
// read it on another thread serialise the access themselves.
#pragma once

#include "framework/collections/generic/CList.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/CCRInterfaces.h"
#include "scheduler/ccr/TCCRPointList.h"

namespace zelqo {

class TCCRProfile : public Implements<AvailabilityProfile, ICCRProfile> {
 public:
  // An empty profile (one point at the empty date, units 0, no calendar) for
  // resourceOrClass, whose working time availability gives; ArgumentNullException
  // "Availability" when that is missing.
  TCCRProfile(const Ref<IBaseInterface>& resourceOrClass, const Ref<IAvailabilityProfile>& availability);

  // Every task whose load was added, once per addition, in order.
  Ref<List<Ref<ITask>>> get_Tasks() override { return Tasks_; }
  // The tasks whose added window ends after the task's own Stop.
  Ref<List<Ref<ITask>>> get_LateTasks() override { return LateTasks_; }
  Ref<IBaseInterface> get_Resource_or_Class() override { return ResourceOrClass_; }
  Ref<IAvailabilityProfile> get_ResourceAvailability() override { return ResourceAvailability_; }

  // Adds duration / available over interval. A zero duration adds nothing at all, and so
  // does an interval without working time (available of zero): no load factor exists there.
  // An interval whose start is not before its stop raises ArgumentException
  // "StartMustBeBeforeStop".
  void AddTask(const Ref<ITask>& task, const TimeInterval& interval, const CTimeSpan& available,
               const CTimeSpan& duration, ScheduleResult flags) override;
  // The statistics over period; the empty period has no bounds. See the source for the walk.
  Ref<IProfileStatistics> Statistics(const TimeInterval& period) override;

 protected:
  // Never: adjacent steps keep their own task lists.
  bool CanMerge(AvailabilityPointFlags f1, AvailabilityPointFlags f2, double u1, double u2,
                bool allocate) override;

 private:
  Ref<CList<Ref<ITask>>> Tasks_;
  Ref<CList<Ref<ITask>>> LateTasks_;
  Ref<IBaseInterface> ResourceOrClass_;
  Ref<IAvailabilityProfile> ResourceAvailability_;
  // The points themselves (held by the base), as the CCR point list they are.
  TCCRPointList* CCRPoints_;
};

}  // namespace zelqo
