/*
 * Deletes buffer tasks and closes the gap each one leaves. ClearBuffers walks all projects of the
 * application and picks tasks by type; RemoveBufferTask notes the links on both sides of one task,
 * deletes it, and then links each predecessor to each successor. Chains of adjacent buffers work
 * out because the links joined for one buffer are in the project before the next is removed.
 */
#include "scheduler/criticalchain/BufferRemoval.h"

#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "scheduler/criticalchain/internal/ProjectLinks.h"

namespace zelqo {

namespace {

// Tests the one bit that belongs to the task's type: with bufferTypes 2 a feeding buffer gives
// true and a project buffer false. Chain and normal tasks fall to the default and stay, whatever
// bits are set.
bool IsClearedBuffer(TaskType type, BufferType bufferTypes) {
  switch (type.ToInteger()) {
    case TaskType::ResourceBuffer:
      return (bufferTypes.value & BufferType::ResourceBuffers) != 0;
    case TaskType::FeedingBuffer:
      return (bufferTypes.value & BufferType::FeedingBuffers) != 0;
    case TaskType::ProjectBuffer:
      return (bufferTypes.value & BufferType::ProjectBuffers) != 0;
    default:
      return false;
  }
}

}  // namespace

void ClearBuffers(const Ref<IScheduleApplication>& application, BufferType bufferTypes) {
  // Comes before the null check, so a call that asks for nothing returns quietly even without an
  // application.
  if (bufferTypes.value == 0) return;
  if (!application) throw ArgumentNullException(u"Application");
  Ref<IProjectList> projects = application->get_Projects();
  for (int32_t p = 0; p < projects->Count(); ++p) {
    Ref<IProject> project = projects->get_Item_project(p);
    Ref<ITaskList> tasks = project->get_Tasks();
    // The index moves on only past a task that stays. After the task at 0 is deleted the next one
    // slides to 0 and must be looked at there; Count is read again each time for the same reason.
    for (int32_t i = 0; i < tasks->Count();) {
      Ref<ITask> task = tasks->get_Item_task(i);
      if (IsClearedBuffer(task->get_TaskType(), bufferTypes))
        RemoveBufferTask(project, task);
      else
        ++i;
    }
  }
}

void RemoveBufferTask(const Ref<IProject>& project, const Ref<ITask>& task) {
  const CObject key(task);
  // Both are live views that the deletion empties: take the dependencies out first.
  std::vector<Ref<ITaskDependency>> before;
  if (Ref<ITaskDependencyList> predecessors = project->FindPredecessors(key))
    for (int32_t i = 0; i < predecessors->Count(); ++i) before.push_back(predecessors->get_Item_dependency(i));
  std::vector<Ref<ITaskDependency>> after;
  if (Ref<IList> successors = project->GetSuccessors(key))
    for (int32_t i = 0; i < successors->Count(); ++i)
      after.push_back(Query<ITaskDependency>(successors->get_Item(i).ToInterface()));

  project->DeleteTask(task);
  // With one side empty there is no pair to join, and the deletion was all there was to do.
  if (before.empty() || after.empty()) return;

  Ref<ITaskDependencyList> joined = Factory::Instance()->CreateTaskDependencyList();
  for (const Ref<ITaskDependency>& in : before) {
    Ref<ITask> from = in->get_Predecessor();
    // A dependency may name its end by ID alone; the task is then looked up in the project. A pair
    // with an end that can't be found is skipped.
    if (!from) from = internal::TaskOfKey(project, in->get_PredecessorID());
    for (const Ref<ITaskDependency>& out : after) {
      Ref<ITask> to = out->get_Successor();
      if (!to) to = internal::TaskOfKey(project, out->get_SuccessorID());
      if (!from || !to) continue;
      // A feeding task keeps its own link to the chain task beside the buffer's; a second
      // one would be a duplicate the dependency list refuses.
      if (internal::FindLink(project, from, to)) continue;
      // The new link has a null ID and the default relation, whatever relations the two old links
      // had. Lags of 1 and 10 hours give 11.
      Ref<ITaskDependency> d = Factory::Instance()->CreateTaskDependency(
          CObject(), CObject(from), CObject(to), DependencyType(), in->get_Lag() + out->get_Lag());
      d->set_Predecessor(from);
      d->set_Successor(to);
      joined->Add(d);
    }
  }
  project->get_Dependencies()->AddRange(joined);
}

}  // namespace zelqo
