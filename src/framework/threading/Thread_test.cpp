/*
 * Checks that threads get separate Thread objects and that culture slots fall back to the
 * installed default sources. Those sources are process-wide, so each test that swaps them puts the
 * globalization layer's own back before it ends. The calling thread's object outlives a single
 * test, so the fixture also clears its two slots. The other threads are joined before their
 * results are read, except where latches order the access.
 */
#include "framework/threading/Thread.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace zelqo {
namespace {

// Cultures that only need to be told apart from one another.
Ref<CultureInfo> TestCulture() { return MakeRef<CCultureInfo>(0x0413); }

// The static is built once, so a later call in an assertion refers to the same object the Thread
// slot returned.
Ref<CultureInfo> UserCulture() {
  static CultureInfo* const culture = TestCulture().Detach();
  return Ref<CultureInfo>::Retain(culture);
}
Ref<CultureInfo> UserUICulture() {
  static CultureInfo* const culture = TestCulture().Detach();
  return Ref<CultureInfo>::Retain(culture);
}

class ThreadCultures : public testing::Test {
 protected:
  void SetUp() override { Thread::SetDefaultCultures(&UserCulture, &UserUICulture); }
  // Runs after each fixture test, also a failed one, so no test culture leaks into the next.
  void TearDown() override {
    Thread::SetDefaultCultures(&CCultureInfo::UserDefaultCulture, &CCultureInfo::UserDefaultUICulture);
    Thread::CurrentThread()->SetCurrentCulture(nullptr);
    Thread::CurrentThread()->SetCurrentUICulture(nullptr);
  }
};

TEST(Thread, EachThreadHasItsOwnObject) {
  Thread* mine = Thread::CurrentThread();
  EXPECT_EQ(Thread::CurrentThread(), mine);
  // Both threads stay alive until their objects have been compared.
  Thread* seen[2] = {};
  bool stable[2] = {};
  // asked lets the main thread read seen only after both threads have stored their pointers;
  // compared keeps both objects alive meanwhile, as a freed address could be reused and make two
  // objects look equal.
  std::latch asked(2), compared(1);
  auto body = [&](int i) {
    seen[i] = Thread::CurrentThread();
    stable[i] = Thread::CurrentThread() == seen[i];
    asked.count_down();
    compared.wait();
  };
  std::thread a(body, 0), b(body, 1);
  asked.wait();
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[0], mine);
  EXPECT_NE(seen[1], mine);
  compared.count_down();
  a.join();
  b.join();
  EXPECT_TRUE(stable[0] && stable[1]);
}

TEST_F(ThreadCultures, UnsetSlotsReadTheUserDefaults) {
  Thread* t = Thread::CurrentThread();
  EXPECT_EQ(t->GetCurrentCulture(), UserCulture());
  EXPECT_EQ(t->GetCurrentUICulture(), UserUICulture());
}

TEST_F(ThreadCultures, ASetCultureBelongsToItsThreadOnly) {
  Ref<CultureInfo> dutch = TestCulture();
  Thread::CurrentThread()->SetCurrentCulture(dutch);
  EXPECT_EQ(Thread::CurrentThread()->GetCurrentCulture(), dutch);
  EXPECT_EQ(Thread::CurrentThread()->GetCurrentUICulture(), UserUICulture());

  Ref<CultureInfo> seenByOther, seenByOtherAfterSet;
  Ref<CultureInfo> german = TestCulture();
  std::thread other([&] {
    seenByOther = Thread::CurrentThread()->GetCurrentCulture();
    Thread::CurrentThread()->SetCurrentCulture(german);
    seenByOtherAfterSet = Thread::CurrentThread()->GetCurrentCulture();
  });
  other.join();
  // The other thread started with an unset slot although this one had already set dutch.
  EXPECT_EQ(seenByOther, UserCulture());
  EXPECT_EQ(seenByOtherAfterSet, german);
  EXPECT_EQ(Thread::CurrentThread()->GetCurrentCulture(), dutch);
}

TEST(Thread, WithoutDefaultsAnUnsetSlotIsNull) {
  Thread::SetDefaultCultures(nullptr, nullptr);
  EXPECT_EQ(Thread::CurrentThread()->GetCurrentCulture(), nullptr);
  // The globalization start-up installed the user's cultures for every other test.
  Thread::SetDefaultCultures(&CCultureInfo::UserDefaultCulture, &CCultureInfo::UserDefaultUICulture);
}

}  // namespace
}  // namespace zelqo
