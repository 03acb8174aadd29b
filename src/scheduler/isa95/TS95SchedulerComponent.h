// TS95SchedulerComponent: the ISA-95 engine on a data module. The project data module makes
// one for projects scheduled ISA-95 forwards or backwards (DefaultDirection); the load-factor
// profiler derives from it.
//
//   TS95SchedulerComponent engine(nullptr);
//   engine.set_Application(master.Application());
//   engine.set_DefaultDirection(ScheduleDirection(Direction_Backwards));
//   engine.Reschedule(project);
//
// Lifetime and thread rules: as TSchedulerComponent's.
#pragma once

#include "scheduler/components/TSchedulerComponent.h"

namespace zelqo {

class TS95SchedulerComponent : public TSchedulerComponent {
 public:
  explicit TS95SchedulerComponent(platform::TComponent* owner) : TSchedulerComponent(owner) {}

  // A TS95Scheduler.
  Ref<ITaskScheduler> CreateTaskScheduler(ScheduleDirection defaultDirection) override;
  // Loads with the ISA-95 loader, sorts, marks the critical path only in critical-path order
  // (SortDirection 1) and places with CreateTaskScheduler's scheduler.
  void Reschedule(const Ref<IProject>& project) override;
};

}  // namespace zelqo
