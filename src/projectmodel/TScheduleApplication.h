// TScheduleApplication: the root of the in-memory model, holding the calendars, projects and
// resources that are scheduled together. When a calendar leaves the calendar list, every
// resource of the application that used it loses its calendar. Base of the ISA-95
// application.
//
//   Ref<TScheduleApplication> app = MakeRef<TScheduleApplication>();
//   app->get_Resources()->Add(CObject(resource));
//   app->get_Calendars()->Remove(CObject(calendar));   // resources using it get no calendar
//
// Lifetime: reference-counted; owns its three lists. A project whose Application is set and
// the application refer to each other until the project's Application is cleared.
// Thread rules: none.
#pragma once

#include <cstdint>

#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "projectmodel/ApplicationInterfaces.h"

namespace zelqo {

class TScheduleApplication : public Implements<TRemoteQueryControllerSupport, IScheduleApplication> {
 public:
  // The three lists come from the installed factory.
  TScheduleApplication();
  ~TScheduleApplication() override;

  Ref<ICalendarList> get_Calendars() override { return Calendars_; }
  // Moves the calendar handler from the old list to value (which may be null).
  virtual void set_Calendars(const Ref<ICalendarList>& value);
  Ref<IProjectList> get_Projects() override { return Projects_; }
  Ref<IResourceList> get_Resources() override { return Resources_; }
  // Empties calendars, projects and resources, in that order; the lists report a Reset, so
  // no resource loses its calendar through it.
  void Clear() override;

  void BeginUpdate() { ++UpdateCount_; }
  void EndUpdate() { --UpdateCount_; }

 private:
  void CalendarsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

  Ref<ICalendarList> Calendars_;
  Ref<IProjectList> Projects_;
  Ref<IResourceList> Resources_;
  int32_t UpdateCount_ = 0;
};

}  // namespace zelqo
