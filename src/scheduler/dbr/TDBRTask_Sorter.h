// TDBRTask_Sorter: the sorter of the drum-buffer-rope engine. Its order (the drum) is the
// order in which the tasks first load a capacity-constrained-resource profile of its
// loader, profile by profile and in time order within a profile, followed by the tasks
// whose requirements have no load factor, and last the loaded tasks that load no profile at
// all, so that every task of the run is placed.
//
//   auto sorter = MakeRef<TDBRTask_Sorter>(loader);   // loader: a TDBRTask_Loader of the run
//   engine->Sort(sorter, SortDirection(0));
//
// Only the resource level is built; a task-level order is refused.
//
// Lifetime: made for one Sort; holds the loader.
#pragma once

#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "scheduler/core/TTaskSorter.h"

namespace zelqo {

class TDBRTask_Sorter : public Implements<TTaskSorter, IDBRTask_Sorter> {
 public:
  // Backwards by default.
  explicit TDBRTask_Sorter(const Ref<IDBRTask_Loader>& loader);

  // Builds the loader's profiles (with no status in the filter) when it has none.
  // "Sorter was unable to retrieve CCR profiles from Loader." (Exception) when it still has
  // none; for CCRLevel_Task CException "Method should be reimplemented"; for any other level
  // Exception "Wrong CCRLevel". mode is not used.
  void Sort(const Ref<IScheduler>& scheduler, SortDirection mode, Ref<ITaskList>& order) override;

  CCRLevelFlag get_CCRScheduleLevel() override { return CCRScheduleLevel_; }
  void set_CCRScheduleLevel(CCRLevelFlag value) override { CCRScheduleLevel_ = value; }
  // Handed over by the component; the resource-level order does not read it.
  double get_CCRThreshold() override { return CCRThreshold_; }
  void set_CCRThreshold(double value) override { CCRThreshold_ = value; }
  // Always null: only a task-level order would fill it.
  Ref<ICCRValueList> get_CCRValues() override { return CCRValues_; }

 private:
  Ref<ITaskList> ResourceLevelOrder(const Ref<IScheduler>& scheduler);

  Ref<IDBRTask_Loader> DBRLoader_;
  CCRLevelFlag CCRScheduleLevel_ = CCRLevel_Resource;
  double CCRThreshold_ = 0.0;
  Ref<ICCRValueList> CCRValues_;
};

}  // namespace zelqo
