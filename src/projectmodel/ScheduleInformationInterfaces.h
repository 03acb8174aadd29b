// The state of one task, and of one project, in one engine run: the task schedule
// information (window, direction, placed intervals, make span, critical-path length) kept in
// the engine's schedule data, and the project's window for the run.
#pragma once

#include <cstdint>

#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// Its ID is the task itself, as an interface value.
class ITaskScheduleInformation : public virtual IInterfaceWithID {
 public:
  // The information belongs to one engine run: IScheduler::TaskInformation returns it for a loaded
  // task. Several values here, such as the constraint, priority, status and task type, also exist
  // on the task, and the setters here are separate from the task's own.
  static constexpr GUID IID = Guid("{AD5C64AF-B13C-4D63-9B16-E06A1E25D7B2}");

  virtual bool get_AllowTaskReschedule() = 0;
  virtual void set_AllowTaskReschedule(bool value) = 0;
  virtual Constraint get_Constraint() = 0;
  virtual void set_Constraint(Constraint value) = 0;
  virtual CDateTime get_ConstraintDate() = 0;
  virtual void set_ConstraintDate(const CDateTime& value) = 0;
  // CTimeSpan has no null state, so a length of zero cannot by itself mean that nothing was
  // computed; this flag makes the difference. Test it before relying on CriticalPathLength, and
  // keep the two in step when setting either.
  virtual bool get_CriticalPathIsSet() = 0;
  virtual void set_CriticalPathIsSet(bool value) = 0;
  virtual CTimeSpan get_CriticalPathLength() = 0;
  virtual void set_CriticalPathLength(const CTimeSpan& value) = 0;
  virtual TimeInterval get_CurrentMakeSpan() = 0;
  virtual void set_CurrentMakeSpan(const TimeInterval& value) = 0;
  virtual CTimeSpan get_EstimatedTaskDuration() = 0;
  virtual void set_EstimatedTaskDuration(const CTimeSpan& value) = 0;
  virtual int32_t get_Index() = 0;
  virtual void set_Index(int32_t value) = 0;
  virtual ScheduleResult get_Flags() = 0;
  virtual void set_Flags(ScheduleResult value) = 0;
  // Boundary_TaskStartDate and Boundary_TaskEndDate name a kind of date but not whose it is, and
  // this type carries no task. The task goes separately into LeftTask, so both have to be updated
  // when the limit changes. The right side works the same way with RightTask.
  virtual ScheduleWindowBoundary get_LeftBoundaryType() = 0;
  virtual void set_LeftBoundaryType(ScheduleWindowBoundary value) = 0;
  virtual Ref<ITask> get_LeftTask() = 0;
  virtual void set_LeftTask(const Ref<ITask>& value) = 0;
  // Only of a scheduled information.
  virtual TimeInterval get_MakeSpan() = 0;
  virtual void set_MakeSpan(const TimeInterval& value) = 0;
  virtual int32_t get_Priority() = 0;
  virtual void set_Priority(int32_t value) = 0;
  virtual ScheduleWindowBoundary get_RightBoundaryType() = 0;
  virtual void set_RightBoundaryType(ScheduleWindowBoundary value) = 0;
  virtual Ref<ITask> get_RightTask() = 0;
  virtual void set_RightTask(const Ref<ITask>& value) = 0;
  virtual Ref<IResourceRequirementList> get_ResourceRequirements() = 0;
  virtual void set_ResourceRequirements(const Ref<IResourceRequirementList>& value) = 0;
  virtual TimeInterval get_Window() = 0;
  // Also empties the make span.
  virtual void set_Window(const TimeInterval& value) = 0;
  virtual ScheduleDirection get_Direction() = 0;
  virtual void set_Direction(ScheduleDirection value) = 0;
  // Null until a dependency was added.
  virtual Ref<ITaskDependencyList> get_Predecessors() = 0;
  // Created empty on first request.
  virtual Ref<IScheduledIntervalList> get_ScheduledIntervals() = 0;
  virtual double get_SpeedFactor() = 0;
  virtual void set_SpeedFactor(double value) = 0;
  virtual StatusCode get_Status() = 0;
  virtual void set_Status(StatusCode value) = 0;
  // There is no setter for either dependency list; entries are added through AddPredecessor and
  // AddSuccessor.
  virtual Ref<ITaskDependencyList> get_Successors() = 0;
  virtual TaskType get_TaskType() = 0;
  virtual void set_TaskType(TaskType value) = 0;
  virtual TimeInterval GetScheduledSpan() = 0;
  // The source is seen through this interface, so values that a derived interface adds, such as
  // the crunch state, can be reached only after a query for that interface.
  virtual void Assign(const Ref<ITaskScheduleInformation>& source) = 0;
  virtual void AddPredecessor(const Ref<ITaskDependency>& dependency) = 0;
  virtual void AddSuccessor(const Ref<ITaskDependency>& dependency) = 0;
  // Ask this before get_MakeSpan, which is valid only for a scheduled information.
  virtual bool IsScheduled() = 0;
  virtual void Reset() = 0;

 protected:
  ~ITaskScheduleInformation() = default;
};

// Access is by position. To find the information of a given task, use
// ITaskScheduleInformationDictionary, which is keyed by task.
class ITaskScheduleInformationList : public virtual ArrayList {
 public:
  static constexpr GUID IID = Guid("{A50C5EDB-9B0E-468E-AA66-D3E4183FD85B}");

  virtual Ref<ITaskScheduleInformation> get_Item_information(int32_t index) = 0;
  virtual void set_Item_information(int32_t index, const Ref<ITaskScheduleInformation>& value) = 0;

 protected:
  ~ITaskScheduleInformationList() = default;
};

// No identifier of its own (the null GUID). Two task objects with equal IDs are one key.
class ITaskScheduleInformationDictionary : public virtual IDictionary {
 public:
  // Obtain this dictionary through a typed reference, as IScheduler::get_ScheduleData returns it,
  // and not through an identifier query.
  static constexpr GUID IID = GUID{};

  virtual Ref<ITaskScheduleInformation> get_Item_information(const Ref<ITask>& task) = 0;
  virtual void set_Item_information(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& value) = 0;
  using IDictionary::TryGetValue;
  // A function declared here hides base functions of the same name, so the using-declaration is
  // needed to keep the untyped TryGetValue callable. The bool result lets a caller test for a task
  // that was not loaded.
  virtual bool TryGetValue(const Ref<ITask>& task, Ref<ITaskScheduleInformation>& value) = 0;

 protected:
  ~ITaskScheduleInformationDictionary() = default;
};

// Keeps the window of a run apart from the project itself. The project has no setter, so an
// information stays tied to its project while its window may change. ITaskLoader::Load receives
// this object, and LoadTask takes a window as an argument.
class IProjectScheduleInformation : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{C8624A6D-77A2-4EB3-B6A3-AD646EF2A99C}");

  virtual Ref<IProject> get_Project() = 0;
  virtual TimeInterval get_Window() = 0;
  virtual void set_Window(const TimeInterval& value) = 0;

 protected:
  ~IProjectScheduleInformation() = default;
};

// No identifier of its own (the null GUID).
class IProjectScheduleInformationDictionary : public virtual IDictionary {
 public:
  static constexpr GUID IID = GUID{};

  virtual Ref<IProjectScheduleInformation> get_Item_information(const Ref<IProject>& project) = 0;
  virtual void set_Item_information(const Ref<IProject>& project, const Ref<IProjectScheduleInformation>& value) = 0;
  using IDictionary::TryGetValue;
  // Typed by project, with the untyped overloads kept visible in the same way as in the task
  // dictionary.
  virtual bool TryGetValue(const Ref<IProject>& project, Ref<IProjectScheduleInformation>& value) = 0;

 protected:
  ~IProjectScheduleInformationDictionary() = default;
};

// The load-factor profiler's information: the crunch state of a late task.
class ILoadFactorTaskInformation : public virtual ITaskScheduleInformation {
 public:
  // Extends the ordinary task information, so an engine can keep these objects in the same
  // schedule data. Code that starts from ITaskScheduleInformation has to query for this interface,
  // since static_cast cannot go down from a virtual base.
  static constexpr GUID IID = Guid("{53F1F036-5DBB-4510-B3AD-4F7477AFBACA}");

  virtual bool get_CrunchFactorIsSet() = 0;
  virtual void set_CrunchFactorIsSet(bool value) = 0;
  virtual bool get_CrunchPathIsSet() = 0;
  // Pass false to mark the stored length as no longer valid. Order matters: storing a length turns
  // the flag on again, so clear it after any call of set_CrunchPathLength, not before.
  virtual void set_CrunchPathIsSet(bool value) = 0;
  virtual CTimeSpan get_CrunchPathLength() = 0;
  // Also sets CrunchPathIsSet.
  virtual void set_CrunchPathLength(const CTimeSpan& value) = 0;

 protected:
  ~ILoadFactorTaskInformation() = default;
};

}  // namespace zelqo
