// TDataDrivenTask: a task that is a view of one row of a project's task table. Every value
// is a named column of the row, read and written through the project, so a table installed
// from outside (whose rows carry the values themselves) can be scheduled like task objects.
//
//   Ref<ITask> t = MakeRef<TDataDrivenTask>(row, project);   // what the project hands out
//   t->get_Constraint();   // Constraint_ASAP for a DBNull cell
//
// The project makes a new one whenever a task is wanted for a row: two of them over the
// same row are equal by ID, never identical.
// Lifetime: reference-counted; the row is counted, the project is not and must outlive it.
#pragma once

#include "data/IDataModel.h"
#include "framework/componentmodel/TEditableObjectSupport.h"
#include "framework/system/IComparable.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TProjectDataModel;

class TDataDrivenTask : public Implements<TBaseInterfacedObject, IEditableObject, IComparable, ITask> {
 public:
  TDataDrivenTask(const Ref<IDataRow>& row, TProjectDataModel* owner);

  // The row's data, not a column.
  CObject get_ID() override;
  void set_ID(const CObject& value) override;
  CDateTime get_ActualStart() override;
  void set_ActualStart(const CDateTime& value) override;
  CDateTime get_ActualStop() override;
  void set_ActualStop(const CDateTime& value) override;
  Constraint get_Constraint() override;
  void set_Constraint(Constraint value) override;
  CDateTime get_ConstraintDate() override;
  void set_ConstraintDate(const CDateTime& value) override;
  CString get_Description() override;
  void set_Description(const CString& value) override;
  CTimeSpan get_Duration() override;
  void set_Duration(const CTimeSpan& value) override;
  ScheduleResult get_Flags() override { return ScheduleResult(); }
  void set_Flags(ScheduleResult value) override;
  Ref<IResourceRequirementList> get_ResourceRequirements() override;
  Ref<IScheduledIntervalList> get_ScheduledIntervals() override;
  void set_ScheduledIntervals(const Ref<IScheduledIntervalList>&) override {}
  // The row's status, raised to the highest status of its ancestors.
  StatusCode get_ScheduleStatus() override;
  StatusCode get_Status() override;
  void set_Status(StatusCode value) override;
  Ref<IList> get_Successors() override;
  TaskType get_TaskType() override;
  void set_TaskType(TaskType value) override;
  int32_t get_Progress() override;
  void set_Progress(int32_t value) override;
  Ref<ITaskDependencyList> get_Predecessors() override;
  int32_t get_Priority() override;
  void set_Priority(int32_t value) override;
  Ref<IProject> get_Project() override;
  Ref<IDataRow> get_Row() override { return Row_; }
  void set_Row(const Ref<IDataRow>& value) override;
  CObject get_Tag() override { return CObject(); }
  void set_Tag(const CObject& value) override;
  CDateTime get_Start() override;
  void set_Start(const CDateTime& value) override;
  CDateTime get_Stop() override;
  void set_Stop(const CDateTime& value) override;
  CTimeSpan get_WorkRemaining();
  void set_WorkRemaining(const CTimeSpan& value);
  int32_t ChildCount() override;
  Ref<ITaskList> GetChildren() override;
  bool HasChildren() override;
  Ref<ITask> GetParent() override;

  // True for a task with an equal ID.
  bool Equals(const CObject& other) override;
  int32_t GetHashCode() override;
  CString ToString() override { return get_Description(); }
  // Data-driven tasks have no order of their own.
  int32_t CompareTo(const CObject&) override { return 0; }

  void BeginEdit() override;
  void CancelEdit() override;
  void EndEdit() override;

 private:
  CObject Read(const char16_t* column);
  void Write(const char16_t* column, const CObject& value);
  CDateTime ReadDate(const char16_t* column);
  CTimeSpan ReadSpan(const char16_t* column);
  int32_t ReadInteger(const char16_t* column);

  TProjectDataModel* Owner_;  // not counted
  Ref<IDataRow> Row_;
};

}  // namespace zelqo
