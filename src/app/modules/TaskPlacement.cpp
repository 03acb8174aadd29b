#include "app/modules/TaskPlacement.h"

#include <algorithm>

#include "framework/system/CException.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

int32_t SortOrderOf(const Ref<ITask>& task) {
  Ref<IExtendedTask> extended = Query<IExtendedTask>(task);
  return extended ? extended->get_SortOrder() : 0;
}

int64_t IdOf(const CObject& id) { return id.IsNull() ? 0 : id.ToInt64(); }

}  // namespace

TaskPlacement::TaskPlacement(const Ref<IProject>& project) : Project_(project), Table_(Query<IDataModel>(project)) {
  if (!Table_) throw ArgumentException(CString(u"The project has no task table."), CString(u"project"));
  Ref<IRowList> rows = Table_->get_Rows();
  // The ancestors of the current row, by level.
  std::vector<Ref<ITask>> path;
  for (int32_t i = 0; i < rows->Count(); ++i) {
    Ref<IDataRow> row = rows->get_Row(i);
    Ref<ITask> task = Query<ITask>(row->get_Data().ToInterface());
    const size_t level = std::min(static_cast<size_t>(std::max(row->get_Level(), 0)), path.size());
    path.resize(level);
    Ref<ITask> parent = level > 0 ? path[level - 1] : nullptr;
    Children_[parent.get()].Tasks.push_back(task);
    ParentOf_[task.get()] = parent;
    ById_[IdOf(task->get_ID())] = task;
    path.push_back(task);
  }
}

void TaskPlacement::Place(const Ref<ITask>& task, const CObject& parentID) {
  Ref<ITask> parent = ParentFor(parentID);
  Children& siblings = ChildrenOf(parent.get());
  Insert(task, parent, siblings, PlaceAmong(siblings, SortOrderOf(task)));
  Waiting_.insert(task.get());
}

bool TaskPlacement::Moved(const Ref<ITask>& task, const CObject& parentID) {
  auto known = ParentOf_.find(task.get());
  const Ref<ITask> parent = known == ParentOf_.end() ? nullptr : known->second;
  return parent ? IdOf(parent->get_ID()) != IdOf(parentID) : IdOf(parentID) > 0;
}

void TaskPlacement::Move(const Ref<ITask>& task, const CObject& parentID) {
  // The rows move relative to rows of their new siblings, which must have theirs.
  Flush();
  Ref<ITask> parent = ParentFor(parentID);
  Ref<IDataRow> row = RowOf(task);
  Unlink(task);
  Children& siblings = ChildrenOf(parent.get());
  const size_t at = PlaceAmong(siblings, SortOrderOf(task));
  // The data model moves a row with its subtree; as last child it goes after the last
  // sibling's subtree, as only child right below the parent.
  if (at < siblings.Tasks.size())
    Table_->MoveRow(row.get(), RowOf(siblings.Tasks[at]).get(), InsertPosition(1));
  else if (!siblings.Tasks.empty())
    Table_->MoveRow(row.get(), RowOf(siblings.Tasks.back()).get(), InsertPosition(2));
  else
    Table_->MoveRow(row.get(), parent ? RowOf(parent).get() : nullptr, InsertPosition(3));
  Insert(task, parent, siblings, at);
}

void TaskPlacement::Forget(const Ref<ITask>& task) {
  Unlink(task);
  std::vector<Ref<ITask>> gone{task};
  while (!gone.empty()) {
    Ref<ITask> next = gone.back();
    gone.pop_back();
    ParentOf_.erase(next.get());
    Waiting_.erase(next.get());
    if (auto known = ById_.find(IdOf(next->get_ID())); known != ById_.end() && known->second == next)
      ById_.erase(known);
    auto children = Children_.find(next.get());
    if (children == Children_.end()) continue;
    gone.insert(gone.end(), children->second.Tasks.begin(), children->second.Tasks.end());
    Children_.erase(children);
  }
}

void TaskPlacement::SortOrderChanged(const Ref<ITask>& task) {
  auto known = ParentOf_.find(task.get());
  if (known != ParentOf_.end()) ChildrenOf(known->second.get()).SortedKnown = false;
}

Ref<ITask> TaskPlacement::Find(const CObject& id) {
  const int64_t key = IdOf(id);
  auto known = ById_.find(key);
  if (known == ById_.end()) return nullptr;
  // A task that took another ID since is no longer known by this one.
  if (IdOf(known->second->get_ID()) != key || !ParentOf_.contains(known->second.get())) return nullptr;
  return known->second;
}

void TaskPlacement::IDChanged(const Ref<ITask>& task) { ById_[IdOf(task->get_ID())] = task; }

void TaskPlacement::Flush() {
  if (Waiting_.empty()) return;
  // Each task's index among its siblings, for the lists this flush touches.
  std::unordered_map<const ITask*, size_t> index;
  auto indexOf = [&](const Ref<ITask>& task) {
    auto known = index.find(task.get());
    if (known != index.end()) return known->second;
    const std::vector<Ref<ITask>>& siblings = ChildrenOf(ParentOf_.at(task.get()).get()).Tasks;
    for (size_t i = 0; i < siblings.size(); ++i) index.emplace(siblings[i].get(), i);
    return index.at(task.get());
  };
  // From the top down: each row goes in below every row added before it.
  std::vector<std::pair<std::vector<size_t>, Ref<ITask>>> waiting;
  waiting.reserve(Waiting_.size());
  for (const ITask* task : Waiting_) {
    Ref<ITask> held = Ref<ITask>::Retain(const_cast<ITask*>(task));
    std::vector<size_t> path;
    for (Ref<ITask> at = held; at; at = ParentOf_.at(at.get())) path.push_back(indexOf(at));
    std::reverse(path.begin(), path.end());
    waiting.emplace_back(std::move(path), held);
  }
  std::sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [path, task] : waiting) {
    AddRow(task, path.back());
    Waiting_.erase(task.get());
  }
}

void TaskPlacement::AddRow(const Ref<ITask>& task, size_t index) {
  const Ref<ITask> parent = ParentOf_.at(task.get());
  const std::vector<Ref<ITask>>& siblings = ChildrenOf(parent.get()).Tasks;
  // Earlier siblings have their rows by now: after the last one's subtree.
  if (index > 0) {
    Table_->Add(CObject(task), CObject(siblings[index - 1]), InsertPosition(2));
    return;
  }
  // The first child: before the first later sibling with a row, else the parent's only child.
  const auto later =
      std::find_if(siblings.begin() + 1, siblings.end(), [&](const Ref<ITask>& s) { return !Waiting_.contains(s.get()); });
  if (later != siblings.end())
    Table_->Add(CObject(task), CObject(*later), InsertPosition(1));
  else if (parent)
    Table_->Add(CObject(task), CObject(parent), InsertPosition(3));
  else
    Table_->Add(CObject(task), CObject(), InsertPosition(2));
}

Ref<ITask> TaskPlacement::ParentFor(const CObject& parentID) {
  if (IdOf(parentID) <= 0) return nullptr;
  Ref<ITask> parent = Find(parentID);
  if (!parent)
    throw ArgumentOutOfRangeException(CString(u"ParentID"), CString(u"No task of the project has the parent's ID."));
  return parent;
}

size_t TaskPlacement::PlaceAmong(Children& siblings, int32_t sortOrder) {
  const auto before = [](const Ref<ITask>& sibling, int32_t order) { return SortOrderOf(sibling) < order; };
  if (!siblings.SortedKnown) {
    siblings.Sorted = std::is_sorted(siblings.Tasks.begin(), siblings.Tasks.end(),
                                     [](const Ref<ITask>& a, const Ref<ITask>& b) { return SortOrderOf(a) < SortOrderOf(b); });
    siblings.SortedKnown = true;
  }
  if (siblings.Sorted)
    return std::lower_bound(siblings.Tasks.begin(), siblings.Tasks.end(), sortOrder, before) - siblings.Tasks.begin();
  // The first sibling whose SortOrder is the same or higher.
  return std::find_if_not(siblings.Tasks.begin(), siblings.Tasks.end(),
                          [&](const Ref<ITask>& sibling) { return before(sibling, sortOrder); }) -
         siblings.Tasks.begin();
}

void TaskPlacement::Insert(const Ref<ITask>& task, const Ref<ITask>& parent, Children& siblings, size_t index) {
  // Placing by the rule keeps a list in SortOrder order sorted.
  siblings.Tasks.insert(siblings.Tasks.begin() + static_cast<std::ptrdiff_t>(index), task);
  ParentOf_[task.get()] = parent;
  ById_[IdOf(task->get_ID())] = task;
  Children_[task.get()];
}

void TaskPlacement::Unlink(const Ref<ITask>& task) {
  auto known = ParentOf_.find(task.get());
  if (known == ParentOf_.end()) return;
  std::vector<Ref<ITask>>& siblings = ChildrenOf(known->second.get()).Tasks;
  auto at = std::find(siblings.begin(), siblings.end(), task);
  if (at != siblings.end()) siblings.erase(at);
}

Ref<IDataRow> TaskPlacement::RowOf(const Ref<ITask>& task) {
  const int32_t index = Table_->IndexOf(CObject(task));
  if (index < 0) throw InvalidOperationException(CString(u"The task has no row in its project."));
  return Table_->get_Rows()->get_Row(index);
}

}  // namespace zelqo
