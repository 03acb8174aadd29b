#include "scheduler/profiler/TLoadFactorScheduler.h"

#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {

void TLoadFactorScheduler::AllocateResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  if (DoAllocateResources_) TS95Scheduler::AllocateResources(task, information);
}

void TLoadFactorScheduler::AfterTaskScheduled(const Ref<ITask>& task,
                                              const Ref<ITaskScheduleInformation>& information) {
  if (information->get_Flags().Contains(ScheduleResult_Failed)) return;
  if (!information->IsScheduled()) {
    TimeInterval span = information->GetScheduledSpan();
    const CDateTime ranUntil = information->get_CurrentMakeSpan().Stop();
    if (task->get_Status().Value == StatusCode::Started && ranUntil.Ticks() != 0) {
      const CTimeSpan grid = task->get_Project()->get_ProgressUpdateInterval();
      span = TimeInterval::Create(span.Start(), Scheduler_->RoundDate(span.Stop(), ranUntil, grid));
    }
    information->set_MakeSpan(span);
  }
  information->set_Flags(information->get_Flags() + ScheduleResult_OK);
}

}  // namespace zelqo
