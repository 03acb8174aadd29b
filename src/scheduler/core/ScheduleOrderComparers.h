// The two orders in which a task scheduler takes the loaded tasks. Both compare values
// holding tasks by the tasks' informations in the engine's schedule data.
//
// The standard order: tasks that may not move first, then tasks fixed by DNL, MSO or MFO;
// within a project the higher priority, then the row; across projects released tasks by
// their start, then the higher priority and the further status.
//
// The critical-path order: the higher priority first, then tasks fixed in the run's
// direction (by constraint ordinal), then the longer critical path, then the row; tasks at
// the same row answer 1 both ways.
//
// Neither is a strict weak order (the critical-path order answers 1 for a task against
// itself, and the standard order can run in a circle across projects): sort with the
// framework's sort, which needs only that a comparer answers the same pair alike.
//
// A comparer remembers the information it found for each task object, so it serves one
// sort of one run's schedule data.
#pragma once

#include <unordered_map>

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparer.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"

namespace zelqo {

namespace internal {
// The engine's informations of the tasks a sort compares, looked up once per task object,
// with the task and its project, so that comparing casts nothing.
class InformationLookup {
 public:
  struct Entry {
    Ref<ITaskScheduleInformation> Information;
    Ref<ITask> Task;
    Ref<IProject> Project;
  };

  explicit InformationLookup(const Ref<IScheduler>& scheduler) : Scheduler_(scheduler) {}
  const Ref<ITaskScheduleInformation>& Of(const CObject& task) { return EntryOf(task).Information; }
  const Entry& EntryOf(const CObject& task);
  const Ref<IScheduler>& Scheduler() const noexcept { return Scheduler_; }

 private:
  Ref<IScheduler> Scheduler_;
  std::unordered_map<IBaseInterface*, Entry> Found_;
};
// -1 when a comes first, 1 when b does, 0 when the rule does not separate them.
inline int32_t FirstWhen(bool a, bool b) { return a == b ? 0 : (a ? -1 : 1); }
template <class T>
int32_t HigherFirst(T a, T b) { return a == b ? 0 : (a > b ? -1 : 1); }
template <class T>
int32_t LowerFirst(T a, T b) { return a == b ? 0 : (a < b ? -1 : 1); }

// What the standard order reads of one task; the objects are borrowed from the lookup's
// entry (or the caller's) for as long as the keys are compared.
struct StandardOrderKeys {
  bool Pinned;      // may not move (no reschedule permission)
  bool FixedClass;  // constraint DNL, MSO or MFO
  int32_t Priority;
  int32_t Index;
  int32_t Status;
  ITask* Task;
  IProject* Project;
};

}  // namespace internal

class TStandardScheduleOrderSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  TStandardScheduleOrderSorter(const Ref<IScheduler>& scheduler, ScheduleDirection direction)
      : Informations_(scheduler), Direction_(direction) {}

  int32_t Compare(const CObject& x, const CObject& y) override;
  // The keys Compare reads of a task with this information and project, read now.
  static internal::StandardOrderKeys KeysOf(ITaskScheduleInformation* information, ITask* task, IProject* project);
  // Compare's answer for two tasks with these keys: a sort may read every task's keys once
  // and compare those while the informations do not change.
  // Inline: a sort of a large project compares its keys some hundred thousand times.
  int32_t CompareKeys(const internal::StandardOrderKeys& i, const internal::StandardOrderKeys& j) {
    if (int32_t c = internal::FirstWhen(i.Pinned, j.Pinned)) return c;
    if (int32_t c = internal::FirstWhen(i.FixedClass, j.FixedClass)) return c;
    if (i.Project == j.Project || DistinctProjectsEqual(i.Project, j.Project)) {
      if (int32_t c = internal::HigherFirst(i.Priority, j.Priority)) return c;
      return internal::LowerFirst(i.Index, j.Index);
    }
    return CompareAcrossProjects(i, j);
  }

 protected:
  internal::InformationLookup Informations_;
  ScheduleDirection Direction_;

 private:
  // Two project objects, not the same one, are equal (never when one is missing).
  bool DistinctProjectsEqual(IProject* a, IProject* b);
  int32_t CompareAcrossProjects(const internal::StandardOrderKeys& i, const internal::StandardOrderKeys& j);

  // Whether two distinct project objects are equal, asked once per pair.
  std::unordered_map<IProject*, std::unordered_map<IProject*, bool>> EqualProjects_;
};

class TCriticalPathScheduleOrderSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  TCriticalPathScheduleOrderSorter(const Ref<IScheduler>& scheduler, ScheduleDirection direction)
      : Informations_(scheduler), Direction_(direction) {}

  int32_t Compare(const CObject& x, const CObject& y) override;

  // Not ignored, and DNL or MSO forwards, DNL, MFO or FAB backwards; never without a
  // direction. The task scheduler's fixed-point rule.
  static bool IsFixed(const Ref<ITaskScheduleInformation>& information, ScheduleDirection direction);

 protected:
  internal::InformationLookup Informations_;
  ScheduleDirection Direction_;
};

}  // namespace zelqo
