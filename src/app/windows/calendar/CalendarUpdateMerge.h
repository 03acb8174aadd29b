// The replay of the change events recorded on a copy of the calendars into another calendar
// list (the master list), in recording order: calendars added, changed (description and
// parent) and removed, and rules added, changed and removed inside a calendar.
//
//   MergeCalendarEvents(editor.get_Updates(), master, &TdmMaster::NextObjectID);
//
// A rule added to the copy gets a new ID from nextID in the target, and the copy's rule takes
// that ID, so that later events about it find the same rule. Calendars keep their IDs.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/collections/IList.h"
#include "projectmodel/CalendarInterfaces.h"

namespace zelqo {

// updates holds NotifyCollectionChangedEventArgs objects (nested ones for rule changes).
void MergeCalendarEvents(const Ref<IList>& updates, const Ref<ICalendarList>& target,
                         const std::function<int64_t()>& nextID);

}  // namespace zelqo
