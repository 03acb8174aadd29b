// TCalendarRuleList: the rules of a calendar, ascending by Start with no two alike, so the
// rules of one kind and one weekday, day or month lie together and are found by binary
// search.
//
//   Ref<ICalendarRuleList> rules = Factory::Instance()->CreateCalendarRuleList();
//   rules->Add(rule);                                           // sorted insert
//   auto today = rules->GetRules(day, day.AddDays(1), CalendarRuleTypeFlags::FromBits(127));
//
// Only Add keeps the order: a Start written in place, set_Item and Insert do not re-sort.
// Changes of the list and of its rules are raised as collection changes.
//
// Lifetime: reference-counted; holds its rules. Thread rules: none.
#pragma once

#include <vector>

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/IAddingNew.h"

namespace zelqo {

class TCalendarRuleList : public Implements<ObservableCollectionEx, ICalendarRuleList, IAddingNew> {
 public:
  TCalendarRuleList();

  Ref<ICalendarRule> get_Item_rule(int32_t index) override;
  // Stores the rule at index as it is, without re-sorting.
  void set_Item_rule(int32_t index, const Ref<ICalendarRule>& value) override;
  // ArgumentNullException "Rule" for none, ArgumentException "Argument_AddingDuplicate__" for
  // a Start already there; answers the complement of the insertion position.
  int32_t Add(const Ref<ICalendarRule>& rule) override;
  int32_t Add(const CObject& value) override;
  // The position of a rule with the value's Start, or -1; ArgumentNullException "Value".
  int32_t IndexOf(const CObject& value) override;
  // Not supported: NotImplementedException.
  int32_t IndexOf(const CDateTime& date) override;
  // The first rule with that ID (two null IDs are equal), null when none.
  Ref<ICalendarRule> Lookup(const CObject& id) override;
  // The rules of the filter's kinds that apply on the day beginning at start: the kinds in
  // the order working hours, weekday, day of month, weekday of month, day of year, weekday
  // of year, fixed periods; within a kind in list order.
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime& start, const CDateTime& stop,
                                         CalendarRuleType filter) override;

  // A new blank rule from the factory, not added.
  CObject AddingNew() override;
  // A new list from the factory with a clone of every rule.
  CObject Clone() override;

  // What GetRules searches, for walks over many days that search each encoded day once:
  // the first position whose rule starts at or after date, and the rules in list order,
  // uncounted (the list holds them; rebuilt after every change of the list).
  int32_t Search(const CDateTime& date);
  const std::vector<ICalendarRule*>& RawRules();

 private:
  // Appends the rules whose Start lies on the encoded day of key and that pass the test.
  template <class Test>
  void AppendDay(const CDateTime& key, const Ref<List<Ref<ICalendarRule>>>& result, Test test);

  std::vector<ICalendarRule*> Raw_;
  int32_t RawVersion_ = -1;

  Ref<IComparer> RuleComparer_;
  Ref<IComparer> RuleComparerByDate_;
};

}  // namespace zelqo
