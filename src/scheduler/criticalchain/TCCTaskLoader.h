// TCCTaskLoader: the loader of the critical-chain engine. It serves all four phases of one
// run: in the first two, existing buffer tasks are ignored so that they take no part in
// finding the chain; in the phase that adds buffers it loads the new buffer tasks without
// validating them; entering the last phase it makes every task placeable again.
//
//   auto loader = MakeRef<TCCTaskLoader>();
//   engine->Load(loader, Ref<IProjectList>());   // phase 0: every project
//   loader->SetFase(engine, 3);                  // all informations ready to be placed again
//
// Lifetime: one loader serves one run; as TS95TaskLoader's otherwise.
#pragma once

#include "projectmodel/CriticalChainInterfaces.h"
#include "scheduler/isa95/TS95TaskLoader.h"

namespace zelqo {

class TCCTaskLoader : public Implements<TS95TaskLoader, ICCUpdateScheduleFase> {
 public:
  int32_t get_Fase() override { return Fase_; }
  // Entering phase 3 resets every information to its loaded state: no placement, no result
  // flags, the window of its project, the direction and running span its status gave it;
  // buffer tasks get back their own constraint and work.
  void SetFase(const Ref<IScheduler>& scheduler, int32_t fase) override;

  // A TCCScheduleInformation.
  Ref<ITaskScheduleInformation> CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                          const Ref<ITask>& task) override;
  // Takes the task's type; validates except in phase 2; ignores buffers in phases 0 and 1.
  void ValidateTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;

 private:
  int32_t Fase_ = 0;
};

}  // namespace zelqo
