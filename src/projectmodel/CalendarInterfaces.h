// The calendar interfaces: calendar rules (the kind encoded in the year of the rule's start),
// calendars with an optional parent whose rules they inherit, and their lists.
//
// A rule query answers a new generic list of rules, owned by the caller.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

class ICalendarRule : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{FF8EECAE-58F9-41EE-8815-39768E35F2D7}");

  virtual int32_t get_Count() = 0;
  virtual void set_Count(int32_t value) = 0;
  virtual CDateTime get_Start() = 0;
  virtual void set_Start(const CDateTime& value) = 0;
  virtual CDateTime get_Stop() = 0;
  virtual void set_Stop(const CDateTime& value) = 0;
  virtual CDateTime get_RangeStart() = 0;
  virtual void set_RangeStart(const CDateTime& value) = 0;
  virtual CDateTime get_RangeEnd() = 0;
  virtual void set_RangeEnd(const CDateTime& value) = 0;
  virtual int32_t get_Occurrences() = 0;
  virtual void set_Occurrences(int32_t value) = 0;
  virtual CalendarRuleTypeFlag get_RuleType() = 0;
  virtual void set_RuleType(CalendarRuleTypeFlag value) = 0;
  virtual bool get_Working() = 0;
  virtual void set_Working(bool value) = 0;
  // The rule's description in the current culture.
  virtual CString get_Text() = 0;

 protected:
  ~ICalendarRule() = default;
};

class ICalendar : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{A29D0272-26B2-4A17-AB79-2CD59D4E3132}");

  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;
  virtual Ref<ICalendar> get_Parent() = 0;
  virtual void set_Parent(const Ref<ICalendar>& value) = 0;
  virtual Ref<ICalendarRuleList> get_Rules() = 0;
  virtual void set_Rules(const Ref<ICalendarRuleList>& value) = 0;
  // The rules of the filter's kinds touching start..stop; with deep the parents' rules come
  // first.
  virtual Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime& stop,
                                                  CalendarRuleType filter, bool deep) = 0;

 protected:
  ~ICalendar() = default;
};

class ICalendarList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{B2C3830D-823D-45BD-BCF9-A1F0032CD6D8}");

  virtual Ref<ICalendar> get_Item_calendar(int32_t index) = 0;
  virtual void set_Item_calendar(int32_t index, const Ref<ICalendar>& value) = 0;
  // The first calendar with that ID, null when none.
  virtual Ref<ICalendar> Lookup(const CObject& id) = 0;

 protected:
  ~ICalendarList() = default;
};

class ICalendarRuleList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{E0E995E4-9813-4FE5-8E5D-C6AEC33204D4}");

  virtual Ref<ICalendarRule> get_Item_rule(int32_t index) = 0;
  virtual void set_Item_rule(int32_t index, const Ref<ICalendarRule>& value) = 0;
  using IList::Add;
  using IList::IndexOf;
  // Sorted insert by Start; answers the complement of the position.
  virtual int32_t Add(const Ref<ICalendarRule>& rule) = 0;
  virtual int32_t IndexOf(const CDateTime& date) = 0;
  virtual Ref<ICalendarRule> Lookup(const CObject& id) = 0;
  virtual Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime& stop,
                                                  CalendarRuleType filter) = 0;

 protected:
  ~ICalendarRuleList() = default;
};

}  // namespace zelqo
