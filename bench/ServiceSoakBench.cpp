// The local service under load and after it, as an operator runs it: zelqo-service as its own
// process on a temporary database with the test seed, over loopback.
//
// Soak: 50 clients log in and each applies 200 small batches (one new task of project P1
// each) while 10 others read the project, for at most two minutes. Checks that no edit is
// lost or doubled (P1 ends with the seed's tasks plus one per accepted batch) and that every
// client was answered; counters: batches per second, the 99th-percentile answer time of a
// batch, and the service's resident memory after the first 10 seconds and at the end (goal:
// the end within 1.5 times the first).
//
// Idle sessions: 10,000 logins that never log out, in the bench's own process with a fixed
// clock; then the clock passes the idle time and one call ends them. Counters: resident
// memory at the start, with the sessions, and after the expiry (goal: within 1.5 times the
// start).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Smoke.h"
#include "StartOnce.h"
#include "framework/testing/BuildPaths.h"
#include "framework/testing/FixedClock.h"
#include "remote/channel/ClientID.h"
#include "remote/channel/TROHttpChannel.h"
#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/TRORemoteService.h"
#include "service/core/LocalService.h"
#include "service/testing/SeedAccounts.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

namespace seed = service::testing;
using namespace contract;

const int kWriters = static_cast<int>(bench::SmokeOr(50, 3)), kReaders = static_cast<int>(bench::SmokeOr(10, 1)),
          kBatchesPerWriter = static_cast<int>(bench::SmokeOr(200, 5));
constexpr auto kLongest = std::chrono::minutes(2);
constexpr auto kFirstMeasure = std::chrono::seconds(10);
constexpr int kSeedTasksOfP1 = 3;

// One client: a message, a channel and the two services, with a client id of its own.
struct Client {
  explicit Client(const std::string& url) {
    Message.SetClientID(NewClientID());
    Channel.TargetUrl = url;
    for (auto* component : {&Zelqo, &Login}) {
      component->Message = &Message;
      component->Channel = &Channel;
    }
    Zelqo.ServiceName = ZelqoServiceName;
    Login.ServiceName = LoginServiceName;
  }
  bool LoginAsOwner() {
    return Login.GetService<ILoginService>()->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false) !=
           nullptr;
  }
  Ref<IZelqoService> Service() { return Zelqo.GetService<IZelqoService>(); }

  TROBinMessage Message;
  TROHttpChannel Channel;
  TRORemoteService Zelqo, Login;
};

// Resident memory of a process in kB (VmRSS of /proc/<pid>/status).
int64_t ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6));
  return -1;
}

Ref<UpdateableObjectArray> OneTask(int64_t temporaryId, const std::string& description) {
  auto task = MakeRef<Task>();
  task->set_ID(temporaryId);
  task->set_State(UpdateState_Inserted);
  task->set_ProjectID(seed::P1);
  task->set_Description(CString(description));
  auto batch = MakeRef<UpdateableObjectArray>();
  batch->Add(task);
  return batch;
}

void BM_ServiceSoak(benchmark::State& state) {
  bench::StartContractOnce();
  for (auto _ : state) {
    testing::TestFolder folder("zelqo-soak");
    testing::ListeningService service((folder.Path() / "soak.db").string());
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + kLongest;
    std::atomic<int64_t> accepted{0}, refused{0}, unanswered{0};
    std::atomic<bool> writing{true};
    std::mutex timesLock;
    std::vector<double> times;
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
      threads.emplace_back([&, w] {
        Client client(service.Url());
        if (!client.LoginAsOwner()) {
          unanswered += kBatchesPerWriter;
          return;
        }
        std::vector<double> own;
        for (int b = 0; b < kBatchesPerWriter && std::chrono::steady_clock::now() < deadline; ++b) {
          const auto sent = std::chrono::steady_clock::now();
          try {
            Ref<UpdateableObjectArray> answer =
                client.Service()->ApplyUpdates(OneTask(-1 - b, "w" + std::to_string(w) + "-" + std::to_string(b)));
            (answer->get_Items(0)->get_Failed() ? refused : accepted) += 1;
          } catch (const std::exception&) {
            ++unanswered;
          }
          own.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        }
        std::lock_guard guard(timesLock);
        times.insert(times.end(), own.begin(), own.end());
      });
    for (int r = 0; r < kReaders; ++r)
      threads.emplace_back([&] {
        Client client(service.Url());
        if (!client.LoginAsOwner()) return;
        while (writing) {
          Ref<UpdateableObjectArray> imports;
          try {
            client.Service()->Project(seed::P1, imports);
          } catch (const std::exception&) {
            ++unanswered;
          }
        }
      });
    int64_t firstKb = -1;
    std::thread sampler([&] {
      while (writing && std::chrono::steady_clock::now() < started + kFirstMeasure)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      firstKb = ResidentKb(service.Pid());
    });
    for (int w = 0; w < kWriters; ++w) threads[w].join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    writing = false;
    for (size_t r = kWriters; r < threads.size(); ++r) threads[r].join();
    sampler.join();
    const int64_t endKb = ResidentKb(service.Pid());

    Client check(service.Url());
    check.LoginAsOwner();
    Ref<UpdateableObjectArray> imports;
    const int64_t stored = check.Service()->Project(seed::P1, imports)->get_Tasks()->get_Count() - kSeedTasksOfP1;
    std::sort(times.begin(), times.end());
    state.counters["batches_per_s"] = static_cast<double>(accepted) / seconds;
    state.counters["p99_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100];
    state.counters["accepted"] = static_cast<double>(accepted);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["unanswered"] = static_cast<double>(unanswered);
    state.counters["stored_minus_accepted"] = static_cast<double>(stored - accepted);
    state.counters["rss_10s_MB"] = static_cast<double>(firstKb) / 1024;
    state.counters["rss_end_MB"] = static_cast<double>(endKb) / 1024;
    state.counters["rss_end_per_10s"] = firstKb > 0 ? static_cast<double>(endKb) / static_cast<double>(firstKb) : 0;
    if (stored != accepted) state.SkipWithError("an edit was lost or doubled");
    if (unanswered != 0) state.SkipWithError("a client was not answered");
  }
}
BENCHMARK(BM_ServiceSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int64_t OwnResidentKb() {
  malloc_trim(0);
  return ResidentKb(getpid());
}

void BM_IdleSessionsExpire(benchmark::State& state) {
  bench::StartContractOnce();
  const int kLogins = static_cast<int>(bench::SmokeOr(10000, 40)), kThreads = 4;
  for (auto _ : state) {
    FixedClock clock(CDateTime::Create(2026, 3, 2, 9, 0, 0, 0), CTimeSpan::Create(0, 0, 0));
    ScopedClock installed(clock);
    testing::TestFolder folder("zelqo-idle");
    service::ServiceOptions options;
    options.DbPath = (folder.Path() / "idle.db").string();
    options.SeedPath = build_paths::ServiceSeed;
    service::TLocalService service(options);
    service.Start();
    const int64_t startKb = OwnResidentKb();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&] {
        for (int i = 0; i < kLogins / kThreads; ++i) Client(service.Url()).LoginAsOwner();
      });
    for (std::thread& thread : threads) thread.join();
    const int64_t loggedInKb = OwnResidentKb();
    const size_t sessions = service.SessionCountOf(seed::OwnerId);
    clock.Utc = clock.Utc + CTimeSpan::Create(12, 1, 0);
    Client last(service.Url());
    last.LoginAsOwner();
    last.Service()->Calendars();
    const int64_t expiredKb = OwnResidentKb();
    state.counters["sessions"] = static_cast<double>(sessions);
    state.counters["sessions_after"] = static_cast<double>(service.SessionCountOf(seed::OwnerId));
    state.counters["rss_start_MB"] = static_cast<double>(startKb) / 1024;
    state.counters["rss_sessions_MB"] = static_cast<double>(loggedInKb) / 1024;
    state.counters["rss_expired_MB"] = static_cast<double>(expiredKb) / 1024;
    state.counters["rss_expired_per_start"] = static_cast<double>(expiredKb) / static_cast<double>(startKb);
    service.Stop();
  }
}
BENCHMARK(BM_IdleSessionsExpire)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zelqo
