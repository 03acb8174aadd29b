// What still refers to a calendar in the master data, and the report the calendar editor
// shows instead of deleting a calendar that is in use.
//
//   CalendarReferences refs = FindCalendarReferences(id, calendars, projects, resources);
//   if (refs.IsEmpty()) remove(); else show(CalendarReferenceReport(calendar->ToString(), refs));
//
// Each list joins the names with "," and ends in "..." once it passes 199 characters.
#pragma once

#include "framework/collections/IList.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

struct CalendarReferences {
  CString Calendars;
  CString Projects;
  CString Resources;

  bool IsEmpty() const {
    return CString::IsNullOrEmpty(Calendars) && CString::IsNullOrEmpty(Projects) && CString::IsNullOrEmpty(Resources);
  }
};

// Children (calendars whose parent has the ID), projects (elements holding an IProject) and
// resources whose calendar has the ID.
CalendarReferences FindCalendarReferences(const CObject& calendarID, const Ref<ICalendarList>& calendars,
                                          const Ref<IList>& projects, const Ref<IResourceList>& resources);
CString CalendarReferenceReport(const CString& calendarText, const CalendarReferences& references);

}  // namespace zelqo
