// Two clients on one object of the space of src/app/testing/gantt-seed.xml: the planner's
// master data module with pushes on (the other's saves reach it), and the other client at the
// wire, logged in as the same owner in the same space.
#pragma once

#include <functional>
#include <memory>

#include "app/testing/FakeShell.h"
#include "app/testing/GanttFixture.h"
#include "app/testing/OtherClient.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo::testing {

class TwoClientsOnOneObject : public GanttFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    Master->LoadData();
    Other = std::make_unique<OtherClient>(
        Service->Url(), StoredLogin{CString(service::testing::OwnerEmail), CString(service::testing::OwnerDigest)},
        appseed::WorksSpaceId);
    ASSERT_TRUE(Other->LoggedIn);
  }
  void TearDown() override {
    Other.reset();
    GanttFixture::TearDown();
  }
  // Handles pushed events until done() holds.
  void ProcessPushesUntil(const std::function<bool()>& done) {
    while (!done()) Dispatcher->WaitAndProcess();
  }
  static int64_t VersionOf(const Ref<IInterface>& object) {
    return object ? Query<IVersionedObject>(object)->GetVersion() : 0;
  }

  FakeShellScope Shell;
  std::unique_ptr<OtherClient> Other;
};

}  // namespace zelqo::testing
