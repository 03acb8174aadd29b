// The two orders of a critical-chain run beyond the first sort: by the start a task got in
// the first phase (for finding the chain), and the critical-chain order of the last phase
// (buffers and chain tasks first). X and Y are values holding tasks; their informations are
// looked up in the engine's schedule data.
//
//   sortedList->Sort(MakeRef<TCCSortByStartDate>(engine));
//
// Lifetime: hold the engine while they are used for one sort.
#pragma once

#include "framework/system/IComparer.h"
#include "projectmodel/SchedulerInterfaces.h"

namespace zelqo {

// Earlier start first; a task the first phase did not place sorts as starting at the empty
// date.
class TCCSortByStartDate : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  explicit TCCSortByStartDate(const Ref<IScheduler>& scheduler) : Scheduler_(scheduler) {}
  int32_t Compare(const CObject& x, const CObject& y) override;

 private:
  Ref<IScheduler> Scheduler_;
};

// Higher TaskType first (project buffer, chain, feeding buffer, resource buffer, critical
// path, normal), then higher priority, longer critical path, lower index; never equal.
class TCCSortByCriticalChain : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  explicit TCCSortByCriticalChain(const Ref<IScheduler>& scheduler) : Scheduler_(scheduler) {}
  int32_t Compare(const CObject& x, const CObject& y) override;

 private:
  Ref<IScheduler> Scheduler_;
};

}  // namespace zelqo
