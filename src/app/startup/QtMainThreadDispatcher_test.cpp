#include "app/startup/QtMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelqo {
namespace {

TEST(QtDispatcher, WorkPostedFromAnotherThreadRunsOnTheGuiThreadInPostingOrder) {
  Ref<IMainThreadDispatcher> dispatcher = MakeRef<QtMainThreadDispatcher>();
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      dispatcher->Post([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  poster.join();
  EXPECT_TRUE(order.empty());  // queued, not run on the posting thread
  QApplication::processEvents();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// The GUI thread handles its events while work runs aside: here the work waits for an event
// that only the GUI thread can handle.
TEST(QtDispatcher, WorkRunAsideLetsTheGuiThreadHandleItsEventsMeanwhile) {
  Ref<IMainThreadDispatcher> dispatcher = MakeRef<QtMainThreadDispatcher>();
  std::atomic<bool> handled{false};
  bool seenAside = false;
  std::thread::id workThread;
  dispatcher->Post([&] { handled = true; });
  dispatcher->RunAside([&] {
    workThread = std::this_thread::get_id();
    // Bounded: a GUI thread that does not handle events fails the test instead of hanging it.
    for (int i = 0; i < 1000 && !handled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seenAside = handled;
  });
  EXPECT_TRUE(seenAside);
  EXPECT_NE(workThread, std::this_thread::get_id());
}

TEST(QtDispatcher, AnExceptionOfWorkRunAsideReachesTheCaller) {
  Ref<IMainThreadDispatcher> dispatcher = MakeRef<QtMainThreadDispatcher>();
  EXPECT_THROW(dispatcher->RunAside([] { throw std::runtime_error("refused"); }), std::runtime_error);
  int ran = 0;
  dispatcher->RunAside([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace zelqo
