// The calendar editor's decisions without its window: the tree actions, the reference
// report, the working-time text, the replacement of an edited rule and the merge.
#include <gtest/gtest.h>

#include <string>

#include "app/windows/calendar/CalendarReferences.h"
#include "app/windows/calendar/CalendarRuleEdits.h"
#include "app/windows/calendar/CalendarTreeMoves.h"
#include "app/windows/calendar/CalendarUpdateMerge.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/system/CException.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

Ref<ICalendarRule> FixedRule(int64_t id, int32_t day) {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(id));
  rule->set_Start(CDateTime::Create(2010, 3, day));
  rule->set_Stop(CDateTime::Create(2010, 3, day + 1));
  rule->set_RuleType(CalendarRuleType_FixedPeriod);
  return rule;
}

TEST(CalendarTreeMoves, EnablingFollowsTheLevelsAroundTheCurrentRow) {
  // Rows: A, A/B, A/C, A/C/D, E
  const std::vector<int32_t> levels{0, 1, 1, 2, 0};
  const struct {
    int32_t Current;
    CalendarTreeMoves Moves;  // outdent, indent, move up, move down
  } cases[] = {
      {-1, {false, false, false, false}},
      {0, {false, false, false, false}},  // the first row; its next row is deeper
      {1, {true, false, false, true}},    // the row above is shallower; C is a neighbour below
      {2, {true, true, true, false}},     // B above on the same level; D below is deeper
      {3, {true, false, false, false}},
      {4, {false, true, false, false}},   // the row above is deeper: indent, but no move up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Current);
    EXPECT_EQ(CalendarTreeMovesFor(levels, c.Current), c.Moves);
  }
}

TEST(CalendarTreeMoves, IndentingUnderADeeperRowTakesTheNearestRowOfTheSameLevel) {
  const std::vector<int32_t> levels{0, 1, 2, 1, 0};
  EXPECT_EQ(IndentParentRow(levels, 3), 1);  // D under B, not under C
  EXPECT_EQ(IndentParentRow(levels, 4), 0);  // E under A
  EXPECT_EQ(IndentParentRow(levels, 1), 0);
  EXPECT_EQ(IndentParentRow(levels, 0), -1);
}

TEST(CalendarReferences, TheReportListsEachKindOfUser) {
  CalendarReferences references;
  references.Projects = CString(u"P1");
  references.Resources = CString(u"R1");
  EXPECT_EQ(CalendarReferenceReport(CString(u"Std"), references).ToUtf8(),
            "Calendar 'Std' cannot be removed because this calendar is used by:\r\n\r\n  Projects: 'P1'\r\n  Resources: "
            "'R1'\r\n\r\nPlease remove these references before removing this calendar.");
}

TEST(CalendarReferences, FindsChildrenProjectsAndResourcesByIDAndCutsLongLists) {
  Ref<ICalendarList> calendars = Factory::Instance()->CreateCalendarList();
  Ref<ICalendar> standard = Factory::Instance()->CreateCalendar(CObject(int64_t{30}));
  Ref<ICalendar> child = Factory::Instance()->CreateCalendar(CObject(int64_t{31}));
  child->set_Description(CString(u"Child"));
  child->set_Parent(standard);
  calendars->Add(CObject(standard));
  calendars->Add(CObject(child));
  Ref<IResourceList> resources = Factory::Instance()->CreateResourceList();
  // Three names of 90 characters: the third passes 199 characters and ends the list.
  const std::u16string name(90, u'x');
  for (int64_t id = 1; id <= 4; ++id) {
    Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(id));
    resource->set_Description(CString(name + std::u16string(1, static_cast<char16_t>(u'0' + id))));
    resource->set_Calendar(standard);
    resources->Add(CObject(resource));
  }
  const CalendarReferences references = FindCalendarReferences(CObject(int64_t{30}), calendars, nullptr, resources);
  EXPECT_EQ(references.Calendars, CString(u"Child"));
  EXPECT_TRUE(CString::IsNullOrEmpty(references.Projects));
  const std::u16string expected = name + u"1," + name + u"2," + name + u"3...";
  EXPECT_EQ(std::u16string(references.Resources.View()), expected);
  EXPECT_TRUE(FindCalendarReferences(CObject(int64_t{31}), calendars, nullptr, resources).IsEmpty());
}

TEST(CalendarRuleEdits, WorkingTimeText) {
  const struct {
    CTimeSpan Time;
    const char* Text;
  } cases[] = {
      {CTimeSpan::Create(7, 5, 0), "7:05"},
      {CTimeSpan::Create(8, 0, 0), "8:00"},
      {CTimeSpan::Create(7, 45, 0), "7:45"},
      {CTimeSpan::Create(1, 0, 0, 0), "24:00"},
      {CTimeSpan(), "0:00"},
      {CTimeSpan::Create(23, 59, 0), "23:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(WorkingTimeText(c.Time).ToUtf8(), c.Text);
}

TEST(CalendarRuleEdits, ARefusedEditedRulePutsTheOldOneBack) {
  Ref<ICalendarRuleList> rules = Factory::Instance()->CreateCalendarRuleList();
  Ref<ICalendarRule> first = FixedRule(-1, 1);
  Ref<ICalendarRule> second = FixedRule(-2, 5);
  rules->Add(first);
  rules->Add(second);
  // The edited second rule now starts where the first does.
  EXPECT_THROW(ReplaceCalendarRule(rules, second, FixedRule(-3, 1)), ArgumentException);
  ASSERT_EQ(rules->Count(), 2);
  EXPECT_EQ(rules->get_Item_rule(1).get(), second.get());
  ReplaceCalendarRule(rules, second, FixedRule(-4, 9));
  ASSERT_EQ(rules->Count(), 2);
  EXPECT_EQ(rules->get_Item_rule(1)->get_ID(), CObject(int64_t{-4}));
}

// Records the change events of a copy as the editor does.
class Recorder {
 public:
  explicit Recorder(const Ref<ICalendarList>& list) : List_(list) {
    Query<INotifyCollectionChanged>(List_)->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&Recorder::Changed>(this));
  }
  ~Recorder() {
    Query<INotifyCollectionChanged>(List_)->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&Recorder::Changed>(this));
  }
  Ref<CArrayList> Updates = MakeRef<CArrayList>();

 private:
  void Changed(TObject*, NotifyCollectionChangedEventArgs* e) { Updates->Add(e->Clone()); }
  Ref<ICalendarList> List_;
};

TEST(CalendarUpdateMerge, ReplaysCalendarsAndRulesIntoTheMasterList) {
  Ref<ICalendarList> master = Factory::Instance()->CreateCalendarList();
  Ref<ICalendar> standard = Factory::Instance()->CreateCalendar(CObject(int64_t{30}));
  standard->set_Description(CString(u"Standard"));
  standard->get_Rules()->Add(FixedRule(3001, 1));
  master->Add(CObject(standard));
  Ref<ICalendarList> copy = Query<ICalendarList>(Query<ICloneable>(master)->Clone().ToInterface());
  int64_t next = -100;
  {
    Recorder recorder(copy);
    Ref<ICalendar> added = Factory::Instance()->CreateCalendar(CObject(int64_t{-7}));
    added->set_Description(CString(u"Night"));
    added->set_Parent(copy->get_Item_calendar(0));
    copy->Add(CObject(added));
    added->get_Rules()->Add(FixedRule(-8, 3));
    copy->get_Item_calendar(0)->get_Rules()->RemoveAt(0);
    copy->get_Item_calendar(0)->set_Description(CString(u"Day"));
    MergeCalendarEvents(recorder.Updates, master, [&next] { return next--; });
  }
  ASSERT_EQ(master->Count(), 2);
  EXPECT_EQ(standard->get_Description(), CString(u"Day"));
  EXPECT_EQ(standard->get_Rules()->Count(), 0);
  Ref<ICalendar> night = master->Lookup(CObject(int64_t{-7}));
  ASSERT_TRUE(night);
  EXPECT_EQ(night->get_Description(), CString(u"Night"));
  EXPECT_EQ(night->get_Parent().get(), standard.get());
  ASSERT_EQ(night->get_Rules()->Count(), 1);
  EXPECT_EQ(night->get_Rules()->get_Item_rule(0)->get_ID(), CObject(int64_t{-100}));
  EXPECT_EQ(night->get_Rules()->get_Item_rule(0)->get_Start(), CDateTime::Create(2010, 3, 3));
  // The copy's rule took the new ID, so later events about it find the same rule.
  EXPECT_EQ(copy->Lookup(CObject(int64_t{-7}))->get_Rules()->get_Item_rule(0)->get_ID(), CObject(int64_t{-100}));
}

TEST(CalendarUpdateMerge, ARemovedCalendarLeavesTheMasterList) {
  Ref<ICalendarList> master = Factory::Instance()->CreateCalendarList();
  master->Add(CObject(Factory::Instance()->CreateCalendar(CObject(int64_t{30}))));
  master->Add(CObject(Factory::Instance()->CreateCalendar(CObject(int64_t{31}))));
  Ref<ICalendarList> copy = Query<ICalendarList>(Query<ICloneable>(master)->Clone().ToInterface());
  Recorder recorder(copy);
  copy->RemoveAt(1);
  MergeCalendarEvents(recorder.Updates, master, [] { return int64_t{-1}; });
  ASSERT_EQ(master->Count(), 1);
  EXPECT_EQ(master->get_Item_calendar(0)->get_ID(), CObject(int64_t{30}));
}

}  // namespace
}  // namespace zelqo
