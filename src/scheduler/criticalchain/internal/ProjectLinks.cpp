/*
 * Resolves dependency keys to tasks and finds the link between two tasks. Tasks are compared by
 * ID, so a link matches whichever form its key has.
 */
#include "scheduler/criticalchain/internal/ProjectLinks.h"

namespace zelqo::internal {

Ref<ITask> TaskOfKey(const Ref<IProject>& project, const CObject& key) {
  if (key.GetKind() == System_Interface) return Query<ITask>(key.ToInterface());
  return project->Lookup(key);
}

Ref<ITaskDependency> FindLink(const Ref<IProject>& project, const Ref<ITask>& predecessor, const Ref<ITask>& task) {
  Ref<ITaskDependencyList> predecessors = project->FindPredecessors(CObject(task));
  const CObject id = predecessor->get_ID();
  for (int32_t i = 0; predecessors && i < predecessors->Count(); ++i) {
    Ref<ITaskDependency> d = predecessors->get_Item_dependency(i);
    // A key that is an ID compares as it is, without looking the task up.
    const CObject key = d->get_PredecessorID();
    Ref<ITask> from = d->get_Predecessor();
    // The key may hold the task itself even when the dependency gives no predecessor.
    if (!from && key.GetKind() == System_Interface) from = Query<ITask>(key.ToInterface());
    // The first match is returned, so later duplicates of a link are never seen.
    if (from ? from->get_ID() == id : key == id) return d;
  }
  return nullptr;
}

}  // namespace zelqo::internal
