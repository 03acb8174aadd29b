/*
 * Orders tasks by what the run knows about them: each Compare looks up both tasks' informations
 * through the scheduler and compares those. Both tasks therefore need an entry in the schedule
 * data, as the informations are used without a null check.
 */
#include "scheduler/criticalchain/CCScheduleOrderComparers.h"

#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

Ref<ITaskScheduleInformation> InformationOf(const Ref<IScheduler>& scheduler, const CObject& task) {
  return scheduler->TaskInformation(Query<ITask>(task.ToInterface()));
}

CDateTime StartOf(const Ref<ITaskScheduleInformation>& information) {
  return information->IsScheduled() ? information->get_MakeSpan().Start() : CDateTime();
}

// Turns the usual sign round so that the larger value sorts first: 3 against 2 gives -1.
template <class T>
int32_t Descending(const T& a, const T& b) {
  return a > b ? -1 : (b > a ? 1 : 0);
}

}  // namespace

int32_t TCCSortByStartDate::Compare(const CObject& x, const CObject& y) {
  const CDateTime a = StartOf(InformationOf(Scheduler_, x)), b = StartOf(InformationOf(Scheduler_, y));
  return a < b ? -1 : (b < a ? 1 : 0);
}

int32_t TCCSortByCriticalChain::Compare(const CObject& x, const CObject& y) {
  Ref<ITaskScheduleInformation> i = InformationOf(Scheduler_, x), j = InformationOf(Scheduler_, y);
  // The first key that differs decides, since a non-zero result returns at once; later keys matter
  // only on a tie.
  if (int32_t c = Descending(i->get_TaskType().ToInteger(), j->get_TaskType().ToInteger())) return c;
  if (int32_t c = Descending(i->get_Priority(), j->get_Priority())) return c;
  if (int32_t c = Descending(i->get_CriticalPathLength(), j->get_CriticalPathLength())) return c;
  return i->get_Index() < j->get_Index() ? -1 : 1;
}

}  // namespace zelqo
