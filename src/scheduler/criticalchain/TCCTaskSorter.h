// TCCTaskSorter: the sorter of the critical-chain engine. It sorts once, in the first phase,
// as the ISA-95 sorter does (backwards by default); each later phase re-sorts that same list,
// which the engine then hands to the placement: by the first phase's start dates for finding
// the chain, in the critical-chain order for the last phase.
//
//   auto sorter = MakeRef<TCCTaskSorter>(loader);
//   engine->Sort(sorter, mode);        // phase 0
//   sorter->SetFase(engine, 1);        // the same list, by start date
//   engine->Sort(sorter, mode);        // hands it out again
//
// Lifetime: one sorter serves the four phases of one run.
#pragma once

#include "projectmodel/CriticalChainInterfaces.h"
#include "scheduler/isa95/TS95TaskSorter.h"

namespace zelqo {

class TCCTaskSorter : public Implements<TS95TaskSorter, ICCUpdateScheduleFase> {
 public:
  explicit TCCTaskSorter(const Ref<ITaskLoader>& loader)
      : Implements(loader, ScheduleDirection(Direction_Backwards)) {}

  int32_t get_Fase() override { return Fase_; }
  // Phase 1 re-sorts by start date, phase 3 in the critical-chain order.
  void SetFase(const Ref<IScheduler>& scheduler, int32_t fase) override;

 private:
  int32_t Fase_ = 0;
};

}  // namespace zelqo
