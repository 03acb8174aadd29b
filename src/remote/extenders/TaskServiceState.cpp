#include "remote/extenders/TaskServiceState.h"

#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

bool SameText(const CString& a, const CString& b) {
  if (CString::IsNullOrEmpty(a) || CString::IsNullOrEmpty(b)) return CString::IsNullOrEmpty(a) == CString::IsNullOrEmpty(b);
  return a == b;
}

template <class T>
const T& Pick(const T& incoming, const T& base, const T& local) {
  return local == base ? incoming : local;
}

const CString& PickText(const CString& incoming, const CString& base, const CString& local) {
  return SameText(local, base) ? incoming : local;
}

}  // namespace

TaskFields TaskFields::Of(const Ref<ITask>& task, int64_t parentID) {
  TaskFields fields;
  fields.Description = task->get_Description();
  fields.Duration = task->get_Duration();
  fields.TaskConstraint = task->get_Constraint();
  fields.ConstraintDate = task->get_ConstraintDate();
  fields.Priority = task->get_Priority();
  fields.Progress = task->get_Progress();
  fields.Start = task->get_Start();
  fields.ActualStart = task->get_ActualStart();
  fields.Stop = task->get_Stop();
  fields.ActualStop = task->get_ActualStop();
  fields.Type = task->get_TaskType();
  fields.Status = task->get_Status();
  if (Ref<IExtendedTask> extended = Query<IExtendedTask>(task)) {
    fields.SortOrder = extended->get_SortOrder();
    fields.Comments = extended->get_Comments();
    fields.Comments2 = extended->get_Comments2();
    fields.Owner = extended->get_Owner();
  }
  fields.ParentID = parentID;
  return fields;
}

void TaskFields::ApplyTo(const Ref<ITask>& task) const {
  task->set_Description(Description);
  task->set_Duration(Duration);
  task->set_Constraint(TaskConstraint);
  task->set_ConstraintDate(ConstraintDate);
  task->set_Priority(Priority);
  task->set_Progress(Progress);
  task->set_Start(Start);
  task->set_ActualStart(ActualStart);
  task->set_Stop(Stop);
  task->set_ActualStop(ActualStop);
  task->set_TaskType(Type);
  task->set_Status(Status);
  if (Ref<IExtendedTask> extended = Query<IExtendedTask>(task)) {
    extended->set_SortOrder(SortOrder);
    extended->set_Comments(Comments);
    extended->set_Comments2(Comments2);
    extended->set_Owner(Owner);
  }
}

TaskFields TaskFields::Merged(const TaskFields& incoming, const TaskFields& base, const TaskFields& local) {
  TaskFields merged;
  merged.Description = PickText(incoming.Description, base.Description, local.Description);
  merged.Duration = Pick(incoming.Duration, base.Duration, local.Duration);
  merged.TaskConstraint = Pick(incoming.TaskConstraint, base.TaskConstraint, local.TaskConstraint);
  merged.ConstraintDate = Pick(incoming.ConstraintDate, base.ConstraintDate, local.ConstraintDate);
  merged.Priority = Pick(incoming.Priority, base.Priority, local.Priority);
  merged.Progress = Pick(incoming.Progress, base.Progress, local.Progress);
  merged.Start = Pick(incoming.Start, base.Start, local.Start);
  merged.ActualStart = Pick(incoming.ActualStart, base.ActualStart, local.ActualStart);
  merged.Stop = Pick(incoming.Stop, base.Stop, local.Stop);
  merged.ActualStop = Pick(incoming.ActualStop, base.ActualStop, local.ActualStop);
  merged.Type = Pick(incoming.Type, base.Type, local.Type);
  merged.Status = Pick(incoming.Status, base.Status, local.Status);
  merged.SortOrder = Pick(incoming.SortOrder, base.SortOrder, local.SortOrder);
  merged.Comments = PickText(incoming.Comments, base.Comments, local.Comments);
  merged.Comments2 = PickText(incoming.Comments2, base.Comments2, local.Comments2);
  merged.Owner = local.Owner.get() == base.Owner.get() ? incoming.Owner : local.Owner;
  merged.ParentID = Pick(incoming.ParentID, base.ParentID, local.ParentID);
  return merged;
}

}  // namespace zelqo
