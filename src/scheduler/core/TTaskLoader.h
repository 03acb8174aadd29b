// TTaskLoader: the first strategy of a run. For one project it turns every leaf task into a
// task schedule information in the engine's schedule data: it decides from the task's
// schedule status what the run may do with it (place it, pin it where it already runs, or
// ignore it), inherits constraint and priority from the parent tasks, gathers the resource
// requirements of the task and its parents, estimates the work and validates the result
// with schedule messages.
//
//   engine->Load(MakeRef<TTaskLoader>(), project);
//
// Engines derive their loaders from it and override the virtual operations. Lifetime: one
// loader serves one run; it holds the engine only while a Load is under way.
#pragma once

#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TTaskLoader : public Implements<TBaseInterfacedObject, ITaskLoader> {
 public:
  // The work to place for the task: its duration.
  virtual CTimeSpan EstimateTaskDuration(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Clears the project's scheduled intervals, sets the project's window for the run and
  // loads every leaf task in row order, with loading progress every 20 tasks; a listener
  // that answers Continue = false ends the load with AbortException.
  void Load(const Ref<IScheduler>& scheduler, const Ref<IProjectScheduleInformation>& projectInformation) override;
  // Also outside a Load: the engine it is given then serves for that task.
  void LoadTask(const CString& name, const Ref<IScheduler>& scheduler, const Ref<IProject>& project,
                const TimeInterval& window, const Ref<ITask>& task, int32_t index) override;
  // A new information for the task, added to the engine's schedule data; a task that has one
  // already raises ArgumentException "Argument_AddingDuplicate__".
  virtual Ref<ITaskScheduleInformation> CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                                  const Ref<ITask>& task);
  // The task's own requirements, then its parent's, its grandparent's...; null when none.
  virtual void CollectResourceRequirements(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  virtual void ValidateTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // A constraint that needs a date and has none becomes as soon as possible; dates outside
  // the project's window are reported.
  virtual void ValidateConstraint(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // A requirement without resource or without units is reported, and the task is ignored and
  // not placed.
  virtual void ValidateResourceRequirements(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Work below zero or longer than a schedule can hold, from any source, is reported, and the
  // task is ignored and not placed: no placement computes with it.
  void ValidateEstimate(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Reports the error, ignores the task and flags it as not placed.
  void Refuse(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information, const CString& key,
              const CString& text);

  // The engine of the Load (or lone LoadTask) under way; null outside one.
  const Ref<IScheduler>& get_Scheduler() const noexcept { return Scheduler_; }

 protected:
  Ref<IScheduler> Scheduler_;
};

}  // namespace zelqo
