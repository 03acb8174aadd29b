// TTaskScheduleInformation: everything one run knows and decides about one task — the inputs
// copied from the task and its parents at load time, the window it may be placed in, the
// dependencies that bind it, its critical-path length, the intervals it was placed in and
// the result flags. The run never writes into the task while it works.
//
//   auto info = MakeRef<TTaskScheduleInformation>(CObject(task));   // the ID is the task
//   info->set_Window(window);        // also empties the make span
//   info->IsScheduled();             // false until a make span is set
//
// Engines derive their own information classes from it and extend Assign. Lifetime:
// reference-counted, held by the engine's schedule data; the dependency lists hold counted
// references to the tasks at both ends.
#pragma once

#include "framework/collections/ICloneable.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TTaskScheduleInformation : public Implements<TInterfaceWithID, ITaskScheduleInformation, ICloneable> {
 public:
  explicit TTaskScheduleInformation(const CObject& identifier);

  bool get_AllowTaskReschedule() override { return AllowTaskReschedule_; }
  void set_AllowTaskReschedule(bool value) override { AllowTaskReschedule_ = value; }
  Constraint get_Constraint() override { return Constraint_; }
  void set_Constraint(Constraint value) override { Constraint_ = value; }
  CDateTime get_ConstraintDate() override { return ConstraintDate_; }
  void set_ConstraintDate(const CDateTime& value) override { ConstraintDate_ = value; }
  bool get_CriticalPathIsSet() override { return CriticalPathIsSet_; }
  void set_CriticalPathIsSet(bool value) override { CriticalPathIsSet_ = value; }
  CTimeSpan get_CriticalPathLength() override { return CriticalPathLength_; }
  // Also sets CriticalPathIsSet.
  void set_CriticalPathLength(const CTimeSpan& value) override;
  TimeInterval get_CurrentMakeSpan() override { return CurrentMakeSpan_; }
  void set_CurrentMakeSpan(const TimeInterval& value) override { CurrentMakeSpan_ = value; }
  CTimeSpan get_EstimatedTaskDuration() override { return EstimatedTaskDuration_; }
  void set_EstimatedTaskDuration(const CTimeSpan& value) override { EstimatedTaskDuration_ = value; }
  int32_t get_Index() override { return Index_; }
  void set_Index(int32_t value) override { Index_ = value; }
  ScheduleResult get_Flags() override { return Flags_; }
  void set_Flags(ScheduleResult value) override { Flags_ = value; }
  ScheduleWindowBoundary get_LeftBoundaryType() override { return LeftBoundaryType_; }
  void set_LeftBoundaryType(ScheduleWindowBoundary value) override { LeftBoundaryType_ = value; }
  Ref<ITask> get_LeftTask() override { return LeftTask_; }
  void set_LeftTask(const Ref<ITask>& value) override { LeftTask_ = value; }
  // Reading the make span of an unscheduled information fails an assertion.
  TimeInterval get_MakeSpan() override;
  void set_MakeSpan(const TimeInterval& value) override { MakeSpan_ = value; }
  int32_t get_Priority() override { return Priority_; }
  void set_Priority(int32_t value) override { Priority_ = value; }
  ScheduleWindowBoundary get_RightBoundaryType() override { return RightBoundaryType_; }
  void set_RightBoundaryType(ScheduleWindowBoundary value) override { RightBoundaryType_ = value; }
  Ref<ITask> get_RightTask() override { return RightTask_; }
  void set_RightTask(const Ref<ITask>& value) override { RightTask_ = value; }
  Ref<IResourceRequirementList> get_ResourceRequirements() override { return ResourceRequirements_; }
  void set_ResourceRequirements(const Ref<IResourceRequirementList>& value) override { ResourceRequirements_ = value; }
  TimeInterval get_Window() override { return Window_; }
  // Also empties the make span: a task whose window changes is no longer scheduled.
  void set_Window(const TimeInterval& value) override;
  ScheduleDirection get_Direction() override { return Direction_; }
  void set_Direction(ScheduleDirection value) override { Direction_ = value; }
  Ref<ITaskDependencyList> get_Predecessors() override { return Predecessors_; }
  // Created empty on first request and kept.
  Ref<IScheduledIntervalList> get_ScheduledIntervals() override;
  double get_SpeedFactor() override { return SpeedFactor_; }
  void set_SpeedFactor(double value) override { SpeedFactor_ = value; }
  StatusCode get_Status() override { return Status_; }
  void set_Status(StatusCode value) override { Status_ = value; }
  Ref<ITaskDependencyList> get_Successors() override { return Successors_; }
  TaskType get_TaskType() override { return TaskType_; }
  void set_TaskType(TaskType value) override { TaskType_ = value; }

  // The hull of the scheduled intervals, or the window when there are none.
  TimeInterval GetScheduledSpan() override;
  // Copies the inputs and the window of source, a clone of its intervals, and empties the
  // make spans; reschedule permission, critical path, index, speed factor, task type and
  // dependencies stay. Derived information classes extend it with their own fields.
  void Assign(const Ref<ITaskScheduleInformation>& source) override;
  void AddPredecessor(const Ref<ITaskDependency>& dependency) override;
  void AddSuccessor(const Ref<ITaskDependency>& dependency) override;
  bool IsScheduled() override { return !MakeSpan_.IsEmpty(); }
  // Forgets the placement (window, make spans, intervals, direction, boundary tasks); the
  // inputs and dependencies stay.
  void Reset() override;

  // A new TTaskScheduleInformation with the same ID, filled by its Assign from this one.
  CObject Clone() override;

 private:
  // The fields the walks, window checks and sorts read of other tasks come last, next to the
  // interface pointers at the object's end: in a large project those reads miss the cache,
  // and grouped they touch one or two lines of the object instead of four or five.
  CTimeSpan CriticalPathLength_;
  bool CriticalPathIsSet_ = false;
  TimeInterval CurrentMakeSpan_;
  double SpeedFactor_ = 1.0;
  Ref<IScheduledIntervalList> ScheduledIntervals_;
  Ref<ITask> LeftTask_;
  Ref<ITask> RightTask_;
  ScheduleWindowBoundary LeftBoundaryType_;
  ScheduleWindowBoundary RightBoundaryType_;
  TaskType TaskType_;
  CDateTime ConstraintDate_;
  CTimeSpan EstimatedTaskDuration_;
  TimeInterval Window_;
  Ref<IResourceRequirementList> ResourceRequirements_;
  Ref<ITaskDependencyList> Predecessors_;
  Ref<ITaskDependencyList> Successors_;
  ScheduleDirection Direction_ = Direction_Undefined;
  bool AllowTaskReschedule_ = false;
  Constraint Constraint_;
  int32_t Priority_ = 0;
  int32_t Index_ = 0;
  StatusCode Status_;
  ScheduleResult Flags_;
  TimeInterval MakeSpan_;
};

}  // namespace zelqo
