// TaskPlacement: puts pushed new and moved tasks of one project into its task tree at the
// place their SortOrder gives among their new siblings: before the first sibling whose
// SortOrder is the same or higher, else after the last one (at the end of the top level for a
// top-level task). A batch of merged records keeps one placement per project for its length.
//
//   TaskPlacement placement(project);
//   placement.Place(newTask, CObject(parentID));      // parentID 0: a top-level task
//   if (placement.Moved(task, parentID)) placement.Move(task, parentID);
//   placement.Flush();                                 // the new tasks' rows, at the end
//
// It keeps each parent's children in row order, built from the rows when it is made, so a
// placement looks at one parent's children rather than walking the task list from the top;
// a children list that is in SortOrder order (the usual case) is searched by halving. New
// tasks get their rows when Flush runs, in row order: each insertion renumbers the rows
// after it, so inserting from the top down keeps a batch of thousands linear. Until then
// Find knows them by ID. The tree must change only through this object while it lives,
// except for deletions, which Forget announces, SortOrder changes of tasks already placed,
// which SortOrderChanged announces, and new IDs, which IDChanged announces.
//
// A moved task keeps its subtree, dependencies and requirements: its rows move as one block.
// A parent ID that names no task of the project raises ArgumentOutOfRangeException.
// GUI thread.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/IDataModel.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TaskPlacement {
 public:
  explicit TaskPlacement(const Ref<IProject>& project);

  // Places task, which has no row yet, under the task with parentID (top level for 0 or
  // less); its row comes with the next Flush.
  void Place(const Ref<ITask>& task, const CObject& parentID);
  // True when task's parent is not the task with parentID (top level for 0 or less).
  bool Moved(const Ref<ITask>& task, const CObject& parentID);
  // Moves task's rows to their place under the task with parentID.
  void Move(const Ref<ITask>& task, const CObject& parentID);
  // task and its subtree are about to leave the tree.
  void Forget(const Ref<ITask>& task);
  // task's SortOrder may differ from what it was.
  void SortOrderChanged(const Ref<ITask>& task);
  // The task of the tree with that ID, placed or waiting for its row; none when there is none.
  Ref<ITask> Find(const CObject& id);
  // task took a new ID.
  void IDChanged(const Ref<ITask>& task);
  // Gives every placed task its row.
  void Flush();

 private:
  struct Children {
    std::vector<Ref<ITask>> Tasks;
    // Per task: placed, and still without its row. Bytes rather than bits: an insertion then
    // moves a block of memory instead of shifting bit by bit.
    std::vector<uint8_t> Waiting;
    // While Known: each task's SortOrder, so a search reads no task, and whether they ascend.
    // Unknown after a SortOrder change.
    std::vector<int32_t> Orders;
    bool Sorted = false;
    bool Known = false;
  };

  Ref<ITask> ParentFor(const CObject& parentID);
  Children& ChildrenOf(const ITask* parent) { return Children_[parent]; }
  // The index in siblings before which a task of that SortOrder goes (the count: at the end).
  size_t PlaceAmong(Children& siblings, int32_t sortOrder);
  void Insert(const Ref<ITask>& task, const Ref<ITask>& parent, Children& siblings, size_t index, bool waiting);
  void Unlink(const Ref<ITask>& task);
  Ref<IDataRow> RowOf(const Ref<ITask>& task);
  // Adds the row of a waiting task, at index among its siblings, whose earlier siblings have
  // theirs.
  void AddRow(const Ref<ITask>& task, const ITask* parent, const Children& siblings, size_t index);

  Ref<IProject> Project_;
  Ref<IDataModel> Table_;
  // The maps below take their entries from this arena, which lives as long as the placement
  // (one batch): entries made one after the other lie together in memory, and the end of the
  // batch frees them at once rather than one by one.
  std::pmr::monotonic_buffer_resource Arena_;
  // By parent task; nullptr holds the top-level tasks.
  std::pmr::unordered_map<const ITask*, Children> Children_{&Arena_};
  std::pmr::unordered_map<const ITask*, Ref<ITask>> ParentOf_{&Arena_};
  // By ID as last seen; an entry whose task has another ID by now is stale.
  std::pmr::unordered_map<int64_t, Ref<ITask>> ById_{&Arena_};
  // The parents (nullptr: the top level) of the tasks waiting for their rows, and their number.
  std::pmr::unordered_set<const ITask*> WaitingUnder_{&Arena_};
  size_t WaitingCount_ = 0;
};

}  // namespace zelqo
