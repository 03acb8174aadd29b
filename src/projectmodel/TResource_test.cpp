/*
 * Checks a resource's starting state, which setter calls raise a property change, the replacement
 * of the allocated profile, and the ordering by ID. The calendars and the other resources are
 * stubs, so results depend on identity and ID alone.
 */
#include "projectmodel/TResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/system/CException.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/StubModelObjects.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::NamedCalendar;
using testing::StubResource;

TEST(Resource, ANewResourceIsAvailableOnceAndUnloaded) {
  Ref<IResource> r = MakeRef<TResource>(CObject(int64_t{-1}));
  ASSERT_TRUE(r->get_Profile());
  EXPECT_EQ(r->get_Profile()->get_DefaultAllocation(), 1.0);
  EXPECT_FALSE(r->get_Profile()->get_Calendar());
  EXPECT_FALSE(r->get_AllocatedProfile());
  EXPECT_FALSE(r->get_AllowMultiTasking());
  EXPECT_TRUE(r->get_Description().IsNull());
}

TEST(Resource, CalendarGoesToTheProfileAndFiresOnlyForAnotherCalendar) {
  Ref<ICalendar> day = MakeRef<NamedCalendar>(1);
  Ref<IResource> r = MakeRef<TResource>(CObject(int64_t{-1}), day);
  EXPECT_EQ(r->get_Calendar().get(), day.get());
  ChangeRecorder recorder;
  recorder.ListenToProperties(r.get());
  r->set_Calendar(day);
  // The description is null from the start, so setting null again must stay silent, like setting
  // the same calendar above.
  r->set_Description(CString());
  Ref<ICalendar> night = MakeRef<NamedCalendar>(2);
  r->set_Calendar(night);
  r->set_AllowMultiTasking(true);
  r->set_Description(CString(u"Crane"));
  r->set_Description(CString(u"Crane"));
  // Six setter calls leave three entries: the repeated calendar, the null description and the
  // second "Crane" change nothing.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Calendar", "AllowMultiTasking", "Description"}));
  EXPECT_EQ(r->get_Profile()->get_Calendar().get(), night.get());
  recorder.Stop();
}

TEST(Resource, EachResetGivesANewEmptyAllocatedProfile) {
  Ref<IResource> r = MakeRef<TResource>(CObject(int64_t{-1}));
  r->ResetAllocatedProfile();
  // Holding the first profile keeps its address in use, so the comparison of addresses below
  // cannot be fooled by a reused one.
  Ref<IAvailabilityProfile> first = r->get_AllocatedProfile();
  r->ResetAllocatedProfile();
  ASSERT_TRUE(first);
  EXPECT_NE(r->get_AllocatedProfile().get(), first.get());
  // The allocated profile starts at 0 because it records load, whereas the resource's own profile
  // starts at 1.0.
  EXPECT_EQ(r->get_AllocatedProfile()->get_DefaultAllocation(), 0.0);
}

TEST(Resource, ComparesByIdWithResourcesOnly) {
  Ref<TResource> r = MakeRef<TResource>(CObject(int64_t{2}));
  // ID 2 sorts before ID 3. The other side is a different class, so only the resource interface
  // may be used.
  EXPECT_LT(r->CompareTo(CObject(Ref<IResource>(MakeRef<StubResource>(3)))), 0);
  EXPECT_EQ(r->CompareTo(CObject(Ref<IResource>(MakeRef<StubResource>(2)))), 0);
  ExpectThrow<ArgumentException>([&] { r->CompareTo(CObject()); }, u"Value");
  // A bare ID is refused even when it equals the resource's own.
  ExpectThrow<ArgumentException>([&] { r->CompareTo(CObject(int64_t{2})); }, u"Value");
}

}  // namespace
}  // namespace zelqo
