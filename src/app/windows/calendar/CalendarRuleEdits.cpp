#include "app/windows/calendar/CalendarRuleEdits.h"

#include "framework/system/CInteger.h"

namespace zelqo {

void ReplaceCalendarRule(const Ref<ICalendarRuleList>& rules, const Ref<ICalendarRule>& oldRule,
                         const Ref<ICalendarRule>& newRule) {
  rules->Remove(CObject(oldRule));
  try {
    rules->Add(newRule);
  } catch (...) {
    rules->Add(oldRule);
    throw;
  }
}

CString WorkingTimeText(const CTimeSpan& time) {
  if (time.Ticks() >= CTimeSpan::TicksPerDay) return CString(u"24:00");
  const int32_t hours = time.Hours();
  const int32_t minutes = time.Minutes();
  return CString::Format(CString(minutes < 10 ? u"{0}:0{1}" : u"{0}:{1}"), CObject(CInteger(hours).ToString()),
                         CObject(CInteger(minutes).ToString()));
}

}  // namespace zelqo
