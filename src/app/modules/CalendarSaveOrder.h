// The order in which a save queues changed calendars: a calendar whose new parent (negative
// ID, not yet stored by the service) comes later in the list goes to the end, so that the
// service stores the parent before the calendars below it. Everything else keeps its order
// relative to the others.
//
//   [child of -3, new child of 5, -3]  ->  [new child of 5, -3, child of -3]
#pragma once

#include <vector>

#include "projectmodel/CalendarInterfaces.h"

namespace zelqo {

std::vector<Ref<ICalendar>> ParentFirstOrder(const std::vector<Ref<ICalendar>>& calendars);

}  // namespace zelqo
