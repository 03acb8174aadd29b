// TLoadFactorScheduler: the task placement of the load-factor profiler, the ISA-95 placement
// without its checks. A placed task keeps the span it was given; no window, push-out or
// constraint message is raised in the first run, since the profiler only wants to see where
// the work falls. Without DoAllocateResources nothing is booked, so every task sees the full
// availability of its resources (the window passes of ProfileType 1).
//
// A task that ends after its window (the project's, or its own constraint window) and was not
// crunched yet is late: it joins the crunch list. CrunchTasks then speeds up the longest chain
// of work behind each late task so that the chain fits its window (the speed factor divides
// the work placed), and the profiler runs again with IsRescheduling set. That run only places:
// what is still late stays where it falls, with no message and no move of the project window.
//
//   auto placement = MakeRef<TLoadFactorScheduler>(ScheduleDirection(Direction_Forwards));
//   placement->set_DoAllocateResources(true);
//   engine->Schedule(placement);
//   if (placement->get_TasksAreLate()) placement->CrunchTasks(engine);   // then a new run
//
// Lifetime: serves one profiling run (both of its runs), as TS95Scheduler.
#pragma once

#include "framework/system/IComparer.h"
#include "scheduler/isa95/TS95Scheduler.h"

namespace zelqo {

class TLoadFactorScheduler : public TS95Scheduler {
 public:
  explicit TLoadFactorScheduler(ScheduleDirection defaultDirection);

  bool get_DoAllocateResources() const { return DoAllocateResources_; }
  void set_DoAllocateResources(bool value) { DoAllocateResources_ = value; }
  // Late tasks wait to be crunched.
  bool get_TasksAreLate() { return CrunchTasks_->Count() > 0; }
  // Task -> information of every crunched task; null until CrunchTasks ran.
  Ref<ITaskScheduleInformationDictionary> get_CrunchedTasks() const { return CrunchedTasks_; }
  bool get_IsRescheduling() const { return IsRescheduling_; }
  void set_IsRescheduling(bool value) { IsRescheduling_ = value; }

  // The ISA-95 booking, only with DoAllocateResources.
  void AllocateResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // The make span (the hull of the pieces, else the window; a started task's end on its
  // progress grid) and the OK flag; a failed information is left alone. In the first run a
  // late task joins the crunch list; no run raises a window, push-out or constraint message.
  void AfterTaskScheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // Crunches the late tasks, latest end first: each one's crunch path (the chain of work
  // behind it that is longest, up to a crunched task) gets the speed factor path work /
  // working time of its window, when that is finite and above 1; a path whose window holds
  // no working time, or whose work already fits it, is left as it is (and stays late).
  // Empties the crunch list.
  virtual void CrunchTasks(const Ref<IScheduler>& scheduler);

 private:
  // The memoised length of the longest chain ending in information (with its own estimate).
  CTimeSpan ChainLength(ITaskScheduleInformation* information, bool forwards);
  // The path from the far end of the chain to information, and its summed estimates.
  std::vector<Ref<ITaskScheduleInformation>> CrunchPath(const Ref<ITaskScheduleInformation>& information,
                                                       CTimeSpan& work);
  // The working time of the late task's first resource (else its project) over window.
  CTimeSpan Available(const Ref<ITaskScheduleInformation>& information, const TimeInterval& window);
  Ref<ITaskScheduleInformation> NeighbourOf(ITaskDependency* link, bool predecessor);

  Ref<ITaskScheduleInformationList> CrunchTasks_;
  Ref<ITaskScheduleInformationDictionary> CrunchedTasks_;
  bool IsRescheduling_ = false;
  bool DoAllocateResources_ = false;
};

// Orders informations for crunching: forwards the latest make-span stop first, backwards the
// earliest make-span start first.
class TScheduleInformationEndDateSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

}  // namespace zelqo
