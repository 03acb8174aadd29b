/*
 * These tests run the calendar and resource adapters, their lists and the wrapper that hands the
 * lists out against small documents built from text. One group reads prepared elements and follows
 * their references; the other copies objects from a source list into an empty document and checks
 * both the saved text and what reads back. The cases turn on references: a valid one, one that
 * means none, and one that leads nowhere. Writes made through one adapter or list are read through
 * another to show that the document holds the data.
 */
#include "projectmodel/mspdi/TXmlContainerLists.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlCalendar.h"
#include "projectmodel/mspdi/TXmlResource.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// The body goes inside a root in the Project namespace, because the readers look elements up by
// namespace and would miss plain ones.
std::shared_ptr<MspdiDocument> Doc(std::u16string_view body) {
  return MspdiDocument::LoadXml(u"<Project xmlns=\"http://schemas.microsoft.com/project\">" + std::u16string(body) +
                                u"</Project>");
}

// Four kinds of base calendar: -1 for none, 1 for a calendar that is present, 7 for one that is
// not, and text that is no integer. The third calendar also lacks a Name and the fourth a UID, so
// missing fields can be tested on the same data.
constexpr char16_t Calendars[] =
    u"<Calendars><Calendar><UID>1</UID><Name>Standard</Name><BaseCalendarUID>-1</BaseCalendarUID></Calendar>"
    u"<Calendar><UID>2</UID><Name>Night</Name><BaseCalendarUID>1</BaseCalendarUID></Calendar>"
    u"<Calendar><UID>3</UID><BaseCalendarUID>7</BaseCalendarUID></Calendar>"
    u"<Calendar><Name>No UID</Name><BaseCalendarUID>1 or 1=1</BaseCalendarUID></Calendar></Calendars>";

TEST(TXmlCalendar, ReadsUIDNameAndBaseCalendar) {
  auto list = MakeRef<TXmlCalendarList>(Doc(Calendars));
  ASSERT_EQ(list->Count(), 4);
  Ref<ICalendar> standard = list->get_Item_calendar(0);
  EXPECT_EQ(standard->get_ID().ToInteger(), 1);
  EXPECT_EQ(standard->get_Description().ToNativeString(), u"Standard");
  EXPECT_EQ(standard->ToString().ToNativeString(), u"Standard");
  EXPECT_FALSE(standard->get_Parent());
  EXPECT_FALSE(standard->get_Rules());

  Ref<ICalendar> night = list->get_Item_calendar(1);
  Ref<ICalendar> parent = night->get_Parent();
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->get_Description().ToNativeString(), u"Standard");

  Ref<ICalendar> orphan = list->get_Item_calendar(2);
  // A missing Name reads as a null string, while the missing UID below is an error.
  EXPECT_TRUE(orphan->get_Description().IsNull());
  // Reading the item succeeded; the dangling reference fails when the parent is asked for.
  ExpectThrow<ImportException>([&] { orphan->get_Parent(); }, u"Failed to locate calendar with UID: 7");

  Ref<ICalendar> broken = list->get_Item_calendar(3);
  ExpectThrow<ImportException>([&] { broken->get_ID(); }, u"Failed to locate node 'ns:UID' in document.");
  // A UID text that is no integer never reaches a look-up.
  EXPECT_THROW(broken->get_Parent(), EConvertError);
}

TEST(TXmlCalendar, BaseCalendarZeroIsAParentOnlyWhenACalendarHasUIDZero) {
  // Later versions of Microsoft Project write 0 for a base calendar's missing parent.
  auto saved = MakeRef<TXmlCalendarList>(
      Doc(u"<Calendars><Calendar><UID>1</UID><Name>Standard</Name><BaseCalendarUID>0</BaseCalendarUID>"
          u"</Calendar></Calendars>"));
  // A 0 with no matching calendar means no parent, where the unmatched 7 in the test above throws.
  EXPECT_FALSE(saved->get_Item_calendar(0)->get_Parent());

  auto withZero = MakeRef<TXmlCalendarList>(
      Doc(u"<Calendars><Calendar><UID>0</UID><Name>Zero</Name></Calendar>"
          u"<Calendar><UID>1</UID><Name>Child</Name><BaseCalendarUID>0</BaseCalendarUID></Calendar></Calendars>"));
  Ref<ICalendar> parent = withZero->get_Item_calendar(1)->get_Parent();
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->get_Description().ToNativeString(), u"Zero");
}

TEST(TXmlCalendar, TwoAdaptersOverOneElementShareTheData) {
  auto doc = Doc(Calendars);
  auto list = MakeRef<TXmlCalendarList>(doc);
  Ref<ICalendar> a = list->get_Item_calendar(1);
  // Two reads of the same index make two adapters, so b can see the new name only through the
  // element they share.
  Ref<ICalendar> b = list->get_Item_calendar(1);
  a->set_Description(u"Late");
  EXPECT_EQ(b->get_Description().ToNativeString(), u"Late");
  // A null parent removes BaseCalendarUID rather than writing -1 into it.
  a->set_Parent(nullptr);
  EXPECT_FALSE(MspdiDocument::Child(Query<IXMLDOMNode>(b.get())->get_Node(), u"BaseCalendarUID"));
  // What the writer leaves out for no parent reads back as no parent.
  EXPECT_FALSE(b->get_Parent());
}

TEST(TXmlCalendarList, AddWritesTheContainerOnceAndAnswersTheIndex) {
  auto source = MakeRef<TXmlCalendarList>(Doc(Calendars));
  auto target = MspdiDocument::CreateEmpty();
  auto list = MakeRef<TXmlCalendarList>(target);
  EXPECT_EQ(list->Count(), 0);
  // With no Calendars element the count is 0, but reading an item gives the import error, not the
  // range error.
  ExpectThrow<ImportException>([&] { list->get_Item_calendar(0); }, u"No data in calendar list");

  EXPECT_EQ(list->Add(CObject(source->get_Item_calendar(0))), 0);
  // Night refers to UID 1, which the target holds because Standard was added just before; the last
  // check of this test follows that reference.
  EXPECT_EQ(list->Add(CObject(source->get_Item_calendar(1))), 1);
  EXPECT_EQ(list->Count(), 2);

  const std::string xml = target->Save();
  // Equal first and last positions mean a single container. Two failed searches would be equal as
  // well, which the checks below rule out.
  EXPECT_EQ(xml.find("<Calendars>"), xml.rfind("<Calendars>"));
  // Standard had a BaseCalendarUID of -1 in the source. It reads as a null parent, so the copy has
  // no such element.
  EXPECT_NE(xml.find("<Calendar>\n      <UID>1</UID>\n      <Name>Standard</Name>\n    </Calendar>"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<UID>2</UID>\n      <Name>Night</Name>\n      <BaseCalendarUID>1</BaseCalendarUID>"),
            std::string::npos)
      << xml;
  // A new list over the same document sees what the first one wrote.
  auto again = MakeRef<TXmlCalendarList>(target);
  EXPECT_EQ(again->get_Item_calendar(1)->get_Parent()->get_Description().ToNativeString(), u"Standard");
}

TEST(TXmlCalendarList, WhatTheListDoesNotSupport) {
  auto list = MakeRef<TXmlCalendarList>(Doc(Calendars));
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Add(CObject(7)); }, u"Value must support ICalendar interface.");
  // A resource is an interface object too, so this shows that Add asks for ICalendar itself and
  // not just for some object.
  EXPECT_THROW(list->Add(CObject(MakeRef<TXmlResource>(MspdiDocument::CreateEmpty(), pugi::xml_node()))),
               ArgumentOutOfRangeException);
  EXPECT_THROW(list->Lookup(CObject(1)), NotImplementedException);
  // The element at index 0 exists, but the setter addresses the array list's own storage, which is
  // empty.
  EXPECT_THROW(list->set_Item_calendar(0, list->get_Item_calendar(0)), ArgumentOutOfRangeException);
  EXPECT_THROW(list->get_Item_calendar(4), ArgumentOutOfRangeException);
  // The framework's enumerator reads through Count and the item by index, so it sees the
  // elements too.
  int enumerated = 0;
  for (Ref<IEnumerator> e = list->GetEnumerator(); e->MoveNext();) ++enumerated;
  EXPECT_EQ(enumerated, 4);
}

// The three resources refer to no calendar (-1), to the one present (1) and to one that is absent
// (9).
constexpr char16_t Resources[] =
    u"<Calendars><Calendar><UID>1</UID><Name>Standard</Name><BaseCalendarUID>-1</BaseCalendarUID></Calendar>"
    u"</Calendars><Resources><Resource><UID>0</UID><CalendarUID>-1</CalendarUID></Resource>"
    u"<Resource><UID>4</UID><Name>Crane</Name><CalendarUID>1</CalendarUID></Resource>"
    u"<Resource><UID>5</UID><CalendarUID>9</CalendarUID></Resource></Resources>";

TEST(TXmlResource, ReadsUIDNameAndCalendar) {
  auto list = MakeRef<TXmlResourceList>(Doc(Resources));
  ASSERT_EQ(list->Count(), 3);
  Ref<IResource> crane = list->get_Item_resource(1);
  EXPECT_EQ(crane->get_ID().ToInteger(), 4);
  EXPECT_EQ(crane->ToString().ToNativeString(), u"Crane");
  EXPECT_EQ(crane->get_Calendar()->get_Description().ToNativeString(), u"Standard");
  EXPECT_FALSE(crane->get_AllowMultiTasking());
  EXPECT_FALSE(crane->get_Profile());
  EXPECT_FALSE(list->get_Item_resource(0)->get_Calendar());
  ExpectThrow<ImportException>([&] { list->get_Item_resource(2)->get_Calendar(); },
                               u"Failed to locate calendar with UID: 9");
  // UIDs 4 and 0 compare as equal, so this comparison would not sort the two by UID.
  EXPECT_EQ(Query<IComparable>(crane.get())->CompareTo(CObject(list->get_Item_resource(0))), 0);
  // A resource with UID 4 is in the list, and the look-up still answers null.
  EXPECT_FALSE(list->Lookup(CObject(4)));
}

TEST(TXmlResourceList, AddWritesTheResourceAndItsCalendar) {
  auto source = MakeRef<TXmlResourceList>(Doc(Resources));
  auto target = MspdiDocument::CreateEmpty();
  auto list = MakeRef<TXmlResourceList>(target);
  EXPECT_EQ(list->Add(CObject(source->get_Item_resource(1))), 0);
  EXPECT_EQ(list->Add(CObject(source->get_Item_resource(0))), 1);
  // The target has no Calendars element, yet the value 1 is written: Add stores the reference
  // without bringing the calendar along.
  EXPECT_EQ(TXmlWrapper::SafeString(target->Document(), u"/ns:Project/ns:Resources/ns:Resource/ns:CalendarUID", false)
                .ToNativeString(),
            u"1");
  // No calendar: CalendarUID is left out, and reads back as no calendar.
  EXPECT_FALSE(MspdiDocument::Child(Query<IXMLDOMNode>(list->get_Item_resource(1).get())->get_Node(), u"CalendarUID"));
  EXPECT_FALSE(list->get_Item_resource(1)->get_Calendar());
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Add(CObject(u"x")); },
                                           u"Value must support IResource interface.");
  // Writing an item does nothing.
  list->set_Item(0, CObject());
  EXPECT_EQ(list->Count(), 2);
}

// The project's own CalendarUID is resolved against the same Calendars container that the list
// shows, so both lead to Standard.
TEST(TXmlWrapperLists, ProjectCalendarAndListsAreAdapters) {
  TXmlWrapper w(Doc(u"<CalendarUID>1</CalendarUID>" + std::u16string(Resources)));
  EXPECT_EQ(w.get_Calendar()->get_Description().ToNativeString(), u"Standard");
  EXPECT_EQ(w.get_Calendars()->Count(), 1);
  EXPECT_EQ(w.get_Resources()->Count(), 3);
  EXPECT_EQ(w.get_Tasks()->Count(), 0);
  // Each read is a new list that sees what another list added.
  w.get_Calendars()->Add(CObject(w.get_Calendar()));
  // The added calendar has the UID of the existing one, and the count still goes from 1 to 2: Add
  // does not look for duplicates.
  EXPECT_EQ(w.get_Calendars()->Count(), 2);
  TXmlWrapper none(Doc(u"<CalendarUID>-1</CalendarUID>"));
  EXPECT_FALSE(none.get_Calendar());
}

}  // namespace
}  // namespace zelqo
