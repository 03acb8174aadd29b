/*
 * Creates the schedule application, links it to the component and moves list handlers between
 * assignments. Construction is split in two so that a subclass can supply another application: the
 * tagged constructor leaves the field empty, and CreateApplication fills it through Adopt.
 */
#include "scheduler/components/TScheduleApplicationComponent.h"

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TScheduleApplication.h"
#include "scheduler/components/internal/Reregister.h"

namespace zelqo {

TScheduleApplicationComponent::TScheduleApplicationComponent(platform::TComponent* owner)
    : TScheduleApplicationComponent(owner, NoApplication()) {
  // Runs this class's version even when a subclass overrides it, as virtual calls in a constructor
  // do; such a subclass uses the tagged constructor.
  CreateApplication();
}

TScheduleApplicationComponent::TScheduleApplicationComponent(platform::TComponent* owner, NoApplication)
    : platform::TComponent(owner) {}

TScheduleApplicationComponent::~TScheduleApplicationComponent() {
  // The application may live on with other holders, so it must drop its link to this component
  // first.
  if (ScheduleApplication_) internal::Attach(ScheduleApplication_, nullptr);
}

void TScheduleApplicationComponent::CreateApplication() { Adopt(MakeRef<TScheduleApplication>()); }

void TScheduleApplicationComponent::Adopt(const Ref<IScheduleApplication>& application) {
  ScheduleApplication_ = application;
  internal::Attach(ScheduleApplication_, Reference_.get());
}

void TScheduleApplicationComponent::Clear() {
  if (ScheduleApplication_) ScheduleApplication_->Clear();
}

void TScheduleApplicationComponent::MoveHandler(NotifyCollectionChangedEventHandlerProc& stored,
                                                const NotifyCollectionChangedEventHandlerProc& value,
                                                const Ref<IBaseInterface>& list) {
  // A list that raises no changes still gets its handler stored, so the getter returns what was
  // assigned.
  if (Ref<INotifyCollectionChanged> events = Query<INotifyCollectionChanged>(list))
    internal::Reregister(stored, value, events->get_CollectionChanged());
  else
    stored = value;
}

void TScheduleApplicationComponent::set_CalendarListChanged(const NotifyCollectionChangedEventHandlerProc& value) {
  MoveHandler(CalendarListChanged_, value, ScheduleApplication_->get_Calendars());
}

void TScheduleApplicationComponent::set_ResourceListChanged(const NotifyCollectionChangedEventHandlerProc& value) {
  MoveHandler(ResourceListChanged_, value, ScheduleApplication_->get_Resources());
}

}  // namespace zelqo
