// TS95ScheduleApplicationComponent: the application component of the ISA-95 engines. It
// holds an ISA-95 application (resource classes and units of measure besides the calendars,
// projects and resources) and lets a form watch its class and unit lists too.
//
// Lifetime and thread rules: those of TScheduleApplicationComponent.
#pragma once

#include "projectmodel/S95Interfaces.h"
#include "scheduler/components/TScheduleApplicationComponent.h"

namespace zelqo {

class TS95ScheduleApplicationComponent : public TScheduleApplicationComponent {
 public:
  // With a TS95Application.
  explicit TS95ScheduleApplicationComponent(platform::TComponent* owner);

  Ref<IS95Application> Application() const;
  NotifyCollectionChangedEventHandlerProc get_ResourceClassListChanged() const { return ResourceClassListChanged_; }
  // The handler moves to the application's resource-class list.
  void set_ResourceClassListChanged(const NotifyCollectionChangedEventHandlerProc& value);
  NotifyCollectionChangedEventHandlerProc get_UnitOfMeasureListChanged() const { return UnitOfMeasureListChanged_; }
  void set_UnitOfMeasureListChanged(const NotifyCollectionChangedEventHandlerProc& value);

 protected:
  // A TS95Application, directly (not through the factory).
  void CreateApplication() override;

 private:
  NotifyCollectionChangedEventHandlerProc ResourceClassListChanged_;
  NotifyCollectionChangedEventHandlerProc UnitOfMeasureListChanged_;
};

}  // namespace zelqo
