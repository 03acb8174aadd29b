// PlannerTaskEdits: the merge's care for a planner's unsaved task edits. When a newer version
// of a task comes in (another client's save pushed, or an answer) while the task's project
// module holds unsaved records of it, the values the planner changed (those that differ from
// what the service last sent of the task) stay on top of the newer version; the others take
// the newer values. The next save then sends the planner's changes on the newer version.
//
//   edits.Before(task, module);                     // the Find, before the reader runs
//   parentID = edits.After(task, parentID, data);   // the Updated callback, after it
//
// One per master data module; Clear at each batch's start. GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/modules/TGanttDataModule.h"
#include "remote/extenders/TaskServiceState.h"

namespace zelqo {

class PlannerTaskEdits {
 public:
  // Remembers the task's values when module holds unsaved records of it; else forgets.
  void Before(const Ref<ITask>& task, TGanttDataModule& module);
  // After the reader wrote the task: puts the planner's changed values back on top and
  // answers the parent the task is to stay under (the planner's, when the planner moved it).
  CObject After(const Ref<ITask>& task, const CObject& parentID, bool containsData);
  void Clear();

 private:
  struct Held {
    Ref<ITask> Task;
    TaskFields Planner;
    std::optional<TaskFields> Service;
  };
  // The tasks with records in each module's change cache, built once per batch.
  std::unordered_map<const TGanttDataModule*, std::unordered_set<int64_t>> Edited_;
  std::optional<Held> Held_;
};

}  // namespace zelqo
