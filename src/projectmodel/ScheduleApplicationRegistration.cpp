/*
 * Publishes TScheduleApplication to the reflection registry with TObject as its base, and
 * withdraws it again. Calendars is registered with a getter and a setter, Projects and Resources
 * with a getter only, so reflection cannot assign those two.
 */
#include "projectmodel/internal/ScheduleApplicationRegistration.h"

#include "framework/reflection/ClassRegistration.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TScheduleApplication.h"

namespace zelqo::internal {

void RegisterScheduleApplicationClass() {
  RegisterClass<TScheduleApplication, TObject>()
      .Property(u"Calendars", &TScheduleApplication::get_Calendars, &TScheduleApplication::set_Calendars)
      .Property(u"Projects", &TScheduleApplication::get_Projects)
      .Property(u"Resources", &TScheduleApplication::get_Resources);
}

void UnregisterScheduleApplicationClass() { UnregisterClass<TScheduleApplication>(); }

}  // namespace zelqo::internal
