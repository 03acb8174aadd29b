// Test doubles for profile tests: an interval list that records what a profile copies out,
// a calendar whose rules per day come from a test's function, so the profile's expansion of
// a day is tested apart from the rule lookup, and a point of a class of its own.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "framework/collections/generic/CList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"

namespace zelqo::testing {

// Keeps its intervals in a public vector of its own, apart from the elements of the CArrayList
// base, so that a test can compare directly what a profile copied out.
class RecordingIntervalList : public Implements<CArrayList, ITimeIntervalList> {
 public:
  // A bad index throws std::out_of_range; a negative one does too, because the cast makes it a
  // huge unsigned number.
  TimeInterval get_Item_interval(int32_t index) override { return Intervals.at(static_cast<size_t>(index)); }
  void set_Item_interval(int32_t index, const TimeInterval& value) override {
    Intervals.at(static_cast<size_t>(index)) = value;
  }
  using CArrayList::Add;
  // Answers the new interval's index, 0 for the first. The using-declaration above keeps the base
  // overloads visible, which this one would otherwise hide; what they add does not reach
  // Intervals.
  int32_t Add(const TimeInterval& value) override {
    Intervals.push_back(value);
    return static_cast<int32_t>(Intervals.size()) - 1;
  }

  std::vector<TimeInterval> Intervals;
};

// A rule that holds just its type, start, stop and working flag. The other properties answer fixed
// values and their setters drop what they are given, so setting a range or an occurrence count
// here changes nothing.
class FakeRule : public Implements<TBaseInterfacedObject, ICalendarRule> {
 public:
  FakeRule(CalendarRuleTypeFlag kind, const CDateTime& start, const CDateTime& stop, bool working)
      : Kind_(kind), Start_(start), Stop_(stop), Working_(working) {}

  CObject get_ID() override { return CObject(); }
  void set_ID(const CObject&) override {}
  int32_t get_Count() override { return 1; }
  void set_Count(int32_t) override {}
  CDateTime get_Start() override { return Start_; }
  void set_Start(const CDateTime& value) override { Start_ = value; }
  CDateTime get_Stop() override { return Stop_; }
  void set_Stop(const CDateTime& value) override { Stop_ = value; }
  CDateTime get_RangeStart() override { return CDateTime(); }
  void set_RangeStart(const CDateTime&) override {}
  CDateTime get_RangeEnd() override { return CDateTime(); }
  void set_RangeEnd(const CDateTime&) override {}
  int32_t get_Occurrences() override { return 0; }
  void set_Occurrences(int32_t) override {}
  CalendarRuleTypeFlag get_RuleType() override { return Kind_; }
  void set_RuleType(CalendarRuleTypeFlag value) override { Kind_ = value; }
  bool get_Working() override { return Working_; }
  void set_Working(bool value) override { Working_ = value; }
  CString get_Text() override { return CString(); }

 private:
  CalendarRuleTypeFlag Kind_;
  CDateTime Start_, Stop_;
  bool Working_;
};

// Answers GetRules from the test's function and has neither a parent nor a rule list, so code
// under test gets rules from it through GetRules alone.
class FakeCalendar : public Implements<TBaseInterfacedObject, ICalendar> {
 public:
  using RulesOfDay = std::function<std::vector<Ref<ICalendarRule>>(const CDateTime& day)>;
  // The function must not be empty: GetRules calls it unchecked, and an empty std::function throws
  // std::bad_function_call.
  explicit FakeCalendar(RulesOfDay rules) : Rules_(std::move(rules)) {}

  CObject get_ID() override { return CObject(); }
  void set_ID(const CObject&) override {}
  CString get_Description() override { return CString(); }
  void set_Description(const CString&) override {}
  Ref<ICalendar> get_Parent() override { return nullptr; }
  void set_Parent(const Ref<ICalendar>&) override {}
  Ref<ICalendarRuleList> get_Rules() override { return nullptr; }
  void set_Rules(const Ref<ICalendarRuleList>&) override {}
  // Just start reaches the test's function; the end, the rule type and the flag are ignored, so
  // the function itself has to return the rules that fit the day. Each call builds a new list, in
  // the function's order.
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime&, CalendarRuleType, bool) override {
    // Counted before the function runs, so a call that throws is counted too.
    ++Calls;
    auto list = MakeRef<CList<Ref<ICalendarRule>>>();
    for (const Ref<ICalendarRule>& r : Rules_(start)) list->Add(r);
    return list;
  }

  // The number of GetRules calls so far. Nothing here resets it, so a test can compare it before
  // and after a step to see whether the calendar was asked again.
  int32_t Calls = 0;

 private:
  RulesOfDay Rules_;
};

// A calendar that raises collection changes when Raise is called.
class NotifyingCalendar : public Implements<FakeCalendar, INotifyCollectionChanged> {
 public:
  using Implements::Implements;
  // Hands out the same delegate every time, so a handler added to it is one that Raise invokes.
  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override { return Event_; }
  void Raise() {
    // The arguments live on the stack and are gone when Raise returns, so a handler must not keep
    // the pointer.
    NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction(NotifyCollectionChangedAction::Reset));
    Event_->Invoke(this, &args);
  }

 private:
  // Created with the calendar, so it can be subscribed to before the first Raise.
  Ref<NotifyCollectionChangedDelegate> Event_ = MakeRef<NotifyCollectionChangedDelegate>();
};

// A point that is no AvailabilityPoint.
class ForeignPoint : public Implements<TBaseInterfacedObject, IAvailabilityPoint> {
 public:
  ForeignPoint(const CDateTime& date, double units, AvailabilityPointFlags flags)
      : Date_(date), Units_(units), Flags_(flags) {}
  CDateTime get_DateTime() override { return Date_; }
  void set_DateTime(const CDateTime& value) override { Date_ = value; }
  AvailabilityPointFlags get_Flags() override { return Flags_; }
  void set_Flags(AvailabilityPointFlags value) override { Flags_ = value; }
  // The tag is not stored: it reads as null even after set_Tag.
  TObject* get_Tag() override { return nullptr; }
  void set_Tag(TObject*) override {}
  double get_Units() override { return Units_; }
  void set_Units(double value) override { Units_ = value; }

 private:
  CDateTime Date_;
  double Units_;
  AvailabilityPointFlags Flags_;
};

}  // namespace zelqo::testing
