// TLoadFactorLoader: the loader of the load-factor profiler. It loads every task of the
// profiled projects, but only tasks whose status shares a bit with the filter are checked
// and placed; the others are loaded ignored. A released task cannot start in the past: its
// window starts today at the earliest.
//
//   engine->Load(MakeRef<TLoadFactorLoader>(StatusCode(StatusCode::Released | StatusCode::Started)), projects);
//
// The base loader places a released task forwards whatever the run's direction. In the
// backward pass of window profiles that would put the task as early as possible where its
// latest finish is wanted, so that pass's loader (latestFinish) leaves a released task's
// direction to the run.
//
// Lifetime: as TTaskLoader's.
#pragma once

#include "scheduler/isa95/TS95TaskLoader.h"

namespace zelqo {

class TLoadFactorLoader : public TS95TaskLoader {
 public:
  explicit TLoadFactorLoader(StatusCode statusCodeFilter, bool latestFinish = false)
      : StatusCodeFilter_(statusCodeFilter), LatestFinish_(latestFinish) {}

  // The ISA-95 checks for a task the filter selects, else Constraint_Ignore; then a released
  // task's window start is raised to today's midnight (the run's clock) when earlier, and
  // for the latest finish its direction is left undecided.
  void ValidateTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // A TLoadFactorTaskInformation, kept in the engine's schedule data under the task.
  Ref<ITaskScheduleInformation> CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                          const Ref<ITask>& task) override;

 private:
  StatusCode StatusCodeFilter_;
  bool LatestFinish_;
};

}  // namespace zelqo
