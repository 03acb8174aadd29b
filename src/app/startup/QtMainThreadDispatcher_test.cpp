#include "app/startup/QtMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
}  // namespace zelqo
