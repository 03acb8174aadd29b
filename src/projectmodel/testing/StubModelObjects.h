// Test helpers: a resource that keeps its calendar in a field, a calendar with a name only,
// a calendar that takes any parent unchecked, and an observable calendar list, for tests of
// the lists and the application that need no working time.
#pragma once

#include "framework/collections/generic/CList.h"
#include "framework/componentmodel/ObservableCollectionEx.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo::testing {

class StubResource : public Implements<TInterfaceWithID, IResource> {
 public:
  explicit StubResource(int64_t id, const char16_t* description = u"")
      : Implements(CObject(id)), Description_(description) {}

  bool get_AllowMultiTasking() override { return false; }
  void set_AllowMultiTasking(bool) override {}
  Ref<IAvailabilityProfile> get_AllocatedProfile() override { return nullptr; }
  Ref<ICalendar> get_Calendar() override { return Calendar_; }
  void set_Calendar(const Ref<ICalendar>& value) override { Calendar_ = value; }
  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override { Description_ = value; }
  Ref<IAvailabilityProfile> get_Profile() override { return nullptr; }
  void ResetAllocatedProfile() override {}

 private:
  CString Description_;
  Ref<ICalendar> Calendar_;
};

class NamedCalendar : public Implements<TInterfaceWithID, ICalendar> {
 public:
  explicit NamedCalendar(int64_t id) : Implements(CObject(id)) {}

  CString get_Description() override { return CString(); }
  void set_Description(const CString&) override {}
  Ref<ICalendar> get_Parent() override { return nullptr; }
  void set_Parent(const Ref<ICalendar>&) override {}
  Ref<ICalendarRuleList> get_Rules() override { return nullptr; }
  void set_Rules(const Ref<ICalendarRuleList>&) override {}
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime&, const CDateTime&, CalendarRuleType, bool) override {
    throw NotImplementedException();
  }
};

// Takes any parent, as a calendar from outside the model may: cycles of parents can be made.
// Its own rules only, deep or not.
class UncheckedCalendar : public Implements<TInterfaceWithID, ICalendar> {
 public:
  UncheckedCalendar(int64_t id, const char16_t* description) : Implements(CObject(id)), Description_(description) {}

  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override { Description_ = value; }
  Ref<ICalendar> get_Parent() override { return Parent_; }
  void set_Parent(const Ref<ICalendar>& value) override { Parent_ = value; }
  Ref<ICalendarRuleList> get_Rules() override { return Rules_; }
  void set_Rules(const Ref<ICalendarRuleList>& value) override { Rules_ = value; }
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime& stop, CalendarRuleType filter,
                                         bool) override {
    return Rules_->GetRules(start, stop, filter);
  }

 private:
  CString Description_;
  Ref<ICalendar> Parent_;
  Ref<ICalendarRuleList> Rules_ = Factory::Instance()->CreateCalendarRuleList();
};

class NamedCalendarList : public Implements<ObservableCollectionEx, ICalendarList> {
 public:
  Ref<ICalendar> get_Item_calendar(int32_t index) override { return Query<ICalendar>(get_Item(index).ToInterface()); }
  void set_Item_calendar(int32_t index, const Ref<ICalendar>& value) override { set_Item(index, CObject(value)); }
  Ref<ICalendar> Lookup(const CObject&) override { return nullptr; }
};

}  // namespace zelqo::testing
