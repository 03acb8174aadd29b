// TS95TaskSorter: the sorter of the ISA-95 engine, the base order unchanged. The
// critical-chain sorter derives from it.
//
//   engine->Sort(MakeRef<TS95TaskSorter>(loader, ScheduleDirection(Direction_Forwards)), SortDirection(1));
#pragma once

#include "scheduler/core/TTaskSorter.h"

namespace zelqo {

class TS95TaskSorter : public TTaskSorter {
 public:
  using TTaskSorter::TTaskSorter;
};

}  // namespace zelqo
