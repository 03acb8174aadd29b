/*
 * Builds the three lists of the model from the installed factory and listens to the calendar list,
 * so that a removed calendar is also taken off the resources that use it. The subscription moves
 * with set_Calendars, which the constructor and destructor use too.
 */
#include "projectmodel/TScheduleApplication.h"

#include "framework/componentmodel/NestedEventArgs.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

TScheduleApplication::TScheduleApplication() {
  Factory* factory = Factory::Instance();
  // The setter is used instead of the field because it also attaches the handler.
  set_Calendars(factory->CreateCalendarList());
  Projects_ = factory->CreateProjectList();
  Resources_ = factory->CreateResourceList();
}

// The list may outlive the application through other references, so the handler bound to this
// object must be detached.
TScheduleApplication::~TScheduleApplication() { set_Calendars(nullptr); }

void TScheduleApplication::set_Calendars(const Ref<ICalendarList>& value) {
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TScheduleApplication::CalendarsChanged>(this);
  if (Ref<INotifyCollectionChanged> old = Query<INotifyCollectionChanged>(Calendars_))
    old->get_CollectionChanged()->Remove(handler);
  // The old handler is removed before the field changes. Setting the same list again therefore
  // leaves one subscription, not two.
  Calendars_ = value;
  if (Ref<INotifyCollectionChanged> list = Query<INotifyCollectionChanged>(Calendars_))
    list->get_CollectionChanged()->Add(handler);
}

// Only removals count: a clearing is a Reset, and a change inside a calendar (its rules)
// arrives as a nested event.
void TScheduleApplication::CalendarsChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (!(e->Action() == NotifyCollectionChangedAction(NotifyCollectionChangedAction::Remove))) return;
  if (dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e)) return;
  // Resources_ is still null while the constructor installs the calendar list.
  if (!e->OldItems() || !Resources_) return;
  for (int32_t i = 0; i < e->OldItems()->Count(); ++i) {
    const CObject removed = e->OldItems()->get_Item(i);
    for (int32_t r = 0; r < Resources_->Count(); ++r) {
      Ref<IResource> resource = Resources_->get_Item_resource(r);
      if (!resource) continue;
      Ref<ICalendar> calendar = resource->get_Calendar();
      if (calendar && calendar->Equals(removed)) resource->set_Calendar(nullptr);
    }
  }
}

void TScheduleApplication::Clear() {
  BeginUpdate();
  try {
    // Only the calendar list can be null, since set_Calendars accepts null and the other two have
    // no setter.
    if (Calendars_) Calendars_->Clear();
    Projects_->Clear();
    Resources_->Clear();
  } catch (...) {
    // The count returns to its former value even when a list throws; lists emptied before that
    // stay empty.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace zelqo
