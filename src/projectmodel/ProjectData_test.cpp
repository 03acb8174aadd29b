/*
 * Checks which fields ProjectData::Clear resets and that copying a ProjectData shares its
 * references. Both tests read the reference count of a fake application, which starts at one, held
 * by the test's own variable.
 */
#include "projectmodel/ProjectData.h"

#include <gtest/gtest.h>

#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {
namespace {

class FakeApplication : public Implements<TBaseInterfacedObject, IScheduleApplication> {
 public:
  Ref<ICalendarList> get_Calendars() override { return nullptr; }
  Ref<IProjectList> get_Projects() override { return nullptr; }
  Ref<IResourceList> get_Resources() override { return nullptr; }
  void Clear() override {}
};

TEST(ProjectData, ClearDropsTheIdentityAndTheReferencesOnly) {
  auto application = MakeRef<FakeApplication>();
  const TimeInterval window = TimeInterval::Create(CDateTime::Create(2024, 1, 1), CDateTime::Create(2024, 2, 1));
  ProjectData d;
  d.ID = CObject(int64_t{42});
  d.Application = application;
  d.Description = CString(u"Plant A");
  d.Window = window;
  d.Status = StatusCode(StatusCode::Released);
  d.AllowPushOutEnd = true;
  d.ScheduleEngine = ScheduleEngine(2);
  // One reference is the local variable's, the other is held by d.
  EXPECT_EQ(application->GetRefCount(), 2);

  d.Clear();

  EXPECT_TRUE(d.ID.IsNull());
  EXPECT_FALSE(d.Application);
  // Only the local variable's reference remains.
  EXPECT_EQ(application->GetRefCount(), 1);
  EXPECT_EQ(d.Description.ToNativeString(), u"Plant A");
  EXPECT_EQ(d.Window, window);
  EXPECT_EQ(d.Status, StatusCode(StatusCode::Released));
  EXPECT_TRUE(d.AllowPushOutEnd);
  EXPECT_EQ(d.ScheduleEngine, ScheduleEngine(2));
}

TEST(ProjectData, CopiesShareTheReferences) {
  auto application = MakeRef<FakeApplication>();
  ProjectData d;
  d.Application = application;
  ProjectData copy = d;
  EXPECT_EQ(copy.Application.get(), static_cast<IScheduleApplication*>(application.get()));
  // Three holders: the local variable, d and copy. A count of two would mean the copy held the
  // pointer without keeping the object alive.
  EXPECT_EQ(application->GetRefCount(), 3);
}

}  // namespace
}  // namespace zelqo
