// The calendar editor's replacement of an edited rule, and the text of a day's working time
// in its month grid.
//
//   ReplaceCalendarRule(calendar->get_Rules(), old, edited);  // old stays if edited is refused
//   WorkingTimeText(CTimeSpan::Create(7, 5, 0));             // "7:05"
#pragma once

#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/CalendarInterfaces.h"

namespace zelqo {

// Removes oldRule and adds newRule. When the list refuses newRule (a rule with its start
// exists), oldRule is put back and the list's error goes on.
void ReplaceCalendarRule(const Ref<ICalendarRuleList>& rules, const Ref<ICalendarRule>& oldRule,
                         const Ref<ICalendarRule>& newRule);

// "24:00" for a whole day, else hours without a leading zero and two-digit minutes ("7:05").
CString WorkingTimeText(const CTimeSpan& time);

}  // namespace zelqo
