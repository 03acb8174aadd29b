// The two orders in which a task scheduler takes the loaded tasks. Both compare values
// holding tasks by the tasks' informations in the engine's schedule data.
//
// The standard order: tasks that may not move first, then tasks fixed by DNL, MSO or MFO;
// within a project the higher priority, then the row; across projects released tasks by
// their start, then the higher priority and the further status.
//
// The critical-path order: the higher priority first, then tasks fixed in the run's
// direction (by constraint ordinal), then the longer critical path, then the row; tasks at
// the same row answer 1 both ways.
//
// Neither is a strict weak order (the critical-path order answers 1 for a task against
// itself, and the standard order can run in a circle across projects): sort with the
// framework's sort, which needs only that a comparer answers the same pair alike.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparer.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"

namespace zelqo {

class TStandardScheduleOrderSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  TStandardScheduleOrderSorter(const Ref<IScheduler>& scheduler, ScheduleDirection direction)
      : Scheduler_(scheduler), Direction_(direction) {}

  int32_t Compare(const CObject& x, const CObject& y) override;

 protected:
  Ref<IScheduler> Scheduler_;
  ScheduleDirection Direction_;
};

class TCriticalPathScheduleOrderSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  TCriticalPathScheduleOrderSorter(const Ref<IScheduler>& scheduler, ScheduleDirection direction)
      : Scheduler_(scheduler), Direction_(direction) {}

  int32_t Compare(const CObject& x, const CObject& y) override;

  // Not ignored, and DNL or MSO forwards, DNL, MFO or FAB backwards; never without a
  // direction. The task scheduler's fixed-point rule.
  static bool IsFixed(const Ref<ITaskScheduleInformation>& information, ScheduleDirection direction);

 protected:
  Ref<IScheduler> Scheduler_;
  ScheduleDirection Direction_;
};

}  // namespace zelqo
