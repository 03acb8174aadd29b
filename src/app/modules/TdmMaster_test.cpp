// The master data module against the local service seeded from src/app/testing/seed.xml:
// the load with its splash lines, a failing step, the project list and its look-ups, the
// resource dataset, the lock and the local object IDs.
#include "app/modules/TdmMaster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/modules/AppShell.h"
#include "app/modules/DisplayNames.h"
#include "app/testing/SpaceFixture.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

namespace appseed = testing::appseed;

// The fixture leaves LoadData to the tests, so that a test can first switch the space, clear the
// splash log or arm a failure.
class MasterData : public testing::SpaceFixture {
 protected:
  // List elements are untyped, so the element is queried for IProject before its ID is read. The
  // index must lie within the list; callers check Count first.
  int64_t ProjectID(int32_t index) {
    return Query<IProject>(Master->Projects()->get_Item(index).ToInterface())->get_ID().ToInt64();
  }
};

TEST_F(MasterData, LoadDataWritesOneSplashLinePerListAndRegistersForPushes) {
  // Lines written during the set-up are dropped, so that the exact comparison below sees this load
  // alone.
  Splash.Log->Lines.clear();
  Master->LoadData();
  EXPECT_EQ(Splash.Log->Lines, (std::vector<std::string>{"Loading calendars: 2 calendars loaded",
                                                         "Loading resource classes: 1 resource classes loaded",
                                                         "Loading resources: 2 resources loaded",
                                                         "Loading projects: 2 projects loaded"}));
  // The sink is compared by address. The inner cast picks the IInterface base that belongs to
  // IServerUpdateSink, because with several bases another path to IInterface could give a
  // different pointer for the same object.
  Ref<IInterface> sink = Remote->ServerUpdates.RegisteredEventHandler(contract::ServerUpdateSinkName);
  EXPECT_EQ(sink.get(), static_cast<IInterface*>(static_cast<contract::IServerUpdateSink*>(Master.get())));
  // Registering for pushes is an entry in the client's own table, so no operation in the service's
  // log may carry that word.
  for (const auto& entry : Service->RequestLog())
    EXPECT_EQ(entry.Operation.find("Register"), std::string::npos) << entry.Operation;  // the client's own

  EXPECT_TRUE(Master->vdResources->Active());
  EXPECT_EQ(Master->vdResources->RecordCount(), 2);
  ASSERT_EQ(Master->Projects()->Count(), 2);
  EXPECT_EQ(ProjectID(0), appseed::FrameProject);  // the service's order
  EXPECT_EQ(ProjectID(1), appseed::PaintProject);
  EXPECT_EQ(Master->DataModules()->Count(), 2);
  EXPECT_EQ(Master->Application()->get_UnitOfMeasures()->Count(), 1);
  EXPECT_EQ(Master->UpdateCount(), 0);
  EXPECT_FALSE(Remote->HasPendingUpdates());  // nothing loaded counts as a local change
}

TEST_F(MasterData, LoadedProjectModulesCarryTheirSummaryOnly) {
  Master->LoadData();
  // The load makes one module per project but leaves its task list empty; tasks come with the
  // module's own Load, which is not called here.
  Ref<TGanttDataModule> frame = Master->DataModuleOf(CObject(appseed::FrameProject));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Project()->get_Description().ToUtf8(), "Frame");
  EXPECT_EQ(frame->Project()->get_Tasks()->Count(), 0);
  EXPECT_EQ(frame->UpdateCount(), 0);
  // 24 hours divided by 8 working hours gives 3.0.
  EXPECT_EQ(frame->DurationFactor(), 3.0);  // the project's day has 8 hours
  EXPECT_EQ(frame->Project()->get_Application().get(), static_cast<IScheduleApplication*>(Master->Application().get()));
}

TEST_F(MasterData, ASpaceWithoutMasterDataCountsZeroAndGoesOn) {
  // The switch has to come before the load, which fetches the lists of the current space.
  Remote->SwitchSpace(appseed::EmptySpaceId);
  Splash.Log->Lines.clear();
  Master->LoadData();
  EXPECT_EQ(Splash.Log->Lines, (std::vector<std::string>{"Loading calendars: 0 calendars loaded",
                                                         "Loading resource classes: 0 resource classes loaded",
                                                         "Loading resources: 0 resources loaded",
                                                         "Loading projects: 0 projects loaded"}));
  // The dataset is opened even when there are no resources to show, so Active tells that the load
  // ran and not that rows exist.
  EXPECT_TRUE(Master->vdResources->Active());
}

TEST_F(MasterData, AFailingStepRaisesAndEndsTheLoadThere) {
  // With the polls stopped, no background request can use up one of the two failures queued below.
  StopEventPolls();
  // The resources' request and its one repeat both fail.
  Splash.Log->OnAdd = [this](const std::string& line) {
    // A step logs its text before its request and adds the count afterwards, so the bare line
    // marks the moment just before the request. Calendars and resource classes have loaded by then
    // and are not hit by the failures.
    if (line == "Loading resources: ") Service->FailNext(2, service::FailMode::Unavailable);
  };
  Splash.Log->Lines.clear();
  EXPECT_THROW(Master->LoadData(), EROException);
  // Two finished lines and the resources' line without its count; the projects' step never began.
  ASSERT_EQ(Splash.Log->Lines.size(), 3u);
  EXPECT_EQ(Splash.Log->Lines.back(), "Loading resources: ");
  // The update bracket is closed on the way out of the exception too, and the sink is not left
  // registered for a load that did not finish.
  EXPECT_EQ(Master->UpdateCount(), 0);
  EXPECT_FALSE(Remote->ServerUpdates.RegisteredEventHandler(contract::ServerUpdateSinkName));
  EXPECT_FALSE(Master->vdResources->Active());
}

TEST_F(MasterData, ASecondLoadMakesNewNameTables) {
  Master->LoadData();
  // Holding references keeps the old tables alive past UnloadData. Otherwise a new table could be
  // allocated at the freed address, and the comparison of pointers below would mean nothing.
  Ref<CHashtable> constraints = ConstraintNames();
  Ref<CSortedList> statuses = StatusNames();
  Master->UnloadData();
  EXPECT_FALSE(ConstraintNames());
  Master->LoadData();
  ASSERT_TRUE(ConstraintNames());
  EXPECT_NE(ConstraintNames().get(), constraints.get());
  EXPECT_NE(StatusNames().get(), statuses.get());
  // Still 2 and not 4: the second load starts from an emptied application instead of adding to the
  // first.
  EXPECT_EQ(Master->Application()->get_Calendars()->Count(), 2);
}

TEST_F(MasterData, UnloadDataUnregistersAndEmptiesTheApplication) {
  Master->LoadData();
  Master->UnloadData();
  // Unloading must take back the registration as well as the data, or pushes would still be
  // directed at a module with nothing loaded.
  EXPECT_FALSE(Remote->ServerUpdates.RegisteredEventHandler(contract::ServerUpdateSinkName));
  EXPECT_EQ(Master->Application()->get_Calendars()->Count(), 0);
  EXPECT_EQ(Master->Application()->get_Resources()->Count(), 0);
  EXPECT_FALSE(Master->vdResources->Active());
  EXPECT_EQ(Master->UpdateCount(), 0);
}

// --- Look-ups ---

TEST_F(MasterData, GetDataModuleByIDNeedsAnInt64) {
  Master->LoadData();
  CObject found = Master->GetDataModuleByID(CObject(appseed::PaintProject));
  ASSERT_FALSE(found.IsNull());
  EXPECT_EQ(Query<IProjectDataModule>(found.ToInterface())->get_Project()->get_ID().ToInt64(), appseed::PaintProject);
  // The key is matched by its boxed type as well as its value: the same number as an int32 finds
  // nothing. A miss, here or for the unknown 999, is a null object and not an exception.
  EXPECT_TRUE(Master->GetDataModuleByID(CObject(static_cast<int32_t>(appseed::PaintProject))).IsNull());
  EXPECT_TRUE(Master->GetDataModuleByID(CObject(int64_t{999})).IsNull());
}

TEST_F(MasterData, AddNewDatamoduleAppendsTheModuleAndItsProject) {
  Master->LoadData();
  Ref<TGanttDataModule> imported = MakeRef<TGanttDataModule>(Master->Application());
  // The project has no ID from the service yet. NextObjectID counts down from -1, so the look-up
  // below finds the module by a negative key.
  imported->Project()->set_ID(CObject(TdmMaster::NextObjectID()));
  Master->AddNewDatamodule(imported);
  // Projects and modules are separate lists that must grow together, here both from 2 to 3.
  ASSERT_EQ(Master->Projects()->Count(), 3);
  EXPECT_EQ(Master->DataModules()->Count(), 3);
  EXPECT_EQ(Master->DataModuleOf(imported->Project()->get_ID()).get(), imported.get());
}

TEST_F(MasterData, TheWriterOfTheListReadsAndWritesItAgain) {
  Master->LoadData();
  // The calls below take the lock again on the thread that holds it. If the lock were not
  // re-entrant, the test would hang here instead of failing.
  Master->BeginWrite();
  Master->AddNewDatamodule(MakeRef<TGanttDataModule>(Master->Application()));  // the write lock again
  EXPECT_FALSE(Master->GetDataModuleByID(CObject(appseed::FrameProject)).IsNull());  // and the read lock
  Master->EndWrite();
  EXPECT_EQ(Master->Projects()->Count(), 3);
}

TEST_F(MasterData, AnotherThreadsLookUpWaitsForTheOutermostEndWrite) {
  Master->LoadData();
  std::atomic<bool> released{false};
  std::atomic<bool> sawReleased{false};
  std::mutex m;
  std::condition_variable cv;
  bool started = false;
  // Two nested write locks, so that one EndWrite leaves the lock held at depth one.
  Master->BeginWrite();
  Master->BeginWrite();
  std::thread reader([&] {
    {
      // The flag is set under the mutex and tested as the wait's predicate, so a notification sent
      // before the main thread waits is not lost.
      std::lock_guard<std::mutex> guard(m);
      started = true;
    }
    cv.notify_one();
    Master->BeginRead();
    sawReleased = released.load();
    Master->EndRead();
  });
  {
    std::unique_lock<std::mutex> guard(m);
    // This shows only that the reader runs, not that it has reached BeginRead. The expectation
    // holds either way, since released is set before the lock opens.
    cv.wait(guard, [&] { return started; });
  }
  // Depth goes from 2 to 1. If this call already let the reader in, it could read released as
  // false.
  Master->EndWrite();
  released = true;  // only the outermost EndWrite below lets the reader in
  Master->EndWrite();
  // Joining first makes sure that sawReleased has its final value when it is checked.
  reader.join();
  EXPECT_TRUE(sawReleased.load());
}

TEST_F(MasterData, ReleaseProjectHandsTheProjectsModuleToTheShell) {
  Master->LoadData();
  Ref<IProject> paint = Master->DataModuleOf(CObject(appseed::PaintProject))->Project();
  try {
    // The call is expected to throw; FAIL is reached only if it returns.
    Master->ReleaseProject(paint);
    FAIL() << "the headless shell has no release wizard";
  } catch (const InvalidOperationException& e) {
    // The message is checked because another InvalidOperationException would reach this handler
    // too.
    EXPECT_NE(std::string(e.what()).find("release wizard"), std::string::npos);
  }
}

// --- The resource dataset ---

TEST_F(MasterData, TheResourceDatasetLooksUpByDescriptionOnly) {
  Master->LoadData();
  // Lookup searches by the first argument's column and returns the value of the column named last,
  // here the resource itself as a boxed interface.
  CObject first = Master->vdResources->Lookup(CString(u"Description"), CObject(CString(appseed::WelderDescription)),
                                              CString(u"Resource"));
  Ref<IResource> resource = Query<IResource>(first.ToInterface());
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->get_ID().ToInt64(), appseed::Welder1);  // the first of the two in list order
  // No match gives a null object, whereas a key column other than Description raises, as the next
  // check shows.
  EXPECT_TRUE(Master->vdResources->Lookup(CString(u"Description"), CObject(CString(u"Painter")), CString(u"Resource"))
                  .IsNull());
  EXPECT_THROW(Master->vdResources->Lookup(CString(u"ID"), CObject(appseed::Welder1), CString(u"Resource")),
               ArgumentOutOfRangeException);
}

TEST_F(MasterData, TheResourceDatasetLocatesByIDAndShowsEachResource) {
  Master->LoadData();
  // Locate moves the dataset's cursor, and the field objects then read from that row. Welder2 is
  // the second row, so the zero-based index is 1.
  EXPECT_TRUE(Master->vdResources->Locate(CString(u"ID"), CObject(appseed::Welder2), 0));
  EXPECT_EQ(Master->vdResources->Index(), 1);
  EXPECT_EQ(Master->vdResourcesID->AsLargeInt(), appseed::Welder2);
  EXPECT_EQ(Master->vdResourcesDescription->AsString().ToUtf8(), "Welder");
  // A failed Locate returns false and leaves the cursor on the row it had.
  EXPECT_FALSE(Master->vdResources->Locate(CString(u"ID"), CObject(int64_t{999}), 0));
  EXPECT_EQ(Master->vdResources->Index(), 1);  // unchanged
}

// --- Local object IDs ---

TEST(NextObjectID, CountsDownFromMinusOneAcrossASpaceSwitch) {
  // In a fresh process, so that no other test has drawn an ID yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs the statement in a newly started process, where the counter is
  // untouched. The draws go left to right: -1, -2, then -3 after one module has replaced another,
  // so the counter does not belong to an instance. The exit code carries the result, as
  // expectations in the child would not count in the parent.
  EXPECT_EXIT(
      {
        bool ok = TdmMaster::NextObjectID() == -1 && TdmMaster::NextObjectID() == -2;
        Ref<TdmMaster> old = MakeRef<TdmMaster>();
        old->DataModuleDestroy();
        old = nullptr;
        Ref<TdmMaster> next = MakeRef<TdmMaster>();
        ok = ok && TdmMaster::NextObjectID() == -3;
        next->DataModuleDestroy();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zelqo
