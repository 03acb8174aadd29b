// TLoadFactorScheduler: the task placement of the load-factor profiler, the ISA-95 placement
// without its checks. A placed task keeps the span it was given; no window, push-out or
// constraint message is raised, since the profiler only wants to see where the work falls.
// Without DoAllocateResources nothing is booked, so every task sees the full availability of
// its resources (the window passes of ProfileType 1).
//
//   auto placement = MakeRef<TLoadFactorScheduler>(ScheduleDirection(Direction_Forwards));
//   placement->set_DoAllocateResources(true);
//   engine->Schedule(placement);
//
// Lifetime: serves one run, as TS95Scheduler.
#pragma once

#include "scheduler/isa95/TS95Scheduler.h"

namespace zelqo {

class TLoadFactorScheduler : public TS95Scheduler {
 public:
  using TS95Scheduler::TS95Scheduler;

  bool get_DoAllocateResources() const { return DoAllocateResources_; }
  void set_DoAllocateResources(bool value) { DoAllocateResources_ = value; }

  // The ISA-95 booking, only with DoAllocateResources.
  void AllocateResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // The make span (the hull of the pieces, else the window; a started task's end on its
  // progress grid) and the OK flag; a failed information is left alone.
  void AfterTaskScheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;

 private:
  bool DoAllocateResources_ = false;
};

}  // namespace zelqo
