#include "scheduler/core/TTaskSorter.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/collections/ArraySort.h"
#include "framework/collections/ComparerGuard.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/TTaskList.h"
#include "projectmodel/internal/ItemCast.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/ScheduleMessageKeys.h"
#include "scheduler/core/ScheduleOrderComparers.h"
#include "scheduler/core/TaskScheduleInformationCollections.h"

namespace zelqo {

namespace {

struct Entry {
  Ref<ITask> Task;
  Ref<ITaskScheduleInformation> Information;
};

// The schedule data's entries in the dictionary's order.
std::vector<Entry> EntriesOf(const Ref<ITaskScheduleInformationDictionary>& data) {
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(data->Count()));
  ForEachScheduleEntry(*data, [&](const CObject& key, const CObject& value) {
    entries.push_back({internal::CastItem<ITask>(key), internal::CastItem<ITaskScheduleInformation>(value)});
  });
  return entries;
}

// The schedule data's informations in the dictionary's order: the tasks are not read.
std::vector<Ref<ITaskScheduleInformation>> InformationsOf(const Ref<ITaskScheduleInformationDictionary>& data) {
  std::vector<Ref<ITaskScheduleInformation>> informations;
  informations.reserve(static_cast<size_t>(data->Count()));
  ForEachScheduleEntry(*data, [&](const CObject&, const CObject& value) {
    informations.push_back(internal::CastItem<ITaskScheduleInformation>(value));
  });
  return informations;
}

// The informations among candidates with the greatest critical-path length, in their order.
class LongestCollector {
 public:
  void Offer(const Ref<ITaskScheduleInformation>& information) {
    if (!Longest_.empty()) {
      const CTimeSpan first = Longest_.front()->get_CriticalPathLength();
      const CTimeSpan length = information->get_CriticalPathLength();
      if (length < first) return;
      if (length > first) Longest_.clear();
    }
    Longest_.push_back(information);
  }
  std::vector<Ref<ITaskScheduleInformation>>& Longest() { return Longest_; }

 private:
  std::vector<Ref<ITaskScheduleInformation>> Longest_;
};

// The standard order's keys of the tasks, in the schedule data's order. The keys point at
// the tasks, informations and projects without counting: the schedule data keeps the tasks
// and informations while a sort runs, Projects the projects, and Kept any answer that is not
// the stored object itself.
struct KeyTable {
  std::vector<internal::StandardOrderKeys> Keys;
  std::vector<Ref<IProject>> Projects;
  std::vector<Ref<IBaseInterface>> Kept;

  explicit KeyTable(size_t count) { Keys.reserve(count); }
  void Add(ITask* task, ITaskScheduleInformation* information) {
    Ref<IProject> project = task ? task->get_Project() : nullptr;
    Keys.push_back(TStandardScheduleOrderSorter::KeysOf(information, task, project.get()));
    if (Projects.empty() || Projects.back().get() != project.get()) Projects.push_back(std::move(project));
  }
  // The stored key and value read in place, in the pass that reads their keys: a pass of its
  // own before would find the tasks and informations of a large project evicted again.
  void Add(const CObject& key, const CObject& value) {
    Ref<ITask> task;
    Ref<ITaskScheduleInformation> information;
    ITask* const t = internal::PeekItem<ITask>(key, task);
    ITaskScheduleInformation* const i = internal::PeekItem<ITaskScheduleInformation>(value, information);
    if (task) Kept.push_back(std::move(task));
    if (information) Kept.push_back(std::move(information));
    Add(t, i);
  }
};

// The table's tasks in the standard order. Each task's keys are read once, before the sort
// (nothing changes the informations while it runs), and the framework's sort puts the
// positions of the table in order: with the same answers for the same pairs it makes the
// same moves as when it sorts the tasks, and fails as that sort does when the comparer fails,
// but its passes read one small table instead of a lookup entry and an information per
// comparison, which in a large project miss the cache on every pass.
void SortByKeys(TStandardScheduleOrderSorter& order, const KeyTable& table, ITaskList& into) {
  const std::vector<internal::StandardOrderKeys>& keys = table.Keys;
  std::vector<int32_t> positions(keys.size());
  for (size_t k = 0; k < positions.size(); ++k) positions[k] = static_cast<int32_t>(k);
  auto compare = [&](int32_t x, int32_t y) {
    return order.CompareKeys(keys[static_cast<size_t>(x)], keys[static_cast<size_t>(y)]);
  };
  // Tasks of one project object compare by numbers alone, which cannot fail: nothing to guard.
  const bool oneProject = std::all_of(keys.begin(), keys.end(), [&](const internal::StandardOrderKeys& k) {
    return k.Project == keys.front().Project;
  });
  if (oneProject) {
    SortRange(positions.data(), 0, static_cast<int>(positions.size()), compare);
  } else {
    SortRange(positions.data(), 0, static_cast<int>(positions.size()), [&](int32_t x, int32_t y) {
      return GuardedCompare([&] { return compare(x, y); }, /*bogusOnIndexError=*/true);
    });
  }
  for (const int32_t position : positions)
    into.Add(CObject(Ref<ITask>::Retain(keys[static_cast<size_t>(position)].Task)));
}

// The comparer when it is the standard one itself: a derived one may compare otherwise.
TStandardScheduleOrderSorter* ExactlyStandard(IComparer* comparer) {
  auto* standard = dynamic_cast<TStandardScheduleOrderSorter*>(comparer);
  return standard && typeid(*standard) == typeid(TStandardScheduleOrderSorter) ? standard : nullptr;
}

// A task on a longest chain is marked; a buffer stays one (as the loader keeps it).
void MarkOnCriticalPath(ITaskScheduleInformation& information) {
  if (!information.get_TaskType().IsBuffer()) information.set_TaskType(TaskType(TaskType::CriticalPath));
}

// In the common case every information has the same critical-path length (a standard sort
// computes none), and every one is on a longest chain: each is then marked in a second pass
// over the schedule data read in place, and none is held. False, having marked nothing, when
// the lengths differ.
bool MarkAllWhenAllLongest(const TTaskScheduleInformationDictionary& data) {
  std::optional<CTimeSpan> first;
  bool differ = false;
  data.ForEachEntry([&](const CObject&, const CObject& value) {
    Ref<ITaskScheduleInformation> keep;
    const CTimeSpan length = internal::PeekItem<ITaskScheduleInformation>(value, keep)->get_CriticalPathLength();
    if (!first)
      first = length;
    else if (length < *first || *first < length)
      differ = true;
  });
  if (differ) return false;
  data.ForEachEntry([&](const CObject&, const CObject& value) {
    Ref<ITaskScheduleInformation> keep;
    MarkOnCriticalPath(*internal::PeekItem<ITaskScheduleInformation>(value, keep));
  });
  return true;
}

}  // namespace

Ref<ITaskDependencyList> TTaskSorter::Followed(const Ref<ITaskScheduleInformation>& information,
                                               ScheduleDirection direction) {
  return direction == ScheduleDirection(Direction_Forwards) ? information->get_Successors()
                                                            : information->get_Predecessors();
}

Ref<ITask> TTaskSorter::OtherEnd(const Ref<ITaskDependency>& dependency, ScheduleDirection direction) {
  return direction == ScheduleDirection(Direction_Forwards) ? dependency->get_Successor()
                                                            : dependency->get_Predecessor();
}

void TTaskSorter::Sort(const Ref<IScheduler>& scheduler, SortDirection mode, Ref<ITaskList>& order) {
  order = nullptr;
  if (SortedList_) {
    order = SortedList_;
    return;
  }
  Scheduler_ = scheduler;
  const Ref<ITaskScheduleInformationDictionary> data = scheduler->get_ScheduleData();
  // Filled once, with every task: room for all of them at once.
  auto sorted = MakeRef<TTaskList>();
  sorted->SetCapacity(data->Count());
  SortedList_ = sorted;
  // Without critical paths nothing runs between reading the schedule data and sorting it:
  // the engine's own dictionary is read in place in the pass that reads the keys.
  Ref<IComparer> comparer;
  if (mode.ToInteger() == 0) {
    comparer = GetScheduleOrderComparer(mode);
    TStandardScheduleOrderSorter* standard = ExactlyStandard(comparer.get());
    if (const auto* own = dynamic_cast<const TTaskScheduleInformationDictionary*>(data.get()); standard && own) {
      KeyTable table(static_cast<size_t>(data->Count()));
      own->ForEachEntry([&](const CObject& key, const CObject& value) { table.Add(key, value); });
      SortByKeys(*standard, table, *SortedList_);
      order = SortedList_;
      return;
    }
  }
  const std::vector<Entry> entries = EntriesOf(data);
  for (const Entry& entry : entries) {
    if (mode.ToInteger() != 0 && !entry.Information->get_CriticalPathIsSet()) {
      try {
        CalculateCriticalPath(scheduler, entry.Task, entry.Information, DefaultDirection_, 0);
      } catch (const ECircularDependency& e) {
        scheduler->AddScheduleMessage(entry.Task, CObject(ScheduleMessageKey::CircularDependencies),
                                      ECircularDependency::FormatCircularDependencyMessage(entry.Task, e),
                                      Severity_Fatal);
      }
    }
  }
  if (!comparer) comparer = GetScheduleOrderComparer(mode);
  if (TStandardScheduleOrderSorter* standard = ExactlyStandard(comparer.get())) {
    KeyTable table(entries.size());
    for (const Entry& entry : entries) table.Add(entry.Task.get(), entry.Information.get());
    SortByKeys(*standard, table, *SortedList_);
  } else {
    for (const Entry& entry : entries) SortedList_->Add(CObject(entry.Task));
    SortedList_->Sort(comparer);
  }
  order = SortedList_;
}

Ref<IComparer> TTaskSorter::GetScheduleOrderComparer(SortDirection mode) {
  if (mode.ToInteger() == 1) return MakeRef<TCriticalPathScheduleOrderSorter>(Scheduler_, DefaultDirection_);
  return MakeRef<TStandardScheduleOrderSorter>(Scheduler_, DefaultDirection_);
}

CTimeSpan TTaskSorter::CalculateCriticalPath(const Ref<IScheduler>& scheduler, const Ref<ITask>& task,
                                             const Ref<ITaskScheduleInformation>& information,
                                             ScheduleDirection direction, int32_t depth) {
  if (information->get_CriticalPathIsSet()) return information->get_CriticalPathLength();
  const int32_t taskCount = scheduler->get_ScheduleData()->Count();
  if (depth >= taskCount) throw ECircularDependency(task);

  // One frame per task whose length is under way, in the order of the recursive walk; a
  // frame's depth is depth plus its place in the stack.
  struct Frame {
    Ref<ITask> Task;
    Ref<ITaskScheduleInformation> Information;
    Ref<ITaskDependencyList> Dependencies;
    int32_t Next;
    CTimeSpan Longest;
  };
  std::vector<Frame> stack;
  stack.push_back({task, information, Followed(information, direction), 0, CTimeSpan::Zero()});
  for (;;) {
    Frame& top = stack.back();
    if (top.Dependencies && top.Next < top.Dependencies->Count()) {
      Ref<ITask> other = OtherEnd(top.Dependencies->get_Item_dependency(top.Next++), direction);
      // A link to a task that was not loaded binds nothing in this run.
      Ref<ITaskScheduleInformation> otherInformation = other ? scheduler->TaskInformation(other) : nullptr;
      if (!otherInformation) continue;
      if (otherInformation->get_CriticalPathIsSet()) {
        top.Longest = std::max(top.Longest, otherInformation->get_CriticalPathLength());
        continue;
      }
      if (depth + static_cast<int32_t>(stack.size()) >= taskCount) {
        // Deeper than the run has tasks: the walk runs in a circle.
        std::vector<Ref<ITask>> walked;
        walked.reserve(stack.size() + 1);
        for (const Frame& frame : stack) walked.push_back(frame.Task);
        walked.push_back(other);
        throw ECircularDependency::OfWalk(walked, direction == Direction_Forwards);
      }
      stack.push_back({other, otherInformation, Followed(otherInformation, direction), 0, CTimeSpan::Zero()});
      continue;
    }
    const CTimeSpan length = top.Information->get_EstimatedTaskDuration() + top.Longest;
    top.Information->set_CriticalPathLength(length);
    stack.pop_back();
    if (stack.empty()) return length;
    stack.back().Longest = std::max(stack.back().Longest, length);
  }
}

void TTaskSorter::MarkCriticalPath(const Ref<IScheduler>& scheduler) {
  const Ref<ITaskScheduleInformationDictionary> data = scheduler->get_ScheduleData();
  if (const auto* own = dynamic_cast<const TTaskScheduleInformationDictionary*>(data.get()))
    if (MarkAllWhenAllLongest(*own)) return;
  LongestCollector starts;
  const std::vector<Ref<ITaskScheduleInformation>> informations = InformationsOf(data);
  for (const Ref<ITaskScheduleInformation>& information : informations) starts.Offer(information);
  // Every task has the greatest length (as after a standard sort, where none was computed):
  // every task is marked, and following the links could only reach marked tasks.
  if (starts.Longest().size() == informations.size()) {
    for (const Ref<ITaskScheduleInformation>& information : starts.Longest()) MarkOnCriticalPath(*information);
    return;
  }

  // Depth first in the order of the recursive marking; a task is marked and followed once,
  // however many longest chains pass it (lattices of equal chains would otherwise be walked
  // once per path).
  std::unordered_set<ITaskScheduleInformation*> marked;
  std::vector<Ref<ITaskScheduleInformation>> pending(starts.Longest().rbegin(), starts.Longest().rend());
  while (!pending.empty()) {
    Ref<ITaskScheduleInformation> information = std::move(pending.back());
    pending.pop_back();
    if (!marked.insert(information.get()).second) continue;
    MarkOnCriticalPath(*information);
    Ref<ITaskDependencyList> dependencies = Followed(information, DefaultDirection_);
    if (!dependencies) continue;
    LongestCollector next;
    for (int32_t k = 0; k < dependencies->Count(); ++k) {
      Ref<ITask> other = OtherEnd(dependencies->get_Item_dependency(k), DefaultDirection_);
      Ref<ITaskScheduleInformation> otherInformation = other ? scheduler->TaskInformation(other) : nullptr;
      if (otherInformation) next.Offer(otherInformation);
    }
    pending.insert(pending.end(), next.Longest().rbegin(), next.Longest().rend());
  }
}

}  // namespace zelqo
