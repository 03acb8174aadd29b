/*
 * Clones of a calendar and of its rules start from the base class's copy, then receive the
 * extended values through an interface query.
 */
#include "remote/extenders/TExtendedCalendar.h"

namespace zelqo {

CObject TExtendedCalendar::Clone() {
  CObject copy = TCalendar::Clone();
  if (Ref<IExtendedCalendar> calendar = Query<IExtendedCalendar>(copy.ToInterface())) calendar->set_Imported(Imported_);
  return WithVersion(copy);
}

void TExtendedCalendarRule::set_Description(const CString& value) {
  // Setting the text already held raises nothing; otherwise the text is stored before the event.
  if (CString::Equals(Description_, value)) return;
  Description_ = value;
  OnPropertyChanged(CString(u"Description"));
}

CObject TExtendedCalendarRule::Clone() {
  CObject copy = TCalendarRule::Clone();
  if (Ref<IExtendedCalendarRule> rule = Query<IExtendedCalendarRule>(copy.ToInterface()))
    rule->set_Description(Description_);
  return copy;
}

}  // namespace zelqo
