// The vocabulary every scheduling engine shares: the engine of one run (IScheduler), the
// three replaceable strategies a run calls (ITaskLoader, ITaskSorter, ITaskScheduler), the
// schedule message with its severity, and the run's three event lists.
//
// The engines sit above the project model; their interfaces live here so that the model's
// factory, the ISA-95 objects and the task schedule information can name them without
// depending upward.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Delegate.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// Severity of a schedule message; a fatal message ends the run.
enum MessageSeverityFlag : uint8_t {
  Severity_Fatal = 0,
  Severity_Error = 1,
  Severity_Warning = 2,
};

// What limits a task's schedule window on its left or right side.
enum ScheduleWindowBoundaryFlag : uint8_t {
  Boundary_Empty = 0,
  Boundary_ConstraintDate = 1,
  Boundary_TaskStartDate = 2,
  Boundary_TaskEndDate = 3,
};

class ScheduleWindowBoundary {
 public:
  constexpr ScheduleWindowBoundary() noexcept = default;
  constexpr ScheduleWindowBoundary(ScheduleWindowBoundaryFlag flag) noexcept : value(flag) {}

  friend constexpr bool operator==(ScheduleWindowBoundary a, ScheduleWindowBoundary b) noexcept {
    return a.value == b.value;
  }

  ScheduleWindowBoundaryFlag value = Boundary_Empty;
};

// The run's event lists; each handler gets the engine as sender. Invoke runs every handler,
// and the Continue that the last one leaves is what the engine reads.
using IScheduleMessageDelegate = IEventHandlerList<ScheduleMessageEventArgs>;
using IScheduleProgressDelegate = IEventHandlerList<ScheduleProgressEventArgs>;
using ITaskRescheduledDelegate = IEventHandlerList<TaskRescheduledEventArgs>;

class IScheduler : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{98C5CC10-7C05-4DC0-AC30-BB96DE6C5EC8}");

  virtual Ref<IScheduleApplication> get_Application() = 0;
  virtual void set_Application(const Ref<IScheduleApplication>& value) = 0;
  virtual TimeInterval get_MakeSpan() = 0;
  virtual void set_MakeSpan(const TimeInterval& value) = 0;
  virtual CDateTime get_Now() = 0;
  virtual void set_Now(const CDateTime& value) = 0;
  virtual Ref<IProjectScheduleInformationDictionary> get_Projects() = 0;
  virtual Ref<IProjectScheduleInformation> ProjectInformation(const Ref<IProject>& project) = 0;
  virtual CDateTime get_AllowTaskRescheduleAfter() = 0;
  virtual void set_AllowTaskRescheduleAfter(const CDateTime& value) = 0;
  // Null when the task was not loaded.
  virtual Ref<ITaskScheduleInformation> TaskInformation(const Ref<ITask>& task) = 0;
  virtual Ref<ITaskScheduleInformationDictionary> get_ScheduleData() = 0;
  // The event lists are created on first request.
  virtual Ref<IScheduleMessageDelegate> get_ScheduleMessages() = 0;
  virtual Ref<IScheduleProgressDelegate> get_ScheduleProgress() = 0;
  virtual Ref<ITaskRescheduledDelegate> get_TaskRescheduled() = 0;
  // Continue of the progress event; true when no handler is attached.
  virtual bool DoScheduleProgress(int32_t phase, int32_t position, int32_t maxPos) = 0;
  // Raises the message event, then EScheduleException for a fatal message.
  virtual void DoScheduleMessage(const Ref<IScheduleMessage>& message) = 0;
  virtual void AddScheduleMessage(const Ref<ITask>& task, const CObject& id, const CString& messageText,
                                  MessageSeverityFlag severity) = 0;
  // A null project list means every project of the application.
  virtual void Load(const Ref<ITaskLoader>& loader, const Ref<IProjectList>& projects) = 0;
  virtual void Load(const Ref<ITaskLoader>& loader, const Ref<IProject>& project) = 0;
  virtual void Reset() = 0;
  virtual CDateTime RoundStartDate(const CDateTime& value, const CTimeSpan& interval) = 0;
  virtual CDateTime RoundDate(const CDateTime& value, const CDateTime& midPoint, const CTimeSpan& interval) = 0;
  virtual void Sort(const Ref<ITaskSorter>& sorter, SortDirection mode) = 0;
  virtual void Schedule(const Ref<ITaskScheduler>& taskScheduler) = 0;
  // Continue of the task-rescheduled event; true when no handler is attached.
  virtual bool DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) = 0;

 protected:
  ~IScheduler() = default;
};

class ITaskLoader : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{70A344BB-E699-410A-8C32-E75870CC3C40}");

  virtual void Load(const Ref<IScheduler>& scheduler, const Ref<IProjectScheduleInformation>& projectInformation) = 0;
  // name: the task's identifier as text.
  virtual void LoadTask(const CString& name, const Ref<IScheduler>& scheduler, const Ref<IProject>& project,
                        const TimeInterval& window, const Ref<ITask>& task, int32_t index) = 0;

 protected:
  ~ITaskLoader() = default;
};

class ITaskSorter : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{62D256FA-6B96-43E3-AC40-664D89F20917}");

  virtual void Sort(const Ref<IScheduler>& scheduler, SortDirection mode, Ref<ITaskList>& order) = 0;
  virtual void MarkCriticalPath(const Ref<IScheduler>& scheduler) = 0;

 protected:
  ~ITaskSorter() = default;
};

class ITaskScheduler : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{E489424A-2002-4755-AF5C-33CE95590C80}");

  virtual bool IsFixedPoint(const Ref<ITaskScheduleInformation>& information, ScheduleDirection direction) = 0;
  virtual void Schedule(const Ref<IScheduler>& scheduler, const Ref<ITaskList>& order) = 0;

 protected:
  ~ITaskScheduler() = default;
};

// A schedule message; its ID is the message's catalogue key.
class IScheduleMessage : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{8170CB3F-C213-4607-A6CF-3151B16E717B}");

  virtual Ref<ITask> get_Task() = 0;
  virtual void set_Task(const Ref<ITask>& value) = 0;
  virtual Ref<IResource> get_Resource() = 0;
  virtual void set_Resource(const Ref<IResource>& value) = 0;
  virtual CString get_MessageText() = 0;
  virtual void set_MessageText(const CString& value) = 0;
  virtual MessageSeverityFlag get_Severity() = 0;
  virtual void set_Severity(MessageSeverityFlag value) = 0;

 protected:
  ~IScheduleMessage() = default;
};

class IScheduleMessageList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{242CF21D-5FEA-4D60-A3C8-F8E3B4AA717D}");

  virtual Ref<IScheduleMessage> get_Item_message(int32_t index) = 0;
  virtual void set_Item_message(int32_t index, const Ref<IScheduleMessage>& value) = 0;

 protected:
  ~IScheduleMessageList() = default;
};

}  // namespace zelqo
