// What a restart leaves of the update batches: a batch whose answer was lost is applied once
// when resent to the restarted service, and a service killed (SIGKILL) in the middle of a
// batch restarts with every batch whole or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/testing/BuildPaths.h"
#include "remote/channel/testing/ServiceFixture.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"

namespace zelqo::testing {
namespace {

using namespace contract;

// A new project with tasks under it, all numbered from first down.
Ref<UpdateableObjectArray> ProjectWithTasks(int64_t first, int tasks) {
  auto batch = MakeRef<UpdateableObjectArray>();
  auto project = MakeRef<contract::Project>();
  project->set_ID(first);
  project->set_State(UpdateState_Inserted);
  project->set_Description(CString("Batch " + std::to_string(-first)));
  batch->Add(project);
  for (int i = 1; i <= tasks; ++i) {
    auto task = MakeRef<Task>();
    task->set_ID(first - i);
    task->set_State(UpdateState_Inserted);
    task->set_ProjectID(first);
    task->set_Description(CString("Task " + std::to_string(i)));
    batch->Add(task);
  }
  return batch;
}

// The number of tasks the service holds for each project whose description starts with
// "Batch ", by description.
std::map<std::string, int32_t> BatchesStored(ServiceClient& client) {
  std::map<std::string, int32_t> stored;
  Ref<ProjectArray> projects = client.Zelqo()->Projects();
  for (int32_t i = 0; i < projects->get_Count(); ++i) {
    const std::string name = projects->get_Items(i)->get_Description().ToUtf8();
    if (!name.starts_with("Batch ")) continue;
    Ref<UpdateableObjectArray> imports;
    stored[name] = client.Zelqo()->Project(projects->get_Items(i)->get_ID(), imports)->get_Tasks()->get_Count();
  }
  return stored;
}

class RestartTest : public ::testing::Test {
 protected:
  std::unique_ptr<service::TLocalService> StartService() {
    service::ServiceOptions options;
    options.DbPath = (Folder.Path() / "service.db").string();
    options.SeedPath = build_paths::ServiceSeed;
    auto started = std::make_unique<service::TLocalService>(options);
    started->Start();
    return started;
  }
  TestFolder Folder{"zelqo-restart"};
};

TEST_F(RestartTest, ABatchResentAfterARestartIsAppliedOnce) {
  Ref<UpdateableObjectArray> batch = ProjectWithTasks(-1, 3);
  auto first = StartService();
  ServiceClient client(first->Url());
  ASSERT_TRUE(client.LoginAsOwner());
  // Applied; the answer is taken as lost.
  const int64_t projectId = client.Zelqo()->ApplyUpdates(batch)->get_Items(0)->get_NewID();
  first->Stop();
  first.reset();

  auto second = StartService();
  client.channel.TargetUrl = second->Url();
  // The same client (its id is the session key) logs in again and sends the same structs.
  ASSERT_TRUE(client.LoginAsOwner());
  Ref<UpdateableObjectArray> answer = client.Zelqo()->ApplyUpdates(batch);
  ASSERT_EQ(answer->get_Count(), 4);
  EXPECT_FALSE(answer->get_Items(0)->get_Failed());
  EXPECT_EQ(answer->get_Items(0)->get_NewID(), projectId);
  Ref<UpdateableObjectArray> imports;
  Ref<contract::Project> stored = client.Zelqo()->Project(projectId, imports);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Version(), 1);
  EXPECT_EQ(stored->get_Tasks()->get_Count(), 3);
  EXPECT_EQ(BatchesStored(client).size(), 1u);
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST_F(RestartTest, AServiceKilledInTheMiddleOfABatchKeepsEveryBatchWholeOrNotAtAll) {
  constexpr int kRounds = 20;
  constexpr int kTasks = 50;
  const std::string db = (Folder.Path() / "killed.db").string();
  // Fixed seed: a failing round can be run again.
  std::mt19937 random(20261216);
  ServiceClient client("");
  int64_t nextId = -1;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::vector<Ref<UpdateableObjectArray>> sent;
    {
      ListeningService service(db);
      client.channel.TargetUrl = service.Url();
      ASSERT_TRUE(client.LoginAsOwner());
      // Batches go one after another from their own thread until the service dies; the kill
      // comes after a random number of answers, so it meets the next batch at a random point.
      const int answersBeforeKill = std::uniform_int_distribution<int>(0, 2)(random);
      std::atomic<int> answered{0};
      std::atomic<bool> done{false};
      std::mutex sentLock;
      std::thread sender([&] {
        ServiceClient own("");
        own.message.SetClientID(client.message.ClientID());
        own.channel.TargetUrl = service.Url();
        for (;;) {
          Ref<UpdateableObjectArray> batch = ProjectWithTasks(nextId, kTasks);
          {
            std::lock_guard guard(sentLock);
            sent.push_back(batch);
            nextId -= kTasks + 1;
          }
          try {
            own.Zelqo()->ApplyUpdates(batch);
          } catch (const std::exception&) {
            break;
          }
          ++answered;
        }
        done = true;
      });
      while (answered < answersBeforeKill && !done) std::this_thread::yield();
      service.Kill();
      sender.join();
    }
    EXPECT_EQ(IntegrityCheck(db), "ok");
    ListeningService restarted(db);
    client.channel.TargetUrl = restarted.Url();
    ASSERT_TRUE(client.LoginAsOwner());
    for (const auto& [name, tasks] : BatchesStored(client)) EXPECT_EQ(tasks, kTasks) << name;
    // The batch whose answer never came, resent: applied once.
    ASSERT_FALSE(sent.empty());
    Ref<UpdateableObjectArray> answer = client.Zelqo()->ApplyUpdates(sent.back());
    EXPECT_FALSE(answer->get_Items(0)->get_Failed());
    const auto stored = BatchesStored(client);
    const auto* project = static_cast<contract::Project*>(sent.back()->get_Items(0).get());
    EXPECT_EQ(stored.at(project->get_Description().ToUtf8()), kTasks);
  }
}

}  // namespace
}  // namespace zelqo::testing
