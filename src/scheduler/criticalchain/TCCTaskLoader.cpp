#include "scheduler/criticalchain/TCCTaskLoader.h"

#include "framework/collections/generic/CObjectCast.h"
#include "scheduler/core/internal/InterfaceAs.h"
#include "scheduler/criticalchain/TCCScheduleInformation.h"

namespace zelqo {

namespace {

// The statuses whose tasks the loader gives an estimate.
bool IsEstimatedStatus(StatusCode status) {
  switch (status.ToInteger()) {
    case StatusCode::Scheduling:
    case StatusCode::Released:
    case StatusCode::Started:
    case StatusCode::Paused:
      return true;
    default:
      return false;
  }
}

// The statuses whose tasks the loader places forwards.
bool IsPinnedForwards(StatusCode status) {
  const int32_t value = status.ToInteger();
  return value == StatusCode::Released || value == StatusCode::Started || value == StatusCode::Paused;
}

}  // namespace

void TCCTaskLoader::SetFase(const Ref<IScheduler>& scheduler, int32_t fase) {
  if (fase == Fase_) return;
  Fase_ = fase;
  if (fase != 3) return;
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduler->get_ScheduleData()->GetEnumerator());
       e->MoveNext();) {
    Ref<ITask> task = internal::As<ITask>(e->Key());
    Ref<ITaskScheduleInformation> information = internal::As<ITaskScheduleInformation>(e->Value());
    // Reset also forgets what the load set from the task's status: where a started task
    // runs, and that released and started tasks go forwards.
    const TimeInterval running = information->get_CurrentMakeSpan();
    information->Reset();
    information->set_CurrentMakeSpan(running);
    if (IsPinnedForwards(information->get_Status())) information->set_Direction(Direction_Forwards);
    // Reset keeps the result flags and empties the window: without clearing the one and
    // restoring the other, the last phase would see every task as placed already.
    information->set_Flags(ScheduleResult());
    if (Ref<IProjectScheduleInformation> project = scheduler->ProjectInformation(task->get_Project()))
      information->set_Window(project->get_Window());
    if (information->get_TaskType().IsBuffer()) {
      information->set_Constraint(task->get_Constraint());
      // Ignored at load, a buffer lost its work with its constraint.
      if (IsEstimatedStatus(information->get_Status()))
        information->set_EstimatedTaskDuration(EstimateTaskDuration(task, information));
    }
  }
}

Ref<ITaskScheduleInformation> TCCTaskLoader::CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                                       const Ref<ITask>& task) {
  Ref<ITaskScheduleInformation> information = MakeRef<TCCScheduleInformation>(CObject(task));
  scheduler->get_ScheduleData()->Add(CObject(task), CObject(information));
  return information;
}

void TCCTaskLoader::ValidateTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  information->set_TaskType(task->get_TaskType());
  if (Fase_ == 2) return;
  TS95TaskLoader::ValidateTask(task, information);
  if ((Fase_ == 0 || Fase_ == 1) && information->get_TaskType().IsBuffer())
    information->set_Constraint(Constraint_Ignore);
}

}  // namespace zelqo
