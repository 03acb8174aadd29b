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
    Children& siblings = Children_[parent.get()];
    siblings.Tasks.push_back(task);
    siblings.Waiting.push_back(false);
    ParentOf_[task.get()] = parent;
    ById_[IdOf(task->get_ID())] = task;
    path.push_back(task);
  }
}

void TaskPlacement::Place(const Ref<ITask>& task, const CObject& parentID) {
  Ref<ITask> parent = ParentFor(parentID);
  Children& siblings = ChildrenOf(parent.get());
  Insert(task, parent, siblings, PlaceAmong(siblings, SortOrderOf(task)), true);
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
  Insert(task, parent, siblings, at, false);
}

void TaskPlacement::Forget(const Ref<ITask>& task) {
  Unlink(task);
  std::vector<Ref<ITask>> gone{task};
  while (!gone.empty()) {
    Ref<ITask> next = gone.back();
    gone.pop_back();
    ParentOf_.erase(next.get());
    WaitingUnder_.erase(next.get());
    if (auto known = ById_.find(IdOf(next->get_ID())); known != ById_.end() && known->second == next)
      ById_.erase(known);
    auto children = Children_.find(next.get());
    if (children == Children_.end()) continue;
    WaitingCount_ -= static_cast<size_t>(std::count(children->second.Waiting.begin(), children->second.Waiting.end(), 1));
    gone.insert(gone.end(), children->second.Tasks.begin(), children->second.Tasks.end());
    Children_.erase(children);
  }
}

void TaskPlacement::SortOrderChanged(const Ref<ITask>& task) {
  auto known = ParentOf_.find(task.get());
  if (known != ParentOf_.end()) ChildrenOf(known->second.get()).Known = false;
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
  if (WaitingCount_ == 0) return;
  // The parents (nullptr: the top level) with a waiting task among their descendants.
  std::unordered_set<const ITask*> open;
  for (const ITask* parent : WaitingUnder_)
    for (const ITask* at = parent; open.insert(at).second && at;) at = ParentOf_.at(at).get();
  // From the top down, through the open parents' children in row order: each row goes in
  // below every row added before it.
  std::vector<std::pair<const ITask*, size_t>> walk{{nullptr, 0}};  // a parent, its next child
  while (!walk.empty()) {
    const ITask* parent = walk.back().first;
    const size_t index = walk.back().second++;
    Children& siblings = ChildrenOf(parent);
    if (index == siblings.Tasks.size()) {
      walk.pop_back();
      continue;
    }
    const ITask* task = siblings.Tasks[index].get();
    if (siblings.Waiting[index]) {
      AddRow(siblings.Tasks[index], parent, siblings, index);
      siblings.Waiting[index] = false;
      --WaitingCount_;
    }
    if (open.contains(task)) walk.emplace_back(task, 0);
  }
  WaitingUnder_.clear();
}

void TaskPlacement::AddRow(const Ref<ITask>& task, const ITask* parent, const Children& siblings, size_t index) {
  // Earlier siblings have their rows by now: after the last one's subtree.
  if (index > 0) {
    Table_->Add(CObject(task), CObject(siblings.Tasks[index - 1]), InsertPosition(2));
    return;
  }
  // The first child: before the first later sibling with a row, else the parent's only child.
  const auto later = std::find(siblings.Waiting.begin() + 1, siblings.Waiting.end(), 0);
  if (later != siblings.Waiting.end())
    Table_->Add(CObject(task), CObject(siblings.Tasks[static_cast<size_t>(later - siblings.Waiting.begin())]),
                InsertPosition(1));
  else if (parent)
    Table_->Add(CObject(task), CObject(ParentOf_.at(task.get())), InsertPosition(3));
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
  std::vector<int32_t>& orders = siblings.Orders;
  if (!siblings.Known) {
    orders.resize(siblings.Tasks.size());
    std::transform(siblings.Tasks.begin(), siblings.Tasks.end(), orders.begin(), SortOrderOf);
    siblings.Sorted = std::is_sorted(orders.begin(), orders.end());
    siblings.Known = true;
  }
  // The first sibling whose SortOrder is the same or higher.
  const auto at = siblings.Sorted ? std::lower_bound(orders.begin(), orders.end(), sortOrder)
                                  : std::find_if(orders.begin(), orders.end(), [&](int32_t o) { return o >= sortOrder; });
  return static_cast<size_t>(at - orders.begin());
}

void TaskPlacement::Insert(const Ref<ITask>& task, const Ref<ITask>& parent, Children& siblings, size_t index,
                          bool waiting) {
  const auto at = static_cast<std::ptrdiff_t>(index);
  // Placing by the rule keeps a list in SortOrder order sorted.
  if (siblings.Known) siblings.Orders.insert(siblings.Orders.begin() + at, SortOrderOf(task));
  siblings.Tasks.insert(siblings.Tasks.begin() + at, task);
  siblings.Waiting.insert(siblings.Waiting.begin() + at, waiting);
  if (waiting) {
    ++WaitingCount_;
    WaitingUnder_.insert(parent.get());
  }
  ParentOf_[task.get()] = parent;
  ById_[IdOf(task->get_ID())] = task;
}

void TaskPlacement::Unlink(const Ref<ITask>& task) {
  auto known = ParentOf_.find(task.get());
  if (known == ParentOf_.end()) return;
  Children& siblings = ChildrenOf(known->second.get());
  auto at = std::find(siblings.Tasks.begin(), siblings.Tasks.end(), task);
  if (at == siblings.Tasks.end()) return;
  const auto index = at - siblings.Tasks.begin();
  if (siblings.Known) siblings.Orders.erase(siblings.Orders.begin() + index);
  if (siblings.Waiting[static_cast<size_t>(index)]) --WaitingCount_;
  siblings.Waiting.erase(siblings.Waiting.begin() + index);
  siblings.Tasks.erase(at);
}

Ref<IDataRow> TaskPlacement::RowOf(const Ref<ITask>& task) {
  const int32_t index = Table_->IndexOf(CObject(task));
  if (index < 0) throw InvalidOperationException(CString(u"The task has no row in its project."));
  return Table_->get_Rows()->get_Row(index);
}

}  // namespace zelqo
