#include "app/windows/resourceload/TProfilerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

// Records the calls with the thread they came on; RunProfiler can be held until released or
// cancelled, or made to throw.
class FakeOwner : public IProfilerThreadOwner {
 public:
  void PrepareRun() override { Record("PrepareRun"); }
  void RunProfiler() override {
    Record("RunProfiler");
    std::unique_lock lock(Mutex);
    Running = true;
    Changed.notify_all();
    Changed.wait(lock, [this] { return !Hold || Cancelled; });
    Running = false;
    if (Cancelled) throw std::runtime_error("cancelled");
    if (Throw) {
      Throw = false;
      throw std::runtime_error("profiler failed");
    }
  }
  void CancelRun() override {
    std::lock_guard lock(Mutex);
    Cancelled = true;
    Changed.notify_all();
  }
  void NotifyProjectList() override {
    Record("NotifyProjectList");
    // The thread's own notification raises change events whose requests are ignored. A request
    // of the test itself may still be pending here (it can land while the thread takes the
    // first one), so only what this call adds counts.
    const bool pendingBefore = Thread && Thread->RefreshNeeded();
    if (Thread) Thread->Refresh(false);
    NotifyRequestedRefresh = Thread && !pendingBefore && Thread->RefreshNeeded();
  }
  void RefreshInterfaceFromThread() override { Record("RefreshInterfaceFromThread"); }
  void ShowRunError(const CString& message) override { Record("ShowRunError " + message.ToUtf8()); }

  void Record(const std::string& call) {
    std::lock_guard lock(Mutex);
    Calls.push_back(call + (std::this_thread::get_id() == Gui ? " (GUI)" : " (thread)"));
  }
  std::vector<std::string> TakeCalls() {
    std::lock_guard lock(Mutex);
    return std::exchange(Calls, {});
  }
  void WaitRunning() {
    std::unique_lock lock(Mutex);
    Changed.wait(lock, [this] { return Running; });
  }
  void Release() {
    std::lock_guard lock(Mutex);
    Hold = false;
    Changed.notify_all();
  }

  std::mutex Mutex;
  std::condition_variable Changed;
  std::vector<std::string> Calls;
  std::thread::id Gui = std::this_thread::get_id();
  TProfilerThread* Thread = nullptr;
  bool Hold = false;
  bool Running = false;
  bool Cancelled = false;
  bool Throw = false;
  bool NotifyRequestedRefresh = true;
};

class ProfilerThreadTest : public ::testing::Test {
 protected:
  // The clock stands still at 0: only immediate requests become due.
  ProfilerThreadTest() : Clock(CDateTime(), CTimeSpan(int64_t{0})), Installed(Clock) {}

  // Serves the synchronised calls of one run: PrepareRun, NotifyProjectList and
  // RefreshInterfaceFromThread, or PrepareRun and ShowRunError.
  // One WaitAndProcess may serve several: a call posted while it runs is served with it.
  void ServeCalls(size_t count) {
    for (size_t served = 0; served < count;) served += Dispatcher->WaitAndProcess();
  }

  FixedClock Clock;
  ScopedClock Installed;
  FakeOwner Owner;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
};

TEST_F(ProfilerThreadTest, ARunPreparesOnTheGuiThreadProfilesOnItsOwnAndWritesBackOnTheGuiThread) {
  TProfilerThread thread(Owner, Dispatcher);
  Owner.Thread = &thread;
  EXPECT_TRUE(thread.RefreshNeeded());  // the first run is pending from the start
  thread.Refresh(true);
  ServeCalls(3);
  thread.Terminate();
  EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"PrepareRun (GUI)", "RunProfiler (thread)",
                                                         "NotifyProjectList (GUI)",
                                                         "RefreshInterfaceFromThread (GUI)"}));
  EXPECT_FALSE(Owner.NotifyRequestedRefresh);  // its own notification requested nothing
}

TEST_F(ProfilerThreadTest, AFailedRunShowsItsMessageAndTheNextRequestRunsAgain) {
  TProfilerThread thread(Owner, Dispatcher);
  Owner.Throw = true;
  thread.Refresh(true);
  ServeCalls(2);
  EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"PrepareRun (GUI)", "RunProfiler (thread)",
                                                         "ShowRunError profiler failed (GUI)"}));
  thread.Refresh(true);
  ServeCalls(3);
  thread.Terminate();
  EXPECT_EQ(Owner.TakeCalls().back(), "RefreshInterfaceFromThread (GUI)");
}

TEST_F(ProfilerThreadTest, TerminateDuringARunCancelsItAndReportsNothing) {
  TProfilerThread thread(Owner, Dispatcher);
  Owner.Hold = true;
  thread.Refresh(true);
  ServeCalls(1);
  Owner.WaitRunning();
  thread.Terminate();
  EXPECT_TRUE(Owner.Cancelled);
  EXPECT_EQ(Dispatcher->ProcessPending(), 0u);
  EXPECT_EQ(Owner.TakeCalls(), (std::vector<std::string>{"PrepareRun (GUI)", "RunProfiler (thread)"}));
}

TEST_F(ProfilerThreadTest, TerminateDropsACallThatWaitsForTheGuiThread) {
  TProfilerThread thread(Owner, Dispatcher);
  thread.Refresh(true);
  while (Dispatcher->PendingCount() == 0) std::this_thread::yield();
  thread.Terminate();  // returns although PrepareRun was never served
  Dispatcher->ProcessPending();
  EXPECT_TRUE(Owner.TakeCalls().empty());
}

}  // namespace
}  // namespace zelqo
