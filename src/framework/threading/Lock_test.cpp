#include "framework/threading/Lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/threading/Interlocked.h"

namespace zelqo {
namespace {

// True when another thread can take the lock right now.
bool FreeForOtherThreads() {
  std::atomic<bool> taken{false};
  std::thread other([&] {
    Ref<IInterface> guard = Lock();
    taken = true;
  });
  other.join();
  return taken;
}

TEST(Lock, IsReentrantAndFreedWhenTheLastGuardGoes) {
  {
    Ref<IInterface> outer = Lock();
    Ref<IInterface> inner = Lock();  // the same thread may take it again
    Ref<IInterface> copy = inner;
    inner = nullptr;
    outer = nullptr;
    // copy still holds it: another thread must wait until it goes.
    std::atomic<bool> entered{false};
    std::thread other([&] {
      Ref<IInterface> guard = Lock();
      entered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered);
    copy = nullptr;
    other.join();
    EXPECT_TRUE(entered);
  }
  EXPECT_TRUE(FreeForOtherThreads());
}

TEST(Lock, IsLeftWhenAnExceptionUnwindsTheGuard) {
  try {
    Ref<IInterface> guard = Lock();
    throw 1;
  } catch (int) {
  }
  EXPECT_TRUE(FreeForOtherThreads());
}

TEST(Interlocked, CompareExchangeSwapsOnlyOnAMatch) {
  int32_t location = 0;
  EXPECT_EQ(Interlocked::CompareExchange(location, 1, 0), 0);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(Interlocked::CompareExchange(location, 1, 0), 1);
  EXPECT_EQ(location, 1);
}

TEST(Interlocked, CompareExchangeIsAtomicAcrossThreads) {
  // Eight threads spin to take and release one flag; each entry must find it free.
  int32_t flag = 0;
  std::atomic<int> inside{0}, clashes{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        while (Interlocked::CompareExchange(flag, 1, 0) != 0) std::this_thread::yield();
        if (inside.fetch_add(1) != 0) ++clashes;
        inside.fetch_sub(1);
        Interlocked::CompareExchange(flag, 0, 1);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(clashes, 0);
  EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace zelqo
