#include "app/modules/DependencyCycle.h"

#include <deque>
#include <unordered_map>

#include "framework/system/CObjectHash.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {

namespace {

// A link's predecessor key holds the task itself or its ID.
Ref<ITask> PredecessorOf(const Ref<ITaskDependency>& link, const Ref<ITask>& successor) {
  const CObject key = link->get_PredecessorID();
  if (key.GetKind() == System_Interface) return Query<ITask>(key.ToInterface());
  Ref<IProject> project = successor->get_Project();
  return project && !key.IsNull() ? project->Lookup(key) : nullptr;
}

}  // namespace

std::vector<Ref<ITask>> CycleClosedBy(const Ref<ITask>& predecessor, const Ref<ITask>& successor) {
  if (!predecessor || !successor) return {};
  if (predecessor->Equals(CObject(successor))) return {successor};
  // Back from the predecessor along its predecessors, each task once (tasks are the same task
  // when their IDs are), until the successor comes up: then the link would close the way.
  struct Step {
    Ref<ITask> Task;
    CObject Next;  // the ID of the task this one precedes on the way to the predecessor
  };
  std::unordered_map<CObject, Step, CObjectHash> reached;
  reached.emplace(predecessor->get_ID(), Step{predecessor, CObject()});
  std::deque<Ref<ITask>> open{predecessor};
  while (!open.empty()) {
    Ref<ITask> task = open.front();
    open.pop_front();
    Ref<ITaskDependencyList> links = task->get_Predecessors();
    for (int32_t i = 0; links && i < links->Count(); ++i) {
      Ref<ITask> before = PredecessorOf(links->get_Item_dependency(i), task);
      if (!before || !reached.emplace(before->get_ID(), Step{before, task->get_ID()}).second) continue;
      if (!before->Equals(CObject(successor))) {
        open.push_back(before);
        continue;
      }
      std::vector<Ref<ITask>> cycle;
      for (CObject id = before->get_ID(); !id.IsNull(); id = reached.at(id).Next) cycle.push_back(reached.at(id).Task);
      return cycle;
    }
  }
  return {};
}

namespace {
CString Named(const Ref<ITask>& task) {
  return CString::Format(CString(u"'{0}' ({1})"), CObject(task->get_Description()), task->get_ID());
}
}  // namespace

CString CycleRefusal(const Ref<ITask>& predecessor, const Ref<ITask>& successor, const std::vector<Ref<ITask>>& cycle) {
  std::u16string chain;
  for (const Ref<ITask>& task : cycle) chain += task->get_ID().ToString().ToNativeString() + u" -> ";
  if (!cycle.empty()) chain += cycle.front()->get_ID().ToString().ToNativeString();
  return CString::Format(
      CString(u"Cannot add {0} as a predecessor of {1}: the link would create a circular relation ({2})."),
      CObject(Named(predecessor)), CObject(Named(successor)), CObject(CString(chain)));
}

}  // namespace zelqo
