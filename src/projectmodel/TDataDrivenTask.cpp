/*
 * Presents one row of a project data model as a task without caching any values. Getters read a
 * named column through the owning model and convert it, many of them replacing a missing value
 * with a default; setters box the value and write it through the same model. Requirements,
 * intervals and dependencies are looked up in the model by the task's ID, while hierarchy calls
 * pass the row or the task itself. The model is held by a plain pointer, so it must outlive the
 * task.
 */
#include "projectmodel/PlaceableSpan.h"
#include "projectmodel/TDataDrivenTask.h"

#include "framework/system/CException.h"
#include "projectmodel/TProjectDataModel.h"

namespace zelqo {

namespace {

// An empty CObject and a DBNull both count as missing, so the getters need a single test.
bool IsDBNull(const CObject& v) { return v.IsNull() || v.GetKind() == System_DBNull; }
// Dates and spans are stored as ticks tagged with their kind; the readers ask for ticks of the
// same kind, so both sides must change together.
CObject Date(const CDateTime& d) { return CObject::FromTicks(System_DateTime, d.Ticks()); }
CObject Span(const CTimeSpan& s) { return CObject::FromTicks(System_TimeSpan, s.Ticks()); }

}  // namespace

TDataDrivenTask::TDataDrivenTask(const Ref<IDataRow>& row, TProjectDataModel* owner) : Owner_(owner), Row_(row) {}

CObject TDataDrivenTask::Read(const char16_t* column) { return Owner_->GetPropertyValue(column, Row_.get()); }

void TDataDrivenTask::Write(const char16_t* column, const CObject& value) {
  Owner_->SetPropertyValue(column, Row_.get(), value);
}

// No default for a DBNull date: the framework's conversion decides.
CDateTime TDataDrivenTask::ReadDate(const char16_t* column) {
  return CDateTime::Create(Read(column).ToTicks(System_DateTime));
}

CTimeSpan TDataDrivenTask::ReadSpan(const char16_t* column) {
  const CObject v = Read(column);
  return IsDBNull(v) ? CTimeSpan::Zero() : CTimeSpan(v.ToTicks(System_TimeSpan));
}

// A missing number reads as 0, and so a missing Status or TaskType becomes the enumeration value
// built from 0.
int32_t TDataDrivenTask::ReadInteger(const char16_t* column) {
  const CObject v = Read(column);
  return IsDBNull(v) ? 0 : v.ToInteger();
}

// This key drives the lookups in the model as well as Equals and GetHashCode.
CObject TDataDrivenTask::get_ID() { return Row_->get_Data(); }
void TDataDrivenTask::set_ID(const CObject& value) { Write(u"ID", value); }
CDateTime TDataDrivenTask::get_ActualStart() { return ReadDate(u"ActualStart"); }
void TDataDrivenTask::set_ActualStart(const CDateTime& value) { Write(u"ActualStart", Date(value)); }
CDateTime TDataDrivenTask::get_ActualStop() { return ReadDate(u"ActualStop"); }
void TDataDrivenTask::set_ActualStop(const CDateTime& value) { Write(u"ActualStop", Date(value)); }

// A missing constraint means as soon as possible.
Constraint TDataDrivenTask::get_Constraint() {
  const CObject v = Read(u"Constraint");
  return IsDBNull(v) ? Constraint(Constraint_ASAP) : Constraint::FromInteger(v.ToInteger());
}

void TDataDrivenTask::set_Constraint(Constraint) { throw NotImplementedException(); }

// Does its own test instead of calling ReadDate, so that a missing constraint date gives a default
// CDateTime and skips the conversion.
CDateTime TDataDrivenTask::get_ConstraintDate() {
  const CObject v = Read(u"ConstraintDate");
  return IsDBNull(v) ? CDateTime() : CDateTime::Create(v.ToTicks(System_DateTime));
}

void TDataDrivenTask::set_ConstraintDate(const CDateTime& value) { Write(u"ConstraintDate", Date(value)); }

CString TDataDrivenTask::get_Description() {
  const CObject v = Read(u"Description");
  return IsDBNull(v) ? CString() : v.ToCString();
}

void TDataDrivenTask::set_Description(const CString& value) { Write(u"Description", CObject(value)); }
CTimeSpan TDataDrivenTask::get_Duration() { return ReadSpan(u"Duration"); }
void TDataDrivenTask::set_Duration(const CTimeSpan& value) {
  // Runs before the write, so if the check throws, the row keeps its old duration.
  RequireTaskDuration(value);
  Write(u"Duration", Span(value));
}
void TDataDrivenTask::set_Flags(ScheduleResult) { throw NotImplementedException(); }

Ref<IResourceRequirementList> TDataDrivenTask::get_ResourceRequirements() {
  return Owner_->TaskResourceRequirements(get_ID());
}

Ref<IScheduledIntervalList> TDataDrivenTask::get_ScheduledIntervals() {
  Ref<IScheduledIntervalList> intervals;
  // The success result is ignored and the reference starts out null, so callers must be ready for
  // null when the model has no entry for this task.
  Owner_->get_ScheduledIntervals()->TryGetValue(get_ID(), intervals);
  return intervals;
}

// Yields the highest status among the task and its ancestors. With an own status of 1, a parent at
// 3 and a grandparent at 2, the value rises to 3 at the parent and stays there. The loop ends at a
// null parent, so the parent chain must not contain a cycle.
StatusCode TDataDrivenTask::get_ScheduleStatus() {
  StatusCode status = get_Status();
  for (Ref<ITask> parent = GetParent(); parent; parent = parent->GetParent())
    if (parent->get_Status() > status) status = parent->get_Status();
  return status;
}

StatusCode TDataDrivenTask::get_Status() { return StatusCode(ReadInteger(u"Status")); }
// Written as a boxed StatusCode, whereas TaskType is written as a plain integer; both are read
// back through ToInteger.
void TDataDrivenTask::set_Status(StatusCode value) { Write(u"Status", value.Box()); }
Ref<IList> TDataDrivenTask::get_Successors() { return Owner_->GetSuccessors(get_ID()); }
TaskType TDataDrivenTask::get_TaskType() { return TaskType(ReadInteger(u"TaskType")); }
void TDataDrivenTask::set_TaskType(TaskType value) { Write(u"TaskType", CObject(value.ToInteger())); }
int32_t TDataDrivenTask::get_Progress() { return ReadInteger(u"Progress"); }
void TDataDrivenTask::set_Progress(int32_t) { throw NotImplementedException(); }
Ref<ITaskDependencyList> TDataDrivenTask::get_Predecessors() { return Owner_->GetPredecessors(get_ID()); }
int32_t TDataDrivenTask::get_Priority() { return ReadInteger(u"Priority"); }
void TDataDrivenTask::set_Priority(int32_t value) { Write(u"Priority", CObject(value)); }
// Owner_ is not counted, so Retain takes a reference for the caller, who may then hold the project
// independently of this task.
Ref<IProject> TDataDrivenTask::get_Project() { return Ref<IProject>::Retain(static_cast<IProject*>(Owner_)); }
void TDataDrivenTask::set_Row(const Ref<IDataRow>&) { throw NotImplementedException(); }
void TDataDrivenTask::set_Tag(const CObject&) { throw NotImplementedException(); }
CDateTime TDataDrivenTask::get_Start() { return ReadDate(u"Start"); }
void TDataDrivenTask::set_Start(const CDateTime& value) { Write(u"Start", Date(value)); }
CDateTime TDataDrivenTask::get_Stop() { return ReadDate(u"Stop"); }
void TDataDrivenTask::set_Stop(const CDateTime& value) { Write(u"Stop", Date(value)); }
CTimeSpan TDataDrivenTask::get_WorkRemaining() { return ReadSpan(u"WorkRemaining"); }
void TDataDrivenTask::set_WorkRemaining(const CTimeSpan& value) { Write(u"WorkRemaining", Span(value)); }

int32_t TDataDrivenTask::ChildCount() { return Owner_->get_TaskDataModel()->ChildCount(Row_.get()); }
// The model expects a counted reference, so the task wraps itself in one; ChildCount and
// HasChildren need only the row.
Ref<ITaskList> TDataDrivenTask::GetChildren() { return Owner_->GetChildTasks(Ref<ITask>::Retain(this)); }
bool TDataDrivenTask::HasChildren() { return Owner_->get_TaskDataModel()->HasChildren(Row_.get()); }
Ref<ITask> TDataDrivenTask::GetParent() { return Owner_->GetParentTask(Ref<ITask>::Retain(this)); }

// Equality rests on the ID alone, not on the row or the model, so separate task objects for one ID
// are equal. The kind is tested first because only an interface value can be queried, and an
// object that is not a task gives false.
bool TDataDrivenTask::Equals(const CObject& other) {
  if (other.GetKind() != System_Interface) return false;
  Ref<ITask> task = Query<ITask>(other.ToInterface());
  return task && task->get_ID() == get_ID();
}

// Hashes the same ID that Equals compares, with 0 for a null ID. Changing the ID of a task used as
// a hash key would make its entry unfindable.
int32_t TDataDrivenTask::GetHashCode() {
  const CObject id = get_ID();
  return id.IsNull() ? 0 : id.GetHashCode();
}

// Editing is per row, so task objects sharing a row also share its edit state in the model.
void TDataDrivenTask::BeginEdit() { Owner_->BeginEdit(Row_.get()); }
void TDataDrivenTask::CancelEdit() { Owner_->CancelEdit(Row_.get()); }
void TDataDrivenTask::EndEdit() { Owner_->EndEdit(Row_.get()); }

}  // namespace zelqo
