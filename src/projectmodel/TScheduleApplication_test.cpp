/*
 * Checks how the application ties calendars to resources: removal from the current list clears the
 * calendar on its users, while a replaced list or a full clear does not. The fixture installs a
 * factory with stub calendar lists and gives three resources two calendars. Two further tests
 * cover foreign items in a project list and the published properties.
 */
#include "projectmodel/TScheduleApplication.h"

#include <gtest/gtest.h>

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TProjectList.h"
#include "projectmodel/testing/StubModelObjects.h"
#include "framework/reflection/PropertyInfo.h"
#include "framework/system/Type.h"

namespace zelqo {
namespace {

using testing::NamedCalendar;
using testing::NamedCalendarList;
using testing::StubResource;

// Calendars with a name only: the application needs no working time.
class CalendarListFactory : public Factory {
 public:
  // Only the calendar list is replaced; projects and resources still come from the base factory.
  Ref<ICalendarList> CreateCalendarList() override { return MakeRef<NamedCalendarList>(); }
};

class ScheduleApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory must be in place before the application is made, because its constructor asks
    // for the lists at once.
    Factory::SetFactory(new CalendarListFactory());
    application = MakeRef<TScheduleApplication>();
    for (Ref<ICalendar> c : {day, night}) application->get_Calendars()->Add(CObject(c));
    // Two resources share the day calendar and one has the night calendar, so a removal must reach
    // more than one user and spare another.
    first->set_Calendar(day);
    second->set_Calendar(night);
    third->set_Calendar(day);
    for (Ref<IResource> r : {first, second, third}) application->get_Resources()->Add(CObject(r));
  }
  void TearDown() override {
    // The application is released while its factory is still installed, and then the factory is
    // reset for the tests that follow.
    application = nullptr;
    Factory::SetFactory(nullptr);
  }

  // These objects are made anew for each test, before SetUp runs, so calendars cleared by one test
  // do not affect the next.
  Ref<ICalendar> day = MakeRef<NamedCalendar>(1);
  Ref<ICalendar> night = MakeRef<NamedCalendar>(2);
  Ref<IResource> first = MakeRef<StubResource>(10);
  Ref<IResource> second = MakeRef<StubResource>(11);
  Ref<IResource> third = MakeRef<StubResource>(12);
  Ref<TScheduleApplication> application;
};

TEST_F(ScheduleApplicationTest, RemovingACalendarClearsItOnExactlyTheResourcesThatUsedIt) {
  application->get_Calendars()->Remove(CObject(day));
  EXPECT_FALSE(first->get_Calendar());
  EXPECT_EQ(second->get_Calendar().get(), night.get());
  EXPECT_FALSE(third->get_Calendar());
}

TEST_F(ScheduleApplicationTest, ACalendarThatNoResourceUsesChangesNothing) {
  Ref<ICalendar> spare = MakeRef<NamedCalendar>(3);
  application->get_Calendars()->Add(CObject(spare));
  application->get_Calendars()->Remove(CObject(spare));
  // The removal does reach the handler, but the spare calendar with ID 3 equals neither day nor
  // night.
  EXPECT_EQ(first->get_Calendar().get(), day.get());
  EXPECT_EQ(second->get_Calendar().get(), night.get());
}

TEST_F(ScheduleApplicationTest, ReplacingTheCalendarListMovesTheHandler) {
  Ref<ICalendarList> old = application->get_Calendars();
  Ref<ICalendarList> replacement = MakeRef<NamedCalendarList>();
  replacement->Add(CObject(night));
  application->set_Calendars(replacement);
  // The old list no longer has the handler, so first keeps the day calendar although it leaves
  // that list.
  old->Remove(CObject(day));
  EXPECT_EQ(first->get_Calendar().get(), day.get());
  // The same step on the new list must take effect, which shows that the handler was attached
  // there.
  replacement->Remove(CObject(night));
  EXPECT_FALSE(second->get_Calendar());
}

TEST_F(ScheduleApplicationTest, ClearEmptiesTheListsAndKeepsResourceCalendars) {
  // The list is held from before the clear, to show that this very object is emptied and not
  // swapped for a new one.
  Ref<IResourceList> resources = application->get_Resources();
  application->Clear();
  EXPECT_EQ(application->get_Calendars()->Count(), 0);
  EXPECT_EQ(application->get_Projects()->Count(), 0);
  EXPECT_EQ(resources->Count(), 0);
  EXPECT_EQ(first->get_Calendar().get(), day.get());
}

TEST(ProjectList, AnItemThatIsNoProjectReadsNil) {
  Ref<TProjectList> list = MakeRef<TProjectList>();
  // One item is no interface at all and the other is an interface of another kind; both must read
  // as null.
  list->Add(CObject(int32_t{4}));
  list->Add(CObject(Ref<IResource>(MakeRef<StubResource>(1))));
  EXPECT_FALSE(list->get_Item_project(0));
  EXPECT_FALSE(list->get_Item_project(1));
}

TEST(ScheduleApplicationProperties, PublishesCalendarsProjectsAndResourcesOnlyCalendarsWritable) {
  Ref<TScheduleApplication> app = MakeRef<TScheduleApplication>();
  PropertyInfoArray props = Type::FromObject(app.get()).GetProperties();
  const struct {
    const char16_t* name;
    bool canWrite;
  } expected[] = {{u"Calendars", true}, {u"Projects", false}, {u"Resources", false}};
  // A wrong count must end the test here, because the loop indexes expected by the number of
  // properties found. The order of the entries is checked as well.
  ASSERT_EQ(props.size(), std::size(expected));
  for (size_t i = 0; i < props.size(); ++i) {
    ASSERT_TRUE(props[i]);
    EXPECT_EQ(props[i]->Name().ToNativeString(), expected[i].name);
    EXPECT_TRUE(props[i]->CanRead());
    EXPECT_EQ(props[i]->CanWrite(), expected[i].canWrite) << i;
  }
}

}  // namespace
}  // namespace zelqo
