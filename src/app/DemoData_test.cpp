// The demo data set of demo/: the local service takes the seed, the settings template's
// stored login is accepted, and the demo account's active space loads with the master data
// that the unattended run and the screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "framework/testing/FixedClock.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "remote/testing/RecordingSplashLog.h"

namespace zelqo {
namespace {

// Gives each test a demo service of its own and a remote data module that talks to it. Service is
// a member initialiser, so its URL is known by the time SetUp runs; Master stays null unless a
// test loads the master data.
class DemoData : public ::testing::Test {
 protected:
  void SetUp() override {
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", Service->Url()}, Dispatcher);
    SetRemoteData(Remote);
  }
  void TearDown() override {
    // Taken down in the reverse order of use: the master data was loaded through Remote, and
    // Remote talks to Service, which therefore stops last.
    if (Master) {
      Master->DataModuleDestroy();
      SetDmMaster(nullptr);
    }
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    Service->Stop();
  }

  template <class I>
  static std::vector<std::string> Descriptions(const Ref<IList>& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list->Count(); ++i)
      names.push_back(Query<I>(list->get_Item(i).ToInterface())->get_Description().ToUtf8());
    return names;
  }

  // Declared first, so it exists before the other members and is destroyed after them; its log
  // holds the lines that LoadData reports.
  testing::RecordingSplashLogScope Splash;
  std::unique_ptr<service::TLocalService> Service = testing::StartDemoService();
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;
};

TEST_F(DemoData, TheStoredLoginOpensTheWorkshopWithItsMasterDataAndProjects) {
  const testing::StoredLogin login = testing::DemoLogin();
  EXPECT_EQ(login.Username.ToUtf8(), "demo@zelqo.example");
  // Asserted rather than expected, as everything below needs the session.
  ASSERT_TRUE(Remote->Login(login.Username, login.Password, false));

  Ref<IList> spaces = Remote->GetSpaces();
  std::vector<std::string> active;
  for (int32_t i = 0; i < spaces->Count(); ++i) {
    Ref<ISpace> space = Query<ISpace>(spaces->get_Item(i).ToInterface());
    // The account sees two spaces, and just one of them may be active.
    if (space->get_IsActive()) active.push_back(space->get_Name().ToUtf8());
  }
  EXPECT_EQ(spaces->Count(), 2);
  EXPECT_EQ(active, std::vector<std::string>{"Demo workshop"});

  Master = MakeRef<TdmMaster>();
  // Registered before LoadData, and cleared again in TearDown.
  SetDmMaster(Master);
  Master->LoadData();
  // Compares whole lines in order, so adding a calendar, resource or project to the demo seed
  // means changing the counts here and the names below.
  EXPECT_EQ(Splash.Log->Lines, (std::vector<std::string>{"Loading calendars: 2 calendars loaded",
                                                         "Loading resource classes: 1 resource classes loaded",
                                                         "Loading resources: 3 resources loaded",
                                                         "Loading projects: 3 projects loaded"}));
  Ref<IS95Application> application = Master->Application();
  EXPECT_EQ(Descriptions<ICalendar>(application->get_Calendars()),
            (std::vector<std::string>{"Standard", "Standard (Christmas)"}));
  EXPECT_EQ(Descriptions<IResource>(application->get_Resources()), (std::vector<std::string>{"Ann", "Bob", "Saw 1"}));
  EXPECT_EQ(Descriptions<IUnitOfMeasure>(application->get_UnitOfMeasures()), (std::vector<std::string>{"mm", "pcs"}));
  EXPECT_EQ(Descriptions<IProject>(Master->Projects()),
            (std::vector<std::string>{"Workshop extension", "Office move", "New line design"}));
}

// What ./run.sh does on a new database: the demo's dates from the day it is made.
TEST(DemoDataFromToday, TheFirstProjectStartsOnTheNextMondayAfterTheDayTheDatabaseWasMade) {
  // Wednesday 16 December 2026, 10:00.
  FixedClock clock(CDateTime::Create(2026, 12, 16, 10, 0, 0, 0), CTimeSpan::Zero());
  // Pinned before the service is made, so that the seed's dates are counted from this day and not
  // from the day of the test run.
  ScopedClock pinned(clock);
  service::ServiceOptions options;
  // Leaves no file behind, and each run starts on a new database, which the seed then fills.
  options.DbPath = ":memory:";
  options.SeedPath = (testing::DemoFolder() / "seed.xml").string();
  options.SeedFromToday = true;
  service::TLocalService service(options);
  service.Start();
  // Both projects are read while the service still runs; the maps are keyed by task name.
  std::map<std::string, Ref<ITask>> extension = testing::ReadProjectTasks(service.Url(), 100);
  std::map<std::string, Ref<ITask>> move = testing::ReadProjectTasks(service.Url(), 200);
  service.Stop();
  // Checked first because operator[] would add a null entry for a missing name, and the next line
  // would call through it.
  ASSERT_EQ(extension.count("Cut steel"), 1u);
  // The 16th is a Wednesday, so the next Monday is five days on, the 21st.
  EXPECT_EQ(extension["Cut steel"]->get_Start(), CDateTime::Create(2026, 12, 21, 8, 0, 0, 0));
  // Wednesday of the same week, two days after the start.
  EXPECT_EQ(extension["Weld frame"]->get_Stop(), CDateTime::Create(2026, 12, 23, 12, 0, 0, 0));
  // The started project's work lies in the week before.
  ASSERT_EQ(move.count("Pack offices"), 1u);
  // Monday the 14th is seven days before the 21st, so this work began two days before the database
  // was made.
  EXPECT_EQ(move["Pack offices"]->get_Start(), CDateTime::Create(2026, 12, 14, 8, 0, 0, 0));
}

TEST_F(DemoData, TheSecondAccountSharesTheWorkshop) {
  // Logs in with the first account and looks for the second among the users it is shown.
  ASSERT_TRUE(Remote->Login(CString(u"demo@zelqo.example"), testing::DemoLogin().Password, false));
  Ref<IList> users = Remote->GetUsers();
  std::vector<std::string> emails;
  for (int32_t i = 0; i < users->Count(); ++i)
    emails.push_back(Query<IUser>(users->get_Item(i).ToInterface())->get_Email().ToUtf8());
  // Searches the list instead of comparing it whole, so neither the order nor further users
  // matter.
  EXPECT_NE(std::find(emails.begin(), emails.end(), "ann.lee@zelqo.example"), emails.end());
}

}  // namespace
}  // namespace zelqo
