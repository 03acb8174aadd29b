// TTaskSorter: the second strategy of a run. It produces the order in which the task
// scheduler takes the loaded tasks; in critical-path mode it first computes every task's
// critical-path length (its own estimate plus the longest chain of work that depends on it,
// following successors in a forwards run and predecessors in a backwards one). After
// sorting, MarkCriticalPath sets the task type CriticalPath on the tasks of the longest
// chains.
//
//   auto sorter = MakeRef<TTaskSorter>(loader, Direction_Forwards);
//   engine->Sort(sorter, SortDirection(1));   // 0 standard order, 1 critical path first
//   sorter->MarkCriticalPath(engine);
//
// Walks along dependencies keep their own stack, so chains of any length are safe. A cycle
// found while computing critical paths ends the run with the fatal CircularDependencies
// message. Lifetime: one sorter serves one run and keeps its order and the engine.
#pragma once

#include "framework/system/IComparer.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TTaskSorter : public Implements<TBaseInterfacedObject, ITaskSorter> {
 public:
  TTaskSorter(const Ref<ITaskLoader>& loader, ScheduleDirection defaultDirection)
      : Loader_(loader), DefaultDirection_(defaultDirection) {}

  // Sorts once: later calls answer the same list. Mode 0 keeps the schedule data's order
  // before sorting; any other mode computes the critical paths first.
  virtual void Sort(const Ref<IScheduler>& scheduler, SortDirection mode, Ref<ITaskList>& order) override;
  // Mode 1 the critical-path order, any other the standard order.
  virtual Ref<IComparer> GetScheduleOrderComparer(SortDirection mode);
  // The task's critical-path length, computed once per run and kept in its information.
  // A walk deeper than the run has tasks raises ECircularDependency, whose trace holds the
  // cycle it ran into.
  CTimeSpan CalculateCriticalPath(const Ref<IScheduler>& scheduler, const Ref<ITask>& task,
                                  const Ref<ITaskScheduleInformation>& information, ScheduleDirection direction,
                                  int32_t depth);
  // Marks the tasks of every chain of the greatest critical-path length.
  void MarkCriticalPath(const Ref<IScheduler>& scheduler) override;

  const Ref<ITaskList>& get_SortedList() const noexcept { return SortedList_; }

 protected:
  // The dependencies a walk follows from information in direction (null when none).
  static Ref<ITaskDependencyList> Followed(const Ref<ITaskScheduleInformation>& information,
                                           ScheduleDirection direction);
  // The task at the far end of dependency in direction.
  static Ref<ITask> OtherEnd(const Ref<ITaskDependency>& dependency, ScheduleDirection direction);

  Ref<IScheduler> Scheduler_;
  Ref<ITaskLoader> Loader_;
  ScheduleDirection DefaultDirection_;
  Ref<ITaskList> SortedList_;
};

}  // namespace zelqo
