#include "framework/system/ReferenceCount.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/system/BaseInterface.h"

namespace zelqo {
namespace {

TEST(ReferenceCount, AddAndDropGiveTheCountAfterwards) {
  ReferenceCount count(1);
  EXPECT_EQ(count.Add(), 2);
  EXPECT_EQ(count.Add(), 3);
  EXPECT_EQ(count.Drop(), 2);
  EXPECT_EQ(count.Current(), 2);
  EXPECT_EQ(count.Drop(), 1);
  EXPECT_EQ(count.Drop(), 0);
}

class TCounted : public TBaseInterfacedObject {
 public:
  explicit TCounted(int& destroyed) : Destroyed_(destroyed) {}
  ~TCounted() override { ++Destroyed_; }

 private:
  int& Destroyed_;
};

// An object counted by this thread alone, then shared: once threads run, no add or drop may
// be lost (plain increments from eight threads lose thousands of these) and the object goes
// exactly once, with the last reference.
TEST(ReferenceCount, AnObjectSharedByThreadsKeepsEveryAddAndDrop) {
  int destroyed = 0;
  Ref<IBaseInterface> object = MakeRef<TCounted>(destroyed);
  for (int i = 0; i < 1000; ++i) Ref<IBaseInterface> copy = object;
  ASSERT_EQ(object->GetRefCount(), 1);

  constexpr int Threads = 8;
  constexpr int Rounds = 200'000;
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([raw = object.get()] {
      for (int i = 0; i < Rounds; ++i) {
        raw->_AddRef();
        raw->_Release();
      }
    });
  // Held meanwhile, so that a lost drop shows as a count above one and a lost add as an
  // early destruction.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->GetRefCount(), 1);
  object = nullptr;
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace zelqo
