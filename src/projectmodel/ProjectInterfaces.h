// The project interfaces. A project is at once the project the engines see (IProject), the
// owner of its property block and events (IProjectDataModel) and a data model of task rows
// (the data layer's IDataModel and IDataModelView).
//
// A task identifier (taskID) is a CObject holding the task's ID or the task itself as an
// interface value; the sorted dependency and requirement lists compare both alike.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Delegate.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// The update bracket of a project: property events are held back until the outermost
// EndUpdate.
class IUpdatable : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{CD116A9E-1746-46B3-AC0A-4D36EFD9DAE3}");

  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;

 protected:
  ~IUpdatable() = default;
};

class IProject : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{78FA6520-B527-4ECF-86CA-A28E0B6BCA55}");

  virtual bool get_AllowPushOutStart() = 0;
  virtual void set_AllowPushOutStart(bool value) = 0;
  virtual bool get_AllowPushOutEnd() = 0;
  virtual void set_AllowPushOutEnd(bool value) = 0;
  virtual bool get_AllowTaskReschedule() = 0;
  virtual void set_AllowTaskReschedule(bool value) = 0;
  virtual Ref<ICalendar> get_Calendar() = 0;
  virtual void set_Calendar(const Ref<ICalendar>& value) = 0;
  virtual Ref<IScheduleApplication> get_Application() = 0;
  virtual void set_Application(const Ref<IScheduleApplication>& value) = 0;
  virtual Ref<ITaskDependencyList> get_Dependencies() = 0;
  virtual CString get_Description() = 0;
  virtual CDateTime get_EstimatedFinish() = 0;
  virtual void set_EstimatedFinish(const CDateTime& value) = 0;
  virtual void set_Description(const CString& value) = 0;
  // Null when the task has no predecessors.
  virtual Ref<ITaskDependencyList> FindPredecessors(const CObject& taskID) = 0;
  virtual Ref<IList> GetSuccessors(const CObject& taskID) = 0;
  // Created on first request.
  virtual Ref<IAvailabilityProfile> get_Profile() = 0;
  virtual CTimeSpan get_ProgressUpdateInterval() = 0;
  virtual void set_ProgressUpdateInterval(const CTimeSpan& value) = 0;
  virtual CDateTime get_ReleaseDate() = 0;
  virtual void set_ReleaseDate(const CDateTime& value) = 0;
  // The sorted requirement list, created on first request.
  virtual Ref<IResourceRequirementList> get_ResourceRequirements() = 0;
  virtual ScheduleEngine get_ScheduleEngine() = 0;
  virtual void set_ScheduleEngine(ScheduleEngine value) = 0;
  virtual SortDirection get_SortDirection() = 0;
  virtual void set_SortDirection(SortDirection value) = 0;
  virtual StatusCode get_Status() = 0;
  virtual void set_Status(StatusCode value) = 0;
  virtual Ref<ITaskList> get_Tasks() = 0;
  // The window within which the engines schedule; the base class answers Window.
  virtual TimeInterval get_ScheduleWindow() = 0;
  virtual void set_ScheduleWindow(const TimeInterval& value) = 0;
  virtual TimeInterval get_Window() = 0;
  virtual void set_Window(const TimeInterval& value) = 0;
  virtual Ref<ITask> AddNew(const Ref<ITask>& location, InsertPosition position) = 0;
  virtual Ref<ITaskList> GetChildTasks(const Ref<ITask>& task) = 0;
  virtual bool HasChildTasks(const Ref<ITask>& task) = 0;
  virtual void EndEditTask(const Ref<ITask>& task) = 0;
  // Never null: an empty window when the task has no predecessors.
  virtual Ref<ITaskDependencyList> GetPredecessors(const CObject& taskID) = 0;
  virtual Ref<IResourceRequirementList> TaskResourceRequirements(const CObject& taskID) = 0;
  virtual bool HasResourceRequirements(const CObject& taskID) = 0;
  virtual Ref<ITask> Lookup(const CObject& id) = 0;
  virtual Ref<IProjectStatistics> GetStatistics() = 0;
  virtual Ref<ITask> GetParentTask(const Ref<ITask>& task) = 0;
  virtual void DeleteTask(const Ref<ITask>& task) = 0;
  // Called by the task loader, with the scheduler it works for, before it loads the project.
  virtual void ClearScheduledIntervals(const Ref<IScheduler>& scheduler) = 0;

 protected:
  ~IProject() = default;
};

class IProjectDataModel : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{49EE36A7-4F0D-4379-B815-84A27E37B8CA}");

  virtual Ref<IScheduleApplication> get_Application() = 0;
  virtual void set_Application(const Ref<IScheduleApplication>& value) = 0;
  virtual Ref<IProject> get_Project() = 0;
  // A copy of the property block.
  virtual ProjectData get_ProjectData() = 0;
  virtual Ref<IDataModel> get_TaskDataModel() = 0;
  virtual void set_TaskDataModel(const Ref<IDataModel>& value) = 0;
  virtual EventProc<AddingNewEventArgs> get_AddingNewTask() = 0;
  virtual void set_AddingNewTask(const EventProc<AddingNewEventArgs>& value) = 0;
  // The event delegates are created on first request.
  virtual Ref<IEventHandlerList<ListChangedEventArgs>> get_TaskListChanged() = 0;
  virtual Ref<IEventHandlerList<PropertyChangedEventArgs>> get_ProjectPropertyChanged() = 0;
  virtual Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> get_ResourceRequirementsChanged() = 0;
  virtual Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> get_TaskDependenciesChanged() = 0;
  virtual Ref<ITask> AddNew(const Ref<ITask>& location, InsertPosition position) = 0;

 protected:
  ~IProjectDataModel() = default;
};

}  // namespace zelqo
