/*
 * Re-sorts the existing list on entering phase 1 or 3; without a list only the phase is recorded,
 * so repeating it sorts nothing.
 */
#include "scheduler/criticalchain/TCCTaskSorter.h"

#include "scheduler/criticalchain/CCScheduleOrderComparers.h"

namespace zelqo {

void TCCTaskSorter::SetFase(const Ref<IScheduler>& scheduler, int32_t fase) {
  if (fase == Fase_) return;
  Fase_ = fase;
  if (!SortedList_) return;
  if (fase == 1) SortedList_->Sort(MakeRef<TCCSortByStartDate>(scheduler));
  if (fase == 3) SortedList_->Sort(MakeRef<TCCSortByCriticalChain>(scheduler));
}

}  // namespace zelqo
