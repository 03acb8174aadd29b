/*
 * Carries one task's values from Before to After and merges them over what the reader wrote in
 * between. Before takes them just for a task whose ID is among the module's edited IDs; that set
 * is fetched at the first question about a module and kept until Clear.
 */
#include "app/modules/PlannerTaskEdits.h"

#include "remote/mapping/WireValues.h"

namespace zelqo {

namespace {

int64_t ParentIDOf(const Ref<ITask>& task) {
  Ref<ITask> parent = task->GetParent();
  return parent ? ToWireID(parent->get_ID()) : 0;
}

}  // namespace

void PlannerTaskEdits::Before(const Ref<ITask>& task, TGanttDataModule& module) {
  Held_.reset();
  auto edited = Edited_.find(&module);
  if (edited == Edited_.end()) edited = Edited_.emplace(&module, module.EditedTaskIDs()).first;
  if (!edited->second.contains(ToWireID(task->get_ID()))) return;
  Ref<ITaskServiceState> state = Query<ITaskServiceState>(task);
  Held_ = Held{task, TaskFields::Of(task, ParentIDOf(task)), state ? state->get_ServiceState() : std::nullopt};
}

CObject PlannerTaskEdits::After(const Ref<ITask>& task, const CObject& parentID, bool containsData) {
  std::optional<Held> held;
  // The swap empties Held_ on every path out, so one snapshot serves one After and cannot reach a
  // later task.
  held.swap(Held_);
  if (!held || held->Task.get() != task.get() || !containsData) return parentID;
  // A null parentID becomes 0, which ParentIDOf also gives a task without a parent, so both sides
  // of the merge compare alike.
  const TaskFields incoming = TaskFields::Of(task, parentID.IsNull() ? 0 : parentID.ToInt64());
  // Without a state of the service's to compare with, every value counts as the planner's.
  const TaskFields merged =
      held->Service ? TaskFields::Merged(incoming, *held->Service, held->Planner) : held->Planner;
  merged.ApplyTo(task);
  return CObject(merged.ParentID);
}

void PlannerTaskEdits::Clear() {
  Edited_.clear();
  Held_.reset();
}

}  // namespace zelqo
