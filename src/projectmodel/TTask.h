// TTask: a task that keeps every value in its own fields: the task object a project's local
// task table holds, the task the factory creates, and the base of the application's extended
// task class. Its hierarchy, predecessors, successors and requirements are asked of its
// project. Setters store the value and raise no change event.
//
//   Ref<ITask> t = Factory::Instance()->CreateTask(CObject(int64_t{-1}), project);
//   Ref<ITaskDependencyList> preds = t->get_Predecessors();   // live window, never null
//
// Lifetime: reference-counted. The project and the row are not counted: they must outlive
// the task.
#pragma once

#include <cstdint>

#include "framework/collections/ICloneable.h"
#include "data/IDataModel.h"
#include "framework/system/IComparable.h"
#include "projectmodel/PlaceableSpan.h"
#include "projectmodel/TInterfaceWithID.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TTask : public Implements<TInterfaceWithID, IComparable, ICloneable, ITask> {
 public:
  // A task of project (not counted), constraint as soon as possible.
  TTask(const CObject& id, IProject* project);
  // A task over a row of a task table (not counted), without a project.
  TTask(const CObject& id, IDataRow* row);

  CDateTime get_ActualStart() override { return ActualStart_; }
  void set_ActualStart(const CDateTime& value) override { ActualStart_ = value; }
  CDateTime get_ActualStop() override { return ActualStop_; }
  void set_ActualStop(const CDateTime& value) override { ActualStop_ = value; }
  Constraint get_Constraint() override { return Constraint_; }
  void set_Constraint(Constraint value) override;
  CDateTime get_ConstraintDate() override { return ConstraintDate_; }
  void set_ConstraintDate(const CDateTime& value) override { ConstraintDate_ = value; }
  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override { Description_ = value; }
  CTimeSpan get_Duration() override { return Duration_; }
  // ArgumentException for a negative value.
  void set_Duration(const CTimeSpan& value) override {
    RequireTaskDuration(value);
    Duration_ = value;
  }
  ScheduleResult get_Flags() override { return Flags_; }
  void set_Flags(ScheduleResult value) override { Flags_ = value; }
  // The project's window over this task's requirements, always a list.
  Ref<IResourceRequirementList> get_ResourceRequirements() override;
  // NotImplementedException, both ways.
  Ref<IScheduledIntervalList> get_ScheduledIntervals() override;
  void set_ScheduledIntervals(const Ref<IScheduledIntervalList>& value) override;
  // The status the engines go by (see the source).
  StatusCode get_ScheduleStatus() override;
  StatusCode get_Status() override { return Status_; }
  void set_Status(StatusCode value) override { Status_ = value; }
  // Null when the task is nobody's predecessor; Exception "Project not set" without a
  // project.
  Ref<IList> get_Successors() override;
  TaskType get_TaskType() override { return TaskType_; }
  void set_TaskType(TaskType value) override { TaskType_ = value; }
  int32_t get_Progress() override { return Progress_; }
  void set_Progress(int32_t value) override { Progress_ = value; }
  // A live window, empty when the task has none; Exception "Project not set" without a
  // project.
  Ref<ITaskDependencyList> get_Predecessors() override;
  int32_t get_Priority() override { return Priority_; }
  void set_Priority(int32_t value) override;
  Ref<IProject> get_Project() override;
  Ref<IDataRow> get_Row() override;
  void set_Row(const Ref<IDataRow>& value) override;
  CObject get_Tag() override { return Tag_; }
  void set_Tag(const CObject& value) override { Tag_ = value; }
  CDateTime get_Start() override { return Start_; }
  void set_Start(const CDateTime& value) override { Start_ = value; }
  CDateTime get_Stop() override { return Stop_; }
  void set_Stop(const CDateTime& value) override { Stop_ = value; }
  int32_t ChildCount() override { return 0; }
  Ref<ITaskList> GetChildren() override;
  bool HasChildren() override;
  Ref<ITask> GetParent() override;

  // By ID: other must hold a task.
  int32_t CompareTo(const CObject& other) override;
  // A new task from the installed factory with the same ID and project and the planning
  // values; actual dates, row and remaining work are not copied.
  CObject Clone() override;
  // The description.
  CString ToString() override { return Description_; }

  // The properties of the task's row; Exception "Row not set" without a row.
  bool get_AutoCreated();
  void set_AutoCreated(bool value);
  CObject get_Data();
  void set_Data(const CObject& value);
  int32_t get_Index();
  bool get_IsVirtualRow();
  int32_t get_Level();
  void set_Level(int32_t value);
  using TInterfaceWithID::Equals;
  // Whether the task's row equals other.
  bool Equals(IDataRow* other);

  // NotImplementedException: a task is edited through its project's table.
  void BeginEdit();
  void CancelEdit();
  void EndEdit();

 protected:
  // This task as the key the project's lists take.
  CObject Self();
  IProject* CheckedProject();
  IDataRow* CheckedRow();

  CDateTime ActualStart_;
  CDateTime ActualStop_;
  CTimeSpan Duration_;
  IDataRow* Row_ = nullptr;     // not counted
  IProject* Project_ = nullptr;  // not counted
  int32_t Progress_ = 0;
  Constraint Constraint_;
  CDateTime ConstraintDate_;
  CString Description_;
  int32_t Priority_ = 0;
  ScheduleResult Flags_;
  TaskType TaskType_;
  CObject Tag_;
  StatusCode Status_;
  CDateTime Start_;
  CDateTime Stop_;
  CTimeSpan WorkRemaining_;
};

}  // namespace zelqo
