/*
 * Sorts tasks, as they are loaded, into those that get the ISA-95 checks and those that are
 * ignored, and gives each an information stored under its task.
 */
#include "scheduler/profiler/TLoadFactorLoader.h"

#include "scheduler/profiler/TLoadFactorTaskInformation.h"

namespace zelqo {

void TLoadFactorLoader::ValidateTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const StatusCode status = task->get_Status();
  if ((status & StatusCodeFilter_).Value != 0)
    TS95TaskLoader::ValidateTask(task, information);
  else
    information->set_Constraint(Constraint_Ignore);
  // This compares the whole status where the filter tests shared bits, so the steps below also run
  // for a released task that the filter leaves out.
  if (status.Value != StatusCode::Released) return;
  const CDateTime today = CDateTime::Now().Date();
  const TimeInterval window = information->get_Window();
  if (window.Start() < today) information->set_Window(TimeInterval::Create(today, window.Stop()));
  // Follows the base checks, which would otherwise set the direction again.
  if (LatestFinish_) information->set_Direction(ScheduleDirection(Direction_Undefined));
}

Ref<ITaskScheduleInformation> TLoadFactorLoader::CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                                           const Ref<ITask>& task) {
  Ref<ITaskScheduleInformation> information = MakeRef<TLoadFactorTaskInformation>(CObject(task));
  scheduler->get_ScheduleData()->Add(CObject(task), CObject(information));
  return information;
}

}  // namespace zelqo
