// The local service over a database file: what survives a restart, seeding a database that
// holds data, and the zelqo-service program itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/testing/BuildPaths.h"
#include "remote/channel/testing/ServiceFixture.h"
#include "remote/contract/testing/StructEquality.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"

namespace zelqo::testing {
namespace {

using namespace contract;

class PersistenceTest : public ::testing::Test {
 protected:

  // Every call names the same database and the same seed, so a second call within one test is a
  // restart on the data the first one left.
  std::unique_ptr<service::TLocalService> StartService() {
    service::ServiceOptions options;
    options.DbPath = DbPath();
    options.SeedPath = build_paths::ServiceSeed;
    auto localService = std::make_unique<service::TLocalService>(options);
    localService->Start();
    return localService;
  }
  std::string DbPath() const { return (dir_ / "service.db").string(); }

  // Must stay declared before dir_, which binds to this folder's path: members are initialized in
  // declaration order.
  TestFolder folder_{"zelqo-service"};
  const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(PersistenceTest, ARestartedServiceAnswersAsBefore) {
  // Lives outside the block so the answer outlasts the first service, which must be stopped and
  // gone before the second opens the same file.
  Ref<CalendarArray> before;
  {
    auto first = StartService();
    EXPECT_FALSE(first->SeedSkipped());
    ServiceClient client(first->Url());
    ASSERT_TRUE(client.LoginAsOwner());
    before = client.Zelqo()->Calendars();
    first->Stop();
  }
  auto second = StartService();
  // The seed named again finds data and leaves it alone.
  EXPECT_TRUE(second->SeedSkipped());
  ServiceClient client(second->Url());
  ASSERT_TRUE(client.LoginAsOwner());
  Ref<CalendarArray> after = client.Zelqo()->Calendars();
  // Compares by value: the two arrays are separate objects decoded from separate answers.
  EXPECT_TRUE(testing_contract::ValuesEqual(before.get(), after.get()));
  EXPECT_EQ(client.Zelqo()->Projects()->get_Count(), 3);
}

TEST_F(PersistenceTest, TheDatabaseHoldsNoDigestInClear) {
  {
    auto localService = StartService();
    ServiceClient client(localService->Url());
    ASSERT_TRUE(client.LoginAsOwner());
    ASSERT_TRUE(client.Login(u"new.account@example.com", u"3a6e8affacd419b3dd24d8e4298e5799", true));
    localService->Stop();
  }
  // Every file in the folder is searched, not just service.db, since SQLite may keep data in side
  // files next to the database.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Two digests come from the seed and one from an account made through Login, so both ways into
    // the database are covered.
    for (const char16_t* digest : {seed::OwnerDigest, seed::MemberDigest, u"3a6e8affacd419b3dd24d8e4298e5799"})
      EXPECT_EQ(bytes.find(Utf16ToUtf8(digest)), std::string::npos) << entry.path();
  }
}

// Also registered as the CTest test zelqo_service_program.
class ProgramTest : public PersistenceTest {};

TEST_F(ProgramTest, PrintsItsPortAndAnswers) {
  ServiceProcess process(ServiceProcess::OnFreePort(DbPath()));
  const std::string line = process.ReadLine();
  const std::string prefix = "Listening on 127.0.0.1 port ";
  // Searching backwards from position 0 can match only at the start, so this means the line begins
  // with the prefix.
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  // Reads the digits after the prefix and stops at the first other character, such as the line's
  // end.
  const int port = std::stoi(line.substr(prefix.size()));
  ASSERT_GT(port, 0);
  ServiceClient client("http://127.0.0.1:" + std::to_string(port) + "/handler.ashx/bin");
  EXPECT_FALSE(CString::IsNullOrEmpty(client.LoginService()->Hello()));
  EXPECT_TRUE(client.LoginAsOwner());
}

// The invitation is written by a service inside the test, which is then stopped; the program reads
// it from the database file alone.
TEST_F(ProgramTest, PrintsTheOutboxWithItsInvitationLinks) {
  {
    auto localService = StartService();
    ServiceClient client(localService->Url());
    ASSERT_TRUE(client.LoginAsOwner());
    ASSERT_TRUE(client.Zelqo()->InviteNewUser(CString(u"cleo@example.com"), ObjectType_Space, seed::DemoSpaceId,
                                              AccessRight_Read));
    localService->Stop();
  }
  ServiceProcess process({"--db", DbPath(), "--outbox"});
  std::string printed;
  // Lines keep their line break, as the check for the address below shows, so a blank line within
  // a mail does not end the loop; only an empty string does.
  for (std::string line = process.ReadLine(); !line.empty(); line = process.ReadLine()) printed += line;
  EXPECT_NE(printed.find("To: cleo@example.com\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("/confirm/"), std::string::npos) << printed;
}

}  // namespace
}  // namespace zelqo::testing
