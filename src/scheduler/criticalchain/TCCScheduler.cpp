#include "scheduler/criticalchain/TCCScheduler.h"

#include <vector>

#include "framework/collections/generic/CObjectCast.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/core/internal/InterfaceAs.h"

namespace zelqo {

namespace {

bool IsPlaced(const Ref<ITaskScheduleInformation>& information) {
  return information->IsScheduled() && !information->get_Flags().Contains(ScheduleResult_Failed);
}

// Per project, the earliest start the first phase gave its tasks: where the forward pass of
// the second phase begins. A project's own start, not the run's: from the earliest start of
// all projects, a project that starts later had every task moved ahead of where the first
// phase put it, and so no chain and no buffer.
class EarliestStarts {
 public:
  explicit EarliestStarts(const Ref<IScheduler>& scheduler) {
    for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduler->get_ScheduleData()->GetEnumerator());
         e->MoveNext();) {
      Ref<ITaskScheduleInformation> information = internal::As<ITaskScheduleInformation>(e->Value());
      if (!IsPlaced(information) || information->get_Constraint() == Constraint(Constraint_Ignore)) continue;
      const CDateTime start = information->get_MakeSpan().Start();
      Ref<IProject> project = internal::As<ITask>(e->Key())->get_Project();
      Entry* entry = Find(project);
      if (!entry) Entries_.push_back({project, start});
      else if (start < entry->Start) entry->Start = start;
    }
  }
  // The empty date for a project none of whose tasks was placed.
  CDateTime Of(const Ref<IProject>& project) {
    const Entry* entry = Find(project);
    return entry ? entry->Start : CDateTime();
  }

 private:
  struct Entry {
    Ref<IProject> Project;
    CDateTime Start;
  };
  Entry* Find(const Ref<IProject>& project) {
    for (Entry& entry : Entries_)
      if (entry.Project->Equals(CObject(project))) return &entry;
    return nullptr;
  }
  // A run holds a few projects: a list is enough.
  std::vector<Entry> Entries_;
};

}  // namespace

void TCCScheduler::SetFase(const Ref<IScheduler>&, int32_t fase) { Fase_ = fase; }

void TCCScheduler::Schedule(const Ref<IScheduler>& scheduler, const Ref<ITaskList>& order) {
  if (Fase_ == 1) {
    Scheduler_ = scheduler;
    try {
      ScheduleFase1(order);
    } catch (...) {
      Scheduler_ = nullptr;
      throw;
    }
    Scheduler_ = nullptr;
    return;
  }
  // The phases before the last one find the chain; the run's make span is the last one's.
  const TimeInterval makeSpan = scheduler->get_MakeSpan();
  TS95Scheduler::Schedule(scheduler, order);
  if (Fase_ != 3) scheduler->set_MakeSpan(makeSpan);
}

bool TCCScheduler::DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  if (Fase_ == 3) return TS95Scheduler::DoTaskRescheduled(task, information);
  return true;
}

void TCCScheduler::AfterTaskScheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  if (Fase_ == 3) {
    TS95Scheduler::AfterTaskScheduled(task, information);
    return;
  }
  if (Fase_ != 0 || information->get_Flags().Contains(ScheduleResult_Failed)) return;
  // Without checks, but with its make span: the next tasks narrow their windows by it, and
  // the second phase compares against it.
  if (!information->IsScheduled()) information->set_MakeSpan(information->GetScheduledSpan());
  information->set_Flags(information->get_Flags() + ScheduleResult_OK);
}

void TCCScheduler::ScheduleFase1(const Ref<ITaskList>& order) {
  EarliestStarts earliestStarts(Scheduler_);
  for (int32_t i = 0; i < order->Count(); ++i) {
    Ref<ITask> task = order->get_Item_task(i);
    Ref<ITaskScheduleInformation> information = Scheduler_->TaskInformation(task);
    if (information->get_Constraint() == Constraint(Constraint_Ignore)) continue;
    // What the first phase could not place has no place to compare with.
    if (!IsPlaced(information)) continue;
    PlaceAgain(task, information, earliestStarts.Of(task->get_Project()));
  }
}

void TCCScheduler::PlaceAgain(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                              const CDateTime& earliestStart) {
  const TimeInterval previous = information->get_MakeSpan();
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  const bool withResources = requirements && requirements->Count() > 0;
  if (withResources) GiveBack(information);

  const TimeInterval projectWindow = Scheduler_->ProjectInformation(task->get_Project())->get_Window();
  information->set_Window(TimeInterval::Create(earliestStart, projectWindow.Stop()));
  information->set_Flags(ScheduleResult());
  information->set_Direction(Direction_Forwards);
  information->get_ScheduledIntervals()->Clear();
  UpdateTaskCanStart(task, information);

  if (IsMileStone(information)) {
    const CDateTime at = information->get_Window().Start();
    information->set_MakeSpan(TimeInterval::Create(at, at));
  } else {
    if (withResources)
      ScheduleTaskWithResources(task, information);
    else
      ScheduleTaskWithoutResources(task, information);
    if (information->get_Flags().Contains(ScheduleResult_Failed)) return;
    information->set_MakeSpan(information->GetScheduledSpan());
  }
  information->set_Flags(information->get_Flags() + ScheduleResult_OK);
  information->set_TaskType(TaskType(information->get_MakeSpan() == previous ? TaskType::CriticalChain
                                                                              : TaskType::Normal));
  if (withResources) AllocateResources(task, information);
}

void TCCScheduler::GiveBack(const Ref<ITaskScheduleInformation>& information) {
  Ref<IScheduledIntervalList> intervals = information->get_ScheduledIntervals();
  for (int32_t i = 0; i < intervals->Count(); ++i) {
    Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(intervals->get_Item_interval(i));
    Ref<IResourceRequirement> requirement = piece ? piece->get_ResourceRequirement() : nullptr;
    if (!requirement || !requirement->get_Resource()) continue;
    Book(requirement->get_Resource(), piece->get_Interval(), -requirement->get_Units());
  }
}

}  // namespace zelqo
