/*
 * Takes a snapshot of a task's values into one TaskFields and writes such a snapshot back into a
 * task. Both directions touch the extended fields only when the task offers IExtendedTask;
 * otherwise the snapshot keeps its defaults, such as SortOrder 0. ParentID is filled on reading
 * but not written back.
 */
#include "remote/extenders/TaskServiceState.h"

#include "projectmodel/ProjectInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {

// A new field needs a line here and in ApplyTo, and an entry at the same position in both Members
// and Names.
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

TaskFields TaskFields::Of(const Ref<ITask>& task) {
  // A task outside a project is not asked for its parent; it gets ParentID 0, as does a task that
  // has none.
  Ref<ITask> parent = task->get_Project() ? task->GetParent() : nullptr;
  return Of(task, parent ? ToWireID(parent->get_ID()) : 0);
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

}  // namespace zelqo
