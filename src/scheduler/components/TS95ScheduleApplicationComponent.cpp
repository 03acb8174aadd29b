/*
 * Swaps in an ISA-95 application for the base component's and moves handlers on its two additional
 * lists with the base class's MoveHandler.
 */
#include "scheduler/components/TS95ScheduleApplicationComponent.h"

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/isa95/S95Application.h"

namespace zelqo {

// During base construction a virtual call would not reach this class's CreateApplication, so the
// base is built empty and the call is made here.
TS95ScheduleApplicationComponent::TS95ScheduleApplicationComponent(platform::TComponent* owner)
    : TScheduleApplicationComponent(owner, NoApplication()) {
  CreateApplication();
}

void TS95ScheduleApplicationComponent::CreateApplication() { Adopt(MakeRef<TS95Application>()); }

Ref<IS95Application> TS95ScheduleApplicationComponent::Application() const {
  // Queried from the base's field, so both Application methods lead to the same object.
  return Query<IS95Application>(ScheduleApplication_);
}

void TS95ScheduleApplicationComponent::set_ResourceClassListChanged(
    const NotifyCollectionChangedEventHandlerProc& value) {
  MoveHandler(ResourceClassListChanged_, value, Application()->get_ResourceClasses());
}

void TS95ScheduleApplicationComponent::set_UnitOfMeasureListChanged(
    const NotifyCollectionChangedEventHandlerProc& value) {
  MoveHandler(UnitOfMeasureListChanged_, value, Application()->get_UnitOfMeasures());
}

}  // namespace zelqo
