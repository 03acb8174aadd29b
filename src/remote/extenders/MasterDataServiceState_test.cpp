// The service fields of master data: what a resource, calendar, resource class or unit holds,
// read and written back whole, and merged as a planner's change over a newer version.
#include "remote/extenders/MasterDataServiceState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

const CObject Id(int64_t{7});

std::vector<std::string> Names(const std::vector<const char16_t*>& names) {
  std::vector<std::string> texts;
  for (const char16_t* name : names) texts.push_back(CString(name).ToUtf8());
  return texts;
}

TEST(MasterDataFields, AResourcesValuesMergeValueByValue) {
  ResourceFields base;
  base.Description = CString(u"Saw");
  ResourceFields incoming = base, local = base;
  incoming.Description = CString(u"Saw 2");  // the other renamed it
  local.AllowMultiTasking = true;             // the planner changed another value
  ResourceFields merged = MergedFields(incoming, base, local);
  EXPECT_EQ(merged.Description.ToUtf8(), "Saw 2");
  EXPECT_TRUE(merged.AllowMultiTasking);
  EXPECT_TRUE(ChangedByBoth(incoming, base, local).empty());
  local.Description = CString(u"Saw 1X");  // both renamed it: the planner's name stays, named
  merged = MergedFields(incoming, base, local);
  EXPECT_EQ(merged.Description.ToUtf8(), "Saw 1X");
  EXPECT_EQ(Names(ChangedByBoth(incoming, base, local)), std::vector<std::string>{"Description"});
}

// Rules compare by what the wire carries, not by their IDs (an edited rule comes back under
// a new one); written back, the calendar holds rules made anew under the fields' IDs.
TEST(MasterDataFields, ACalendarsRulesAreOneValueWrittenBackAnew) {
  Factory* factory = Factory::Instance();
  Ref<ICalendar> calendar = factory->CreateCalendar(Id);
  Ref<ICalendarRule> rule = factory->CreateCalendarRule(CObject(int64_t{70}));
  rule->set_Start(CDateTime::Create(1902, 1, 1, 8, 0, 0, 0));
  rule->set_Stop(CDateTime::Create(1902, 1, 1, 12, 0, 0, 0));
  rule->set_Working(true);
  calendar->get_Rules()->Add(rule);
  CalendarFields fields = CalendarFields::Of(calendar);
  CalendarFields renumbered = fields;
  renumbered.Rules[0].ID = CObject(int64_t{-3});
  EXPECT_TRUE(SameFields(fields, renumbered));
  fields.Rules[0].Stop = CDateTime::Create(1902, 1, 1, 13, 0, 0, 0);
  fields.Description = CString(u"Day");
  fields.ApplyTo(calendar);
  EXPECT_EQ(calendar->get_Description().ToUtf8(), "Day");
  ASSERT_EQ(calendar->get_Rules()->Count(), 1);
  Ref<ICalendarRule> written = calendar->get_Rules()->get_Item_rule(0);
  EXPECT_NE(written.get(), rule.get());
  EXPECT_EQ(written->get_ID(), CObject(int64_t{70}));
  EXPECT_EQ(written->get_Stop(), CDateTime::Create(1902, 1, 1, 13, 0, 0, 0));
  EXPECT_TRUE(SameFields(CalendarFields::Of(calendar), fields));
}

// Resources' values and requirements' conditions name a class's property classes: written
// back, a property class keeps its object where its ID stays.
TEST(MasterDataFields, AClassKeepsThePropertyClassesItStillHas) {
  Factory* factory = Factory::Instance();
  Ref<IS95ResourceClass> resourceClass = factory->CreateS95ResourceClass(Id);
  Ref<IS95PropertyClass> size = factory->CreateS95PropertyClass(resourceClass, CObject(int64_t{71}));
  size->set_Description(CString(u"Size"));
  resourceClass->get_PropertyClasses()->Add(CObject(size));
  ResourceClassFields fields = ResourceClassFields::Of(resourceClass);
  fields.PropertyClasses[0].Description = CString(u"Width");
  fields.PropertyClasses.push_back({72, CString(u"Grade"), nullptr, CString(u"A\r\nB\r\n")});
  fields.ApplyTo(resourceClass);
  Ref<IS95PropertyClassList> properties = resourceClass->get_PropertyClasses();
  ASSERT_EQ(properties->Count(), 2);
  EXPECT_EQ(properties->get_Item_class(0).get(), size.get());
  EXPECT_EQ(size->get_Description().ToUtf8(), "Width");
  EXPECT_EQ(properties->get_Item_class(1)->get_ValuePickList().ToUtf8(), "A\r\nB\r\n");
  EXPECT_TRUE(SameFields(ResourceClassFields::Of(resourceClass), fields));
}

// A load sets a calendar's parent after reading it: its service state takes the parent.
TEST(MasterDataFields, ACalendarsServiceStateTakesTheParentSetAfterTheRead) {
  Factory* factory = Factory::Instance();
  Ref<ICalendar> parent = factory->CreateCalendar(CObject(int64_t{1}));
  Ref<ICalendar> calendar = factory->CreateCalendar(Id);
  Ref<IServiceState<CalendarFields>> state = Query<IServiceState<CalendarFields>>(calendar);
  ASSERT_TRUE(state);
  state->set_ServiceState(CalendarFields::Of(calendar));
  calendar->set_Parent(parent);
  RememberServiceParent(calendar);
  EXPECT_EQ(state->get_ServiceState()->Parent.get(), parent.get());
}

}  // namespace
}  // namespace zelqo
