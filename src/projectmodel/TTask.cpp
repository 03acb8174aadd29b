/*
 * Implements the parts of a task that reach beyond its own fields. Questions about hierarchy,
 * links and requirements go to the project with the task itself as the key, and row properties go
 * to the row. Both are plain pointers that may be null, so forwarding calls pass through
 * CheckedProject or CheckedRow, which raise a clear error before a null is used. Schedule status,
 * comparison and cloning combine the task's own values with what these calls answer.
 */
#include "projectmodel/TTask.h"

#include "data/IDataModel.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"

namespace zelqo {

TTask::TTask(const CObject& id, IProject* project)
    : Implements(id), Project_(project), Constraint_(Constraint_ASAP), TaskType_(TaskType::Normal) {}

TTask::TTask(const CObject& id, IDataRow* row) : Implements(id), Row_(row) {}

void TTask::set_Constraint(Constraint value) {
  if (!(Constraint_ == value)) Constraint_ = value;
}

void TTask::set_Priority(int32_t value) {
  if (Priority_ != value) Priority_ = value;
}

// The key is the task object, not its bare ID. Task objects compare by ID, so a search also
// matches entries stored under another object of the same task.
CObject TTask::Self() { return CObject(Ref<ITask>::Retain(this)); }

IProject* TTask::CheckedProject() {
  if (!Project_) throw Exception(CString(u"Project not set"));
  return Project_;
}

// Without a project this answers null and does not raise, unlike CheckedProject; Clone relies on
// that.
Ref<IProject> TTask::get_Project() { return Project_ ? Ref<IProject>::Retain(Project_) : nullptr; }

Ref<IDataRow> TTask::get_Row() { return Row_ ? Ref<IDataRow>::Retain(Row_) : nullptr; }

// Only the address is kept, so the caller must keep the row alive. A null value detaches the row,
// and the row properties raise from then on.
void TTask::set_Row(const Ref<IDataRow>& value) { Row_ = value.get(); }

IDataRow* TTask::CheckedRow() {
  if (!Row_) throw Exception(CString(u"Row not set"));
  return Row_;
}

bool TTask::get_AutoCreated() { return CheckedRow()->get_AutoCreated(); }
void TTask::set_AutoCreated(bool value) { CheckedRow()->set_AutoCreated(value); }
CObject TTask::get_Data() { return CheckedRow()->get_Data(); }
void TTask::set_Data(const CObject& value) { CheckedRow()->set_Data(value); }
int32_t TTask::get_Index() { return CheckedRow()->get_Index(); }
bool TTask::get_IsVirtualRow() { return CheckedRow()->get_IsVirtualRow(); }
int32_t TTask::get_Level() { return CheckedRow()->get_Level(); }
void TTask::set_Level(int32_t value) { CheckedRow()->set_Level(value); }
bool TTask::Equals(IDataRow* other) { return CheckedRow()->Equals(other); }

Ref<ITaskDependencyList> TTask::get_Predecessors() { return CheckedProject()->GetPredecessors(Self()); }

Ref<IList> TTask::get_Successors() { return CheckedProject()->GetSuccessors(Self()); }

// The remaining queries need a project too; they answer the same clear error without one.
Ref<IResourceRequirementList> TTask::get_ResourceRequirements() {
  return CheckedProject()->TaskResourceRequirements(Self());
}

Ref<ITaskList> TTask::GetChildren() { return CheckedProject()->GetChildTasks(Ref<ITask>::Retain(this)); }

bool TTask::HasChildren() { return CheckedProject()->HasChildTasks(Ref<ITask>::Retain(this)); }

Ref<ITask> TTask::GetParent() { return CheckedProject()->GetParentTask(Ref<ITask>::Retain(this)); }

Ref<IScheduledIntervalList> TTask::get_ScheduledIntervals() { throw NotImplementedException(); }

void TTask::set_ScheduledIntervals(const Ref<IScheduledIntervalList>&) { throw NotImplementedException(); }

// Outside a released project the project's status is the task's. In a released project a
// task is at least released, and it takes on the furthest status of its ancestors
// (statuses compare by number: Scheduling 1 < Released 2 < Started 4 < Completed 8 ...).
StatusCode TTask::get_ScheduleStatus() {
  const StatusCode projectStatus = CheckedProject()->get_Status();
  if (projectStatus.Value != StatusCode::Released) return projectStatus;
  // With the project at Released (2), a task at Scheduling (1) counts as 2. If its parent is
  // Started (4) and its grandparent Completed (8), the result is 8.
  int32_t result = Status_.Value < StatusCode::Released ? StatusCode::Released : Status_.Value;
  // Reads each ancestor's stored status, not its schedule status, so one walk up is enough. The
  // walk ends at a task without a parent and therefore needs a hierarchy without cycles.
  for (Ref<ITask> parent = GetParent(); parent; parent = parent->GetParent())
    if (parent->get_Status().Value > result) result = parent->get_Status().Value;
  return StatusCode(result);
}

int32_t TTask::CompareTo(const CObject& other) {
  // Declared outside the cast so that any reference it takes lasts until the ID has been read
  // below.
  Ref<ITask> keep;
  // The kind is tested before the reference is taken. A null, a number or an interface that is no
  // task leaves task null and ends in the InvalidCastException.
  ITask* task = other.GetKind() == System_Interface ? Borrow<ITask>(other.GetReference().get(), keep) : nullptr;
  if (!task) throw InvalidCastException(CString(u"Invalid class typecast"));
  return CObject::CompareTo(ID_, task->get_ID());
}

CObject TTask::Clone() {
  // The factory decides the class of the copy, so everything after this goes through ITask
  // setters. The values are read from the fields, so a getter overridden in a derived class does
  // not change what is copied.
  Ref<ITask> copy = Factory::Instance()->CreateTask(ID_, get_Project());
  copy->set_Duration(Duration_);
  copy->set_Progress(Progress_);
  copy->set_Constraint(Constraint_);
  copy->set_ConstraintDate(ConstraintDate_);
  copy->set_Description(Description_);
  copy->set_Priority(Priority_);
  copy->set_Flags(Flags_);
  copy->set_TaskType(TaskType_);
  copy->set_Tag(Tag_);
  copy->set_Start(Start_);
  copy->set_Stop(Stop_);
  copy->set_Status(Status_);
  return CObject(copy);
}

void TTask::BeginEdit() { throw NotImplementedException(); }
void TTask::CancelEdit() { throw NotImplementedException(); }
void TTask::EndEdit() { throw NotImplementedException(); }

}  // namespace zelqo
