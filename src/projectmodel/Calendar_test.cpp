/*
 * Exercises calendars from the sorted rule list up to the working hours a profile computes from
 * them. Most tests build rules from encoded dates with NewRule, put them into calendars with
 * NewCalendar, and then ask which rules apply on real days of 2026 or 2010. Later tests cover
 * chains of parent calendars, including refused and forced cycles, change events that travel from
 * a rule to its calendar, and removal and cloning in calendar lists. Rules are recognised by their
 * Start, which is unique within one list.
 */
#include "projectmodel/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collections/generic/CList.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/CalendarRuleList.h"
#include "projectmodel/Factory.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/ProfileTestFakes.h"
#include "projectmodel/testing/StubModelObjects.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::RecordingIntervalList;
using testing::UncheckedCalendar;

// 127 sets the low seven bits, as many as the kinds GetRules tests for.
const CalendarRuleType AllKinds(CalendarRuleTypeFlags::FromBits(127));

CDateTime Date(int32_t y, int32_t m, int32_t d, int32_t h = 0, int32_t min = 0) {
  return CDateTime::Create(y, m, d) + CTimeSpan(int64_t{h} * CTimeSpan::TicksPerHour + int64_t{min} * CTimeSpan::TicksPerMinute);
}

// Takes the kind from the year of start, so a test picks it by the date alone: 1903 makes a
// weekday rule, 2010 a fixed period. Count and Occurrences keep their defaults, which means every
// cycle without a limit.
Ref<ICalendarRule> NewRule(const CDateTime& start, const CDateTime& stop, bool working = false) {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject());
  rule->set_Start(start);
  rule->set_Stop(stop);
  rule->set_RuleType(TCalendarRule::DecodeRuleType(start));
  rule->set_Working(working);
  return rule;
}

// The rules may come in any order, since Add sorts them. Two with the same Start would raise.
Ref<ICalendar> NewCalendar(int64_t id, std::initializer_list<Ref<ICalendarRule>> rules) {
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(id));
  for (const Ref<ICalendarRule>& r : rules) calendar->get_Rules()->Add(r);
  return calendar;
}

// The rules found for day, as their Starts.
std::vector<int64_t> StartsOn(const Ref<ICalendar>& calendar, const CDateTime& day, bool deep = true) {
  // The stop is the next midnight, so fixed periods that begin later on the same day are found as
  // well.
  Ref<List<Ref<ICalendarRule>>> rules = calendar->GetRules(day, day.AddDays(1), AllKinds, deep);
  std::vector<int64_t> starts;
  for (int32_t i = 0; i < rules->Count(); ++i) starts.push_back(rules->get_Item(i)->get_Start().Ticks());
  return starts;
}

// Compares Starts and not objects, so it can also be asked about a rule that is not in the
// calendar yet.
bool AppliesOn(const Ref<ICalendar>& calendar, const Ref<ICalendarRule>& rule, const CDateTime& day) {
  for (int64_t start : StartsOn(calendar, day))
    if (start == rule->get_Start().Ticks()) return true;
  return false;
}

// Rule lists.

TEST(CalendarRuleList, AddKeepsTheOrderAndRejectsDuplicates) {
  // Add answers the complement of the position used. The first two rules both go in at 0, which
  // gives ~0 = -1, and the third lands between them at 1, which gives ~1 = -2.
  Ref<ICalendarRuleList> rules = Factory::Instance()->CreateCalendarRuleList();
  EXPECT_EQ(rules->Add(NewRule(Date(1910, 1, 5), Date(1910, 1, 5))), ~0);
  EXPECT_EQ(rules->Add(NewRule(Date(1902, 1, 1, 8), Date(1902, 1, 1, 17))), ~0);
  EXPECT_EQ(rules->Add(NewRule(Date(1903, 1, 2), Date(1903, 1, 2))), ~1);
  ASSERT_EQ(rules->Count(), 3);
  EXPECT_EQ(rules->get_Item_rule(0)->get_Start(), Date(1902, 1, 1, 8));
  EXPECT_EQ(rules->get_Item_rule(2)->get_Start(), Date(1910, 1, 5));
  // The Stop differs, yet the equal Start is enough to make it a duplicate.
  ExpectThrow<ArgumentException>([&] { rules->Add(NewRule(Date(1903, 1, 2), Date(1903, 1, 2, 12))); },
                                 u"Argument_AddingDuplicate__");
  ExpectThrow<ArgumentNullException>([&] { rules->Add(Ref<ICalendarRule>()); }, u"Rule");
  // Neither failed call has left anything behind in the list.
  EXPECT_EQ(rules->Count(), 3);
  // A fresh object with the same Start is found, since the search compares Starts and not
  // identities.
  EXPECT_EQ(rules->IndexOf(CObject(NewRule(Date(1903, 1, 2), Date(1903, 1, 2)))), 1);
  EXPECT_EQ(rules->IndexOf(CObject(NewRule(Date(1903, 1, 3), Date(1903, 1, 3)))), -1);
  ExpectThrow<ArgumentNullException>([&] { rules->IndexOf(CObject()); }, u"Value");
  EXPECT_THROW(rules->IndexOf(Date(1903, 1, 2)), NotImplementedException);
}

TEST(CalendarRuleList, LookupAddingNewAndClone) {
  Ref<ICalendarRuleList> rules = Factory::Instance()->CreateCalendarRuleList();
  Ref<ICalendarRule> a = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  a->set_ID(CObject(int64_t{7}));
  rules->Add(a);
  rules->Add(NewRule(Date(1903, 1, 3), Date(1903, 1, 3)));
  EXPECT_EQ(rules->Lookup(CObject(int64_t{7})).get(), a.get());
  EXPECT_EQ(rules->Lookup(CObject(int64_t{8})).get(), nullptr);
  // A null ID is a value like any other here and matches the second rule, which has none.
  EXPECT_NE(rules->Lookup(CObject()).get(), nullptr);
  Ref<IAddingNew> adding = Query<IAddingNew>(rules);
  ASSERT_TRUE(adding);
  EXPECT_TRUE(RuleOf(adding->AddingNew())->get_ID().IsNull());
  // AddingNew hands out a rule without putting it into the list.
  EXPECT_EQ(rules->Count(), 2);
  Ref<ICalendarRuleList> copy = Query<ICalendarRuleList>(Query<ICloneable>(rules)->Clone().ToInterface());
  ASSERT_EQ(copy->Count(), 2);
  // The clone is a separate rule but carries the same ID, so an ID lookup works in the copy too.
  EXPECT_NE(copy->get_Item_rule(0).get(), a.get());
  EXPECT_EQ(copy->get_Item_rule(0)->get_ID(), CObject(int64_t{7}));
}

// Rule lookup per day.

TEST(CalendarGetRules, WeekdayRulesForEveryMatchingDay) {
  // 6 January 1903 is the code for Friday, since Sunday is 1. It matches 6, 13 and 20 March 2026.
  Ref<ICalendarRule> friday = NewRule(Date(1903, 1, 6, 13), Date(1903, 1, 6, 17));
  Ref<ICalendarRule> sunday = NewRule(Date(1903, 1, 1), Date(1903, 1, 1));
  Ref<ICalendarRule> sundayNoon = NewRule(Date(1903, 1, 1, 12), Date(1903, 1, 1, 14));
  // The noon rule is passed before the midnight one, yet the result below has them in order of
  // Start.
  Ref<ICalendar> calendar = NewCalendar(1, {friday, sundayNoon, sunday});
  for (int32_t week = 0; week < 3; ++week) EXPECT_TRUE(AppliesOn(calendar, friday, Date(2026, 3, 6).AddDays(7 * week)));
  EXPECT_FALSE(AppliesOn(calendar, friday, Date(2026, 3, 5)));
  EXPECT_EQ(StartsOn(calendar, Date(2026, 3, 8)),
            (std::vector<int64_t>{Date(1903, 1, 1).Ticks(), Date(1903, 1, 1, 12).Ticks()}));
}

// Lookups run on a cached pointer array, so each change of the list must show in the next lookup.
// The first query fills the cache before anything is changed.
TEST(CalendarGetRules, SeesRulesAddedAndRemovedSinceTheLastLookup) {
  Ref<ICalendarRule> monday = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  Ref<ICalendar> calendar = NewCalendar(1, {NewRule(Date(1903, 1, 3), Date(1903, 1, 3))});
  EXPECT_FALSE(AppliesOn(calendar, monday, Date(2026, 3, 2)));
  calendar->get_Rules()->Add(monday);
  EXPECT_TRUE(AppliesOn(calendar, monday, Date(2026, 3, 2)));
  // Monday sorts to index 0, so index 1 is the Tuesday rule from the start. 3 March 2026 is a
  // Tuesday and now finds nothing.
  calendar->get_Rules()->RemoveAt(1);
  EXPECT_EQ(StartsOn(calendar, Date(2026, 3, 3)), std::vector<int64_t>{});
  EXPECT_TRUE(AppliesOn(calendar, monday, Date(2026, 3, 2)));
  calendar->get_Rules()->Clear();
  // An empty list is searched without error and gives no rules.
  EXPECT_FALSE(AppliesOn(calendar, monday, Date(2026, 3, 2)));
}

// The last Friday is coded as occurrence 5, so a month with four Fridays and one with five take
// different paths through GetRules.
TEST(CalendarGetRules, LastWeekdayOfTheMonth) {
  Ref<ICalendarRule> lastFriday = NewRule(TCalendarRule::EncodeRecurringDayPerMonth(6, 5),
                                          TCalendarRule::EncodeRecurringDayPerMonth(6, 5));
  Ref<ICalendarRule> thirdFriday = NewRule(TCalendarRule::EncodeRecurringDayPerMonth(6, 3),
                                           TCalendarRule::EncodeRecurringDayPerMonth(6, 3));
  Ref<ICalendar> calendar = NewCalendar(1, {lastFriday, thirdFriday});
  // February 2026: Fridays 6, 13, 20, 27; the 4th is the last.
  EXPECT_TRUE(AppliesOn(calendar, lastFriday, Date(2026, 2, 27)));
  // (20 - 1) / 7 + 1 is 3, and 8 days remain in the month, so this Friday is the third and not the
  // last.
  EXPECT_TRUE(AppliesOn(calendar, thirdFriday, Date(2026, 2, 20)));
  EXPECT_FALSE(AppliesOn(calendar, lastFriday, Date(2026, 2, 20)));
  // January 2026: Fridays 2 … 30; the 4th (23rd) is not the last, the 5th is.
  EXPECT_FALSE(AppliesOn(calendar, lastFriday, Date(2026, 1, 23)));
  // (30 - 1) / 7 + 1 is 5, which meets the code directly without the extra lookup for a last
  // fourth week.
  EXPECT_TRUE(AppliesOn(calendar, lastFriday, Date(2026, 1, 30)));
}

TEST(CalendarGetRules, YearlyKinds) {
  Ref<ICalendarRule> christmas = NewRule(Date(1920, 12, 25), Date(1920, 12, 25));
  // Last Monday of May.
  Ref<ICalendarRule> memorial = NewRule(TCalendarRule::EncodeRecurringDayPerYear(2, 5, 5),
                                        TCalendarRule::EncodeRecurringDayPerYear(2, 5, 5));
  Ref<ICalendar> calendar = NewCalendar(1, {christmas, memorial});
  // Month and day both have to match, which is why the 25th of November fails.
  EXPECT_TRUE(AppliesOn(calendar, christmas, Date(2026, 12, 25)));
  EXPECT_FALSE(AppliesOn(calendar, christmas, Date(2026, 11, 25)));
  // 25 May is the fourth Monday and has 6 days after it, so it counts as the last and is also
  // looked up under 1934.
  EXPECT_TRUE(AppliesOn(calendar, memorial, Date(2026, 5, 25)));
  EXPECT_FALSE(AppliesOn(calendar, memorial, Date(2026, 5, 18)));
  // 29 June is the fifth Monday of its month, but the month is part of the key.
  EXPECT_FALSE(AppliesOn(calendar, memorial, Date(2026, 6, 29)));
}

TEST(CalendarGetRules, CyclesCountFromRangeStart) {
  Ref<ICalendarRule> fortnightly = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  fortnightly->set_Count(2);
  fortnightly->set_RangeStart(Date(2026, 3, 2));
  Ref<ICalendar> calendar = NewCalendar(1, {fortnightly});
  // A day before RangeStart is ruled out before any cycle is counted.
  EXPECT_FALSE(AppliesOn(calendar, fortnightly, Date(2026, 2, 23)));
  EXPECT_TRUE(AppliesOn(calendar, fortnightly, Date(2026, 3, 2)));
  // One week after RangeStart gives n = 1, and 1 % 2 is not 0. The week after gives 2 and applies
  // again.
  EXPECT_FALSE(AppliesOn(calendar, fortnightly, Date(2026, 3, 9)));
  EXPECT_TRUE(AppliesOn(calendar, fortnightly, Date(2026, 3, 16)));

  Ref<ICalendarRule> threeTimes = NewRule(Date(1910, 1, 1), Date(1910, 1, 1));
  threeTimes->set_Occurrences(3);
  threeTimes->set_RangeStart(Date(2026, 1, 1));
  Ref<ICalendar> monthly = NewCalendar(2, {threeTimes});
  EXPECT_TRUE(AppliesOn(monthly, threeTimes, Date(2026, 1, 1)));
  EXPECT_TRUE(AppliesOn(monthly, threeTimes, Date(2026, 3, 1)));
  // January, February and March are n = 0, 1 and 2. April is 3, which reaches the limit.
  EXPECT_FALSE(AppliesOn(monthly, threeTimes, Date(2026, 4, 1)));
  // Without RangeStart the cycles count from 0001-01-01, so the occurrences are long spent.
  threeTimes->set_RangeStart(CDateTime());
  // January 2026 is 2025 * 12 = 24300 months after the start of the calendar, far beyond three.
  EXPECT_FALSE(AppliesOn(monthly, threeTimes, Date(2026, 1, 1)));
}

// The day is tested as its midnight. A RangeStart at 9:00 is later than midnight of 2 March, so
// that day drops out, while a RangeEnd at midnight of 16 March still includes the 16th.
TEST(CalendarGetRules, RangeBoundsCompareWithMidnight) {
  Ref<ICalendarRule> rule = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  rule->set_RangeStart(Date(2026, 3, 2, 9));
  rule->set_RangeEnd(Date(2026, 3, 16));
  Ref<ICalendar> calendar = NewCalendar(1, {rule});
  EXPECT_FALSE(AppliesOn(calendar, rule, Date(2026, 3, 2)));
  EXPECT_TRUE(AppliesOn(calendar, rule, Date(2026, 3, 9)));
  EXPECT_TRUE(AppliesOn(calendar, rule, Date(2026, 3, 16)));
  EXPECT_FALSE(AppliesOn(calendar, rule, Date(2026, 3, 23)));
}

TEST(CalendarGetRules, ACountOfZeroWithOccurrencesDoesNotDivideByZero) {
  Ref<ICalendarRule> rule = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  rule->set_Count(0);
  rule->set_Occurrences(2);
  rule->set_RangeStart(Date(2026, 3, 2));
  Ref<ICalendar> calendar = NewCalendar(1, {rule});
  // The count is raised to 1, so 9 March is n = 1 and within the two occurrences; 16 March is n =
  // 2 and past them.
  EXPECT_TRUE(AppliesOn(calendar, rule, Date(2026, 3, 9)));
  EXPECT_FALSE(AppliesOn(calendar, rule, Date(2026, 3, 16)));
}

// Fixed periods match by overlap with the day, not by an encoded key. The cases take the first, a
// middle and the last day of a span, and one span of two hours inside a single day.
TEST(CalendarGetRules, FixedPeriods) {
  Ref<ICalendarRule> christmas = NewRule(Date(2010, 12, 24), Date(2010, 12, 27));
  Ref<ICalendarRule> boxing = NewRule(Date(2010, 12, 25, 10), Date(2010, 12, 25, 12));
  // A Start in December 1934 falls into the years used for yearly weekday rules. Its day of 30
  // matches no weekday number, so that lookup does not find it either.
  Ref<ICalendarRule> ancient = NewRule(Date(1934, 12, 30), Date(2030, 1, 1));
  Ref<ICalendar> calendar = NewCalendar(1, {christmas, boxing, ancient});
  EXPECT_TRUE(AppliesOn(calendar, christmas, Date(2010, 12, 24)));
  EXPECT_TRUE(AppliesOn(calendar, christmas, Date(2010, 12, 25)));
  EXPECT_TRUE(AppliesOn(calendar, christmas, Date(2010, 12, 26)));
  // Stop is midnight of the 27th and exclusive, so the 26th is the last day covered.
  EXPECT_FALSE(AppliesOn(calendar, christmas, Date(2010, 12, 27)));
  EXPECT_FALSE(AppliesOn(calendar, boxing, Date(2010, 12, 24)));
  EXPECT_TRUE(AppliesOn(calendar, boxing, Date(2010, 12, 25)));
  // Rules that start before the first fixed-period year are never found.
  EXPECT_FALSE(AppliesOn(calendar, ancient, Date(2010, 12, 25)));
}

// The expected order cannot come from sorting by Start: the child's rule of 1902 follows the
// parent's of 1903. It comes from walking the chain from the root down, so that a calendar's own
// rules stand after those it is based on.
TEST(CalendarGetRules, DeepListsTheRootsRulesFirst) {
  Ref<ICalendarRule> rootRule = NewRule(Date(1902, 1, 1, 8), Date(1902, 1, 1, 17));
  Ref<ICalendarRule> parentRule = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  Ref<ICalendarRule> ownRule = NewRule(Date(1902, 1, 1, 9), Date(1902, 1, 1, 12));
  Ref<ICalendar> root = NewCalendar(1, {rootRule});
  Ref<ICalendar> parent = NewCalendar(2, {parentRule});
  Ref<ICalendar> child = NewCalendar(3, {ownRule});
  parent->set_Parent(root);
  child->set_Parent(parent);
  const CDateTime monday = Date(2026, 3, 2);
  EXPECT_EQ(StartsOn(child, monday), (std::vector<int64_t>{rootRule->get_Start().Ticks(), parentRule->get_Start().Ticks(),
                                                           ownRule->get_Start().Ticks()}));
  // Without deep, neither parent contributes anything.
  EXPECT_EQ(StartsOn(child, monday, false), (std::vector<int64_t>{ownRule->get_Start().Ticks()}));
}

TEST(CalendarGetRules, ACycleOfParentsEndsAtTheFirstCalendarMetAgain) {
  Ref<ICalendarRule> loopRule = NewRule(Date(1902, 1, 1, 8), Date(1902, 1, 1, 17));
  Ref<ICalendarRule> ownRule = NewRule(Date(1902, 1, 1, 9), Date(1902, 1, 1, 12));
  Ref<ICalendar> loop = MakeRef<UncheckedCalendar>(2, u"Loop");
  loop->get_Rules()->Add(loopRule);
  Ref<ICalendar> child = NewCalendar(1, {ownRule});
  child->set_Parent(loop);
  loop->set_Parent(child);
  // The walk from child reaches loop and then child again, where it ends. Each calendar's rules
  // are listed once, with loop's first as the outer one.
  EXPECT_EQ(StartsOn(child, Date(2026, 3, 2)), (std::vector<int64_t>{loopRule->get_Start().Ticks(), ownRule->get_Start().Ticks()}));

  // An engine reads the rules through a profile: the hours of the same calendars without
  // the cycle.
  Ref<ICalendar> plain = NewCalendar(3, {NewRule(ownRule->get_Start(), ownRule->get_Stop())});
  plain->set_Parent(NewCalendar(4, {NewRule(loopRule->get_Start(), loopRule->get_Stop())}));
  // Covers two whole days, Monday and Tuesday, through a fresh profile for each calendar.
  auto hours = [](const Ref<ICalendar>& calendar) {
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
    profile->set_Calendar(calendar);
    return profile->CalcWorkingHours(Date(2026, 3, 2), Date(2026, 3, 4)).Ticks();
  };
  EXPECT_EQ(hours(child), hours(plain));
  // Opens the ring again, since two calendars that hold each other would not be released by
  // reference counting.
  loop->set_Parent(nullptr);
}

// Both the longer way round, over a child, and a calendar as its own parent are refused. The
// message names the calendars by their descriptions.
TEST(Calendar, AParentThatClosesACycleIsRefused) {
  Ref<ICalendar> root = NewCalendar(1, {});
  Ref<ICalendar> child = NewCalendar(2, {});
  root->set_Description(CString(u"Standard"));
  child->set_Description(CString(u"Night shift"));
  child->set_Parent(root);
  ExpectThrow<ArgumentException>([&] { root->set_Parent(child); },
                                 u"Calendar 'Standard' cannot be based on calendar 'Night shift': that would make a cycle of base calendars.");
  ExpectThrow<ArgumentException>([&] { root->set_Parent(root); },
                                 u"Calendar 'Standard' cannot be based on calendar 'Standard': that would make a cycle of base calendars.");
  // The check comes before the write, so a refused parent leaves the old value in place.
  EXPECT_EQ(root->get_Parent().get(), nullptr);
}

// Calendars and calendar lists.

TEST(Calendar, RuleChangesShowAsAChangeOfTheCalendar) {
  Ref<ICalendar> calendar = NewCalendar(1, {});
  // The event is reached through the concrete class, not through the ICalendar interface used
  // elsewhere here.
  auto* observable = dynamic_cast<TCalendar*>(calendar.get());
  ASSERT_NE(observable, nullptr);
  std::vector<std::u16string> names;
  struct Listener : TObject {
    std::vector<std::u16string>* Names;
    void Changed(TObject*, PropertyChangedEventArgs* e) { Names->push_back(e->PropertyName.ToNativeString()); }
  } listener;
  listener.Names = &names;
  auto handler = PropertyChangedEventHandlerProc::Of<&Listener::Changed>(&listener);
  observable->get_PropertyChanged()->Add(handler);
  Ref<ICalendarRule> rule = NewRule(Date(1903, 1, 2), Date(1903, 1, 2));
  calendar->get_Rules()->Add(rule);
  // The rule is changed directly, without going through the list or the calendar.
  rule->set_Working(true);
  calendar->set_Description(CString(u"Shifts"));
  calendar->set_Description(CString(u"Shifts"));
  // A lower bound, for one change of the list may raise more than one event. The tests below fix
  // just the first name, the last name and the count for Description.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), u"Rules");
  EXPECT_EQ(names.back(), u"Description");
  // The second write had the same text and must stay silent.
  EXPECT_EQ(std::count(names.begin(), names.end(), u"Description"), 1);
  // A replaced list no longer reports to the calendar.
  Ref<ICalendarRuleList> old = calendar->get_Rules();
  calendar->set_Rules(Factory::Instance()->CreateCalendarRuleList());
  names.clear();
  old->Add(NewRule(Date(1903, 1, 3), Date(1903, 1, 3)));
  EXPECT_TRUE(names.empty());
  // The listener is destroyed before calendar, so it is taken off first.
  observable->get_PropertyChanged()->Remove(handler);
}

TEST(CalendarList, RemovingAParentLeavesItsChildrenAtTheRoot) {
  Ref<ICalendarList> calendars = Factory::Instance()->CreateCalendarList();
  Ref<ICalendar> parent = NewCalendar(1, {});
  Ref<ICalendar> child = NewCalendar(2, {});
  child->set_Parent(parent);
  calendars->Add(CObject(parent));
  calendars->Add(CObject(child));
  EXPECT_EQ(calendars->Lookup(CObject(int64_t{2})).get(), child.get());
  EXPECT_EQ(calendars->Lookup(CObject(int64_t{3})).get(), nullptr);
  // Removing a calendar clears the Parent of those in the list based on it, so that none still
  // refers to a calendar the list has dropped.
  calendars->Remove(CObject(parent));
  EXPECT_EQ(calendars->Count(), 1);
  EXPECT_EQ(child->get_Parent().get(), nullptr);
}

// Parents need a second look when a list is cloned: the copied child must point to the copied
// parent, not to the original. A parent outside the list has no copy to point to, so that link is
// dropped.
TEST(CalendarList, CloneRelinksParentsInsideTheNewList) {
  Ref<ICalendarList> calendars = Factory::Instance()->CreateCalendarList();
  Ref<ICalendar> outside = NewCalendar(9, {});
  Ref<ICalendar> parent = NewCalendar(1, {NewRule(Date(1903, 1, 2), Date(1903, 1, 2))});
  parent->set_Description(CString(u"Standard"));
  Ref<ICalendar> child = NewCalendar(2, {});
  Ref<ICalendar> orphan = NewCalendar(3, {});
  child->set_Parent(parent);
  orphan->set_Parent(outside);
  // The order matters below, where the copies are found by index 0, 1 and 2.
  for (const Ref<ICalendar>& c : {parent, child, orphan}) calendars->Add(CObject(c));
  Ref<ICalendarList> copy = Query<ICalendarList>(Query<ICloneable>(calendars)->Clone().ToInterface());
  ASSERT_EQ(copy->Count(), 3);
  Ref<ICalendar> copiedParent = copy->get_Item_calendar(0);
  EXPECT_NE(copiedParent.get(), parent.get());
  EXPECT_EQ(copiedParent->get_Description(), CString(u"Standard"));
  EXPECT_EQ(copiedParent->get_Rules()->Count(), 1);
  // The rules are cloned as well, so a change to one calendar's hours does not reach the other.
  EXPECT_NE(copiedParent->get_Rules()->get_Item_rule(0).get(), parent->get_Rules()->get_Item_rule(0).get());
  EXPECT_EQ(copy->get_Item_calendar(1)->get_Parent().get(), copiedParent.get());
  EXPECT_EQ(copy->get_Item_calendar(2)->get_Parent().get(), nullptr);
  // Break the cycle-free but shared references the clones hold.
  orphan->set_Parent(nullptr);
}

// Calendars through profiles.

TEST(CalendarProfile, WorkingHoursWeekendsAndAHoliday) {
  Ref<ICalendar> calendar = NewCalendar(1, {});
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  // These count as working time although their Working flag is false; the kind alone makes them
  // so.
  rules->Add(TCalendarRule::EncodeWorkingHourRule(CTimeSpan(8 * CTimeSpan::TicksPerHour), CTimeSpan(12 * CTimeSpan::TicksPerHour)));
  rules->Add(TCalendarRule::EncodeWorkingHourRule(CTimeSpan(13 * CTimeSpan::TicksPerHour), CTimeSpan(17 * CTimeSpan::TicksPerHour)));
  for (DayOfWeek d : {DayOfWeek(DayOfWeek::Saturday), DayOfWeek(DayOfWeek::Sunday)}) {
    const CDateTime code = TCalendarRule::EncodeRecurringDayOfWeek(d);
    // Start and Stop are equal, which stands for the whole weekday. The fixed day off below
    // instead spans from midnight to midnight, since its Stop is exclusive in the lookup.
    rules->Add(NewRule(code, code));
  }
  // Good Friday 2026 off, and the Saturday after it worked in the morning.
  rules->Add(NewRule(Date(2026, 4, 3), Date(2026, 4, 4)));
  // A fixed period outranks the weekly day off, so Saturday has these three hours and not the
  // usual eight.
  rules->Add(NewRule(Date(2026, 4, 4, 9), Date(2026, 4, 4, 12), true));

  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(calendar);
  const int64_t hour = CTimeSpan::TicksPerHour;
  // Monday 30 March … Sunday 5 April: four 8-hour days and 3 hours on Saturday.
  EXPECT_EQ(profile->CalcWorkingHours(Date(2026, 3, 30), Date(2026, 4, 6)).Ticks(), (4 * 8 + 3) * hour);
  auto intervals = MakeRef<RecordingIntervalList>();
  // The range opens at 12:00, just as the morning shift ends, so Thursday gives the afternoon
  // alone. Friday is off, and the range closes at midnight before Sunday.
  profile->CopyTo(TimeInterval::Create(Date(2026, 4, 2, 12), Date(2026, 4, 5)), intervals);
  EXPECT_EQ(intervals->Intervals, (std::vector<TimeInterval>{
                                      TimeInterval::Create(Date(2026, 4, 2, 13), Date(2026, 4, 2, 17)),
                                      TimeInterval::Create(Date(2026, 4, 4, 9), Date(2026, 4, 4, 12)),
                                  }));
}

}  // namespace
}  // namespace zelqo
