// TExtendedCalendar and TExtendedCalendarRule: a calendar with the service's version, what the
// service last sent or stored of it and its import mark, and a rule with a description. Rules carry no version: they travel inside
// their calendar. A rule's new description raises PropertyChanged "Description" (null and
// empty differ); the import mark raises nothing.
//
// Lifetime and thread rules: those of TCalendar and TCalendarRule.
#pragma once

#include "projectmodel/Calendar.h"
#include "projectmodel/CalendarRule.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

class TExtendedCalendar
    : public Implements<WithServiceState<Versioned<TCalendar>, CalendarFields>, IExtendedCalendar> {
 public:
  explicit TExtendedCalendar(const CObject& id) : Implements(id) {}

  bool get_Imported() override { return Imported_; }
  void set_Imported(bool value) override { Imported_ = value; }

  // The calendar's copy with its import mark and version.
  CObject Clone() override;

 private:
  bool Imported_ = false;
};

class TExtendedCalendarRule : public Implements<TCalendarRule, IExtendedCalendarRule> {
 public:
  explicit TExtendedCalendarRule(const CObject& id) : Implements(id) {}

  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override;

  // The rule's copy with its description.
  CObject Clone() override;

 private:
  CString Description_;
};

}  // namespace zelqo
