// TCCRTask: one task's contribution to a capacity-constrained-resource profile: the load
// factor it puts on the resource over its window, and the schedule flags it was added with.
// The points of a profile list the CCR tasks that make up their units.
//
//   Ref<ICCRTask> t = MakeRef<TCCRTask>(task, 0.5, window, ScheduleResult());
//
// Two CCR tasks are equal when their tasks are (tasks compare by ID), so removing a task's
// contribution from a point finds it whichever object carries it.
//
// Lifetime: reference-counted; holds its task. Thread rules: none.
#pragma once

#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class TCCRTask : public Implements<TBaseInterfacedObject, ICCRTask> {
 public:
  TCCRTask(const Ref<ITask>& task, double loadFactor, const TimeInterval& window, ScheduleResult flags);

  ScheduleResult get_Flags() override { return Flags_; }
  double get_LoadFactor() override { return LoadFactor_; }
  Ref<ITask> get_Task() override { return Task_; }
  TimeInterval get_Window() override { return Window_; }

  // The task's hash.
  int32_t GetHashCode() override;
  // Whether other's task equals this one's; null is unequal, a value that is no CCR task
  // raises the framework's cast error.
  bool Equals(const CObject& other) override;

 private:
  ScheduleResult Flags_;
  double LoadFactor_;
  Ref<ITask> Task_;
  TimeInterval Window_;
};

}  // namespace zelqo
