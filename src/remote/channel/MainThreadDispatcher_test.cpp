/*
 * Checks the dispatcher's order, running thread, nested posting, exceptions and bounded wait.
 * Where a second thread posts, it is joined before the queue is processed, so the results don't
 * depend on timing.
 */
#include "remote/channel/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace zelqo {
namespace {

TEST(TManualDispatcher, RunsPostedWorkOnTheProcessingThreadInOrder) {
  auto dispatcher = MakeRef<TManualDispatcher>();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      dispatcher->Post([&, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  // After the join all three pieces are queued, yet order is still empty because Post runs
  // nothing.
  poster.join();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(dispatcher->ProcessPending(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(TManualDispatcher, WorkPostedByWorkRunsInTheSamePass) {
  auto dispatcher = MakeRef<TManualDispatcher>();
  int ran = 0;
  dispatcher->Post([&] {
    ++ran;
    // This Post takes the dispatcher's lock from inside running work, so it would deadlock if
    // ProcessPending held that lock during the call.
    dispatcher->Post([&] { ++ran; });
  });
  EXPECT_EQ(dispatcher->ProcessPending(), 2u);
  EXPECT_EQ(ran, 2);
}

TEST(TManualDispatcher, AFailingPieceLeavesTheRestQueued) {
  auto dispatcher = MakeRef<TManualDispatcher>();
  int ran = 0;
  dispatcher->Post([] { throw std::runtime_error("boom"); });
  dispatcher->Post([&] { ++ran; });
  EXPECT_THROW(dispatcher->ProcessPending(), std::runtime_error);
  // The throwing piece was popped before it ran, so one of the two remains and the next pass
  // starts with it.
  EXPECT_EQ(dispatcher->PendingCount(), 1u);
  dispatcher->ProcessPending();
  EXPECT_EQ(ran, 1);
}

TEST(TManualDispatcher, ABoundedWaitRunsOnePieceOfWorkPostedMeanwhileOrGivesUp) {
  auto dispatcher = MakeRef<TManualDispatcher>();
  std::vector<int> order;
  // Nothing comes: the wait ends with nothing run.
  EXPECT_FALSE(dispatcher->WaitAndProcessOneFor(std::chrono::milliseconds(1)));
  std::thread poster([&] {
    dispatcher->Post([&] { order.push_back(0); });
    dispatcher->Post([&] { order.push_back(1); });
  });
  poster.join();
  // The work is there: no wait, and only the first piece runs.
  EXPECT_TRUE(dispatcher->WaitAndProcessOneFor(std::chrono::milliseconds(1)));
  EXPECT_EQ(order, std::vector<int>{0});
  EXPECT_EQ(dispatcher->PendingCount(), 1u);
}

}  // namespace
}  // namespace zelqo
