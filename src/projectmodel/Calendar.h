// TCalendar: a named, identified list of calendar rules with an optional parent calendar
// whose rules it inherits; TCalendarList: the calendars of a space.
//
//   Ref<ICalendar> shifts = Factory::Instance()->CreateCalendar(CObject(int64_t{-1}));
//   shifts->set_Parent(standard);
//   shifts->get_Rules()->Add(rule);
//   auto rules = shifts->GetRules(day, day.AddDays(1), all, true);   // the root's rules first
//
// A change of the rule list or of one of its rules shows as a nested property change
// "Rules" of the calendar. A parent that would close a cycle of parents is refused; a cycle
// made by another implementation of ICalendar ends the walk of the parents at the first
// calendar met again.
//
// Lifetime: reference-counted; a calendar holds its rules and its parent. Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/ObservableCollectionEx.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TCalendar : public Implements<TInterfaceWithID, ICalendar, ICloneable> {
 public:
  // With a new rule list from the factory.
  explicit TCalendar(const CObject& id);
  ~TCalendar() override;

  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override;
  Ref<ICalendar> get_Parent() override { return Parent_; }
  // ArgumentException when value is this calendar or based on it.
  void set_Parent(const Ref<ICalendar>& value) override;
  Ref<ICalendarRuleList> get_Rules() override { return Rules_; }
  // Moves the change subscription to the new list; raises no change itself.
  void set_Rules(const Ref<ICalendarRuleList>& value) override;
  // With deep, the parent chain's rules (root first), then the own ones.
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime& stop, CalendarRuleType filter,
                                         bool deep) override;

  // A calendar from the factory with the same ID, description and parent (the same object)
  // and a clone of the rules.
  CObject Clone() override;
  CString ToString() override { return Description_; }

 private:
  void RulesChanged(TObject* sender, NotifyCollectionChangedEventArgs* args);
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TCalendar::RulesChanged>(this);
  }
  void Subscribe(bool add);

  CString Description_;
  Ref<ICalendar> Parent_;
  Ref<ICalendarRuleList> Rules_;
};

class TCalendarList : public Implements<ObservableCollectionEx, ICalendarList> {
 public:
  Ref<ICalendar> get_Item_calendar(int32_t index) override;
  void set_Item_calendar(int32_t index, const Ref<ICalendar>& value) override;
  // The first calendar whose ID equals id, null when none.
  Ref<ICalendar> Lookup(const CObject& id) override;
  // Children of the removed calendar become root calendars first.
  void RemoveAt(int32_t index) override;
  // Clones of the calendars; parents point into the new list by ID (null when not in it).
  CObject Clone() override;
};

// The calendar a CObject holds; InvalidCastException for anything else.
Ref<ICalendar> CalendarOf(const CObject& value);

}  // namespace zelqo
