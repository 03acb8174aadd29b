// The task interfaces: a task (own fields in TTask, or a view of a task row in
// TDataDrivenTask), a list of tasks and a dictionary of tasks by key. Tasks compare by ID,
// never by identity.
#pragma once

#include <cstdint>

#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

class ITask : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{5C121663-361E-48EF-881F-A5B4622A5218}");

  virtual CDateTime get_ActualStart() = 0;
  virtual void set_ActualStart(const CDateTime& value) = 0;
  virtual CDateTime get_ActualStop() = 0;
  virtual void set_ActualStop(const CDateTime& value) = 0;
  virtual Constraint get_Constraint() = 0;
  virtual void set_Constraint(Constraint value) = 0;
  virtual CDateTime get_ConstraintDate() = 0;
  virtual void set_ConstraintDate(const CDateTime& value) = 0;
  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;
  virtual CTimeSpan get_Duration() = 0;
  virtual void set_Duration(const CTimeSpan& value) = 0;
  virtual ScheduleResult get_Flags() = 0;
  virtual void set_Flags(ScheduleResult value) = 0;
  virtual Ref<IResourceRequirementList> get_ResourceRequirements() = 0;
  virtual Ref<IScheduledIntervalList> get_ScheduledIntervals() = 0;
  virtual void set_ScheduledIntervals(const Ref<IScheduledIntervalList>& value) = 0;
  virtual StatusCode get_ScheduleStatus() = 0;
  virtual StatusCode get_Status() = 0;
  virtual void set_Status(StatusCode value) = 0;
  virtual Ref<IList> get_Successors() = 0;
  virtual TaskType get_TaskType() = 0;
  virtual void set_TaskType(TaskType value) = 0;
  virtual int32_t get_Progress() = 0;
  virtual void set_Progress(int32_t value) = 0;
  virtual Ref<ITaskDependencyList> get_Predecessors() = 0;
  virtual int32_t get_Priority() = 0;
  virtual void set_Priority(int32_t value) = 0;
  virtual Ref<IProject> get_Project() = 0;
  // The task's row; not counted by the task.
  virtual Ref<IDataRow> get_Row() = 0;
  virtual void set_Row(const Ref<IDataRow>& value) = 0;
  virtual CObject get_Tag() = 0;
  virtual void set_Tag(const CObject& value) = 0;
  virtual CDateTime get_Start() = 0;
  virtual void set_Start(const CDateTime& value) = 0;
  virtual CDateTime get_Stop() = 0;
  virtual void set_Stop(const CDateTime& value) = 0;
  using IBaseInterface::Equals;
  virtual int32_t ChildCount() = 0;
  // Null when the task has no children.
  virtual Ref<ITaskList> GetChildren() = 0;
  virtual bool HasChildren() = 0;
  // Null for a top-level task.
  virtual Ref<ITask> GetParent() = 0;

 protected:
  ~ITask() = default;
};

// Shares its GUID with IProjectList: code that holds one keeps its static type and never
// tests for the other.
class ITaskList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{4433A575-38B0-4465-9E2D-785699CDB1E0}");

  virtual Ref<ITask> get_Item_task(int32_t index) = 0;
  virtual void set_Item_task(int32_t index, const Ref<ITask>& value) = 0;
  virtual void AddRange(const Ref<ICollection>& c) = 0;
  virtual void Sort(const Ref<IComparer>& comparer) = 0;

 protected:
  ~ITaskList() = default;
};

class ITaskDictionary : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{880ACDA1-0E7A-47D2-93A7-2C89255C2E84}");

  // Null for a missing key.
  virtual Ref<ITask> get_Item_task(const CObject& key) = 0;
  // Adds or replaces.
  virtual void set_Item_task(const CObject& key, const Ref<ITask>& value) = 0;
  using IDictionary::ContainsKey;
  using IDictionary::TryGetValue;
  using IDictionary::Add;
  virtual bool TryGetValue(const CObject& key, Ref<ITask>& value) = 0;
  // A key already present raises ArgumentException "Argument_AddingDuplicate__".
  virtual void Add(const CObject& key, const Ref<ITask>& value) = 0;

 protected:
  ~ITaskDictionary() = default;
};

}  // namespace zelqo
