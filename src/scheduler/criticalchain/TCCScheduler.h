// TCCScheduler: the task placement of the critical-chain engine, serving all four phases
// of one run. Phase 0 places backwards with ISA-95 resource selection, without checks;
// phase 1 moves every placed task as early as its predecessors and the resources left over
// allow from its project's earliest start, and a task that ends up where phase 0 put it has no slack: it is on the critical
// chain; phase 3 is the full ISA-95 placement with its checks, messages and events.
//
//   auto placement = MakeRef<TCCScheduler>();
//   engine->Schedule(placement);          // phase 0
//   placement->SetFase(engine, 1);
//   engine->Schedule(placement);          // marks the chain
//
// Only phase 3 raises task-rescheduled events; the earlier phases leave the engine's make
// span as it was.
//
// Lifetime: one placement serves the four phases of one run.
#pragma once

#include "projectmodel/CriticalChainInterfaces.h"
#include "scheduler/isa95/TS95Scheduler.h"

namespace zelqo {

class TCCScheduler : public Implements<TS95Scheduler, ICCUpdateScheduleFase> {
 public:
  // Backwards by default.
  TCCScheduler() : Implements(ScheduleDirection(Direction_Backwards)) {}

  int32_t get_Fase() override { return Fase_; }
  void SetFase(const Ref<IScheduler>& scheduler, int32_t fase) override;

  void Schedule(const Ref<IScheduler>& scheduler, const Ref<ITaskList>& order) override;
  bool DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;
  void AfterTaskScheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;

 private:
  void ScheduleFase1(const Ref<ITaskList>& order);
  // Forwards from earliestStart, its project's earliest start in phase 0.
  void PlaceAgain(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                  const CDateTime& earliestStart);
  // Takes the task's bookings off its resources.
  void GiveBack(const Ref<ITaskScheduleInformation>& information);

  int32_t Fase_ = 0;
};

}  // namespace zelqo
