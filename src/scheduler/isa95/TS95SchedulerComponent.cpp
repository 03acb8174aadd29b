/*
 * Runs one ISA-95 reschedule on the engine held in Scheduler_: load the project, sort its tasks,
 * then place them. The sorter is built on the loader that has just loaded the project, so the
 * order of steps matters.
 */
#include "scheduler/isa95/TS95SchedulerComponent.h"

#include "scheduler/isa95/TS95Scheduler.h"
#include "scheduler/isa95/TS95TaskLoader.h"
#include "scheduler/isa95/TS95TaskSorter.h"

namespace zelqo {

Ref<ITaskScheduler> TS95SchedulerComponent::CreateTaskScheduler(ScheduleDirection defaultDirection) {
  return MakeRef<TS95Scheduler>(defaultDirection);
}

void TS95SchedulerComponent::Reschedule(const Ref<IProject>& project) {
  Ref<ITaskLoader> loader = MakeRef<TS95TaskLoader>();
  Scheduler_->Load(loader, project);
  Ref<ITaskSorter> sorter = MakeRef<TS95TaskSorter>(loader, DefaultDirection_);
  Scheduler_->Sort(sorter, SortDirection_);
  if (SortDirection_ == SortDirection(1)) sorter->MarkCriticalPath(Scheduler_);
  // Called through the virtual method, so a derived component can supply its own scheduler here.
  Scheduler_->Schedule(CreateTaskScheduler(DefaultDirection_));
}

}  // namespace zelqo
