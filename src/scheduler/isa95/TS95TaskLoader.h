// TS95TaskLoader: the loader of the ISA-95 engine. It takes a task's work from its ISA-95
// requirements rather than from the task's duration, puts the requirements in order
// (longest first, so the first one leads the placement) and checks them; a faulty
// requirement is reported as an error and makes the task ignored.
//
//   engine->Load(MakeRef<TS95TaskLoader>(), project);
//
// The drum-buffer-rope, critical-chain and load-factor loaders derive from it.
// Lifetime: as TTaskLoader's.
#pragma once

#include "scheduler/core/TTaskLoader.h"

namespace zelqo {

class TS95TaskLoader : public TTaskLoader {
 public:
  // The leading requirement's work for the task's status; the task's duration when it has
  // no requirements.
  CTimeSpan EstimateTaskDuration(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  // Orders and checks the requirements and takes the estimate from the leading one. A
  // requirement without a resource is refused only when it names no class either.
  void ValidateResourceRequirements(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
};

}  // namespace zelqo
