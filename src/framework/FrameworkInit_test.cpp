#include "framework/FrameworkInit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/system/StringManager.h"
#include "framework/system/TimeZone.h"
#include "framework/threading/Lock.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

// Every framework test runs inside one start-up and shut-down of the framework.
class FrameworkEnvironment : public ::testing::Environment {
 public:
  // The user of every test is an American English one, whatever the machine's locale.
  void SetUp() override {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    FrameworkStartup();
  }
  void TearDown() override { FrameworkShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new FrameworkEnvironment);

TEST(FrameworkInit, StartUpAndShutDownAreCounted) {
  // The test environment started the framework once; a nested start-up and shut-down pair
  // must leave the lock and the shared objects in place.
  FrameworkStartup();
  TimeZone* zone = TimeZone::CurrentTimeZone();
  FrameworkShutdown();
  EXPECT_EQ(TimeZone::CurrentTimeZone(), zone);
  Ref<IInterface> guard = Lock();
  EXPECT_TRUE(guard);
}

TEST(FrameworkInit, ConcurrentFirstUseCreatesOneTimeZone) {
  TimeZone::ReleaseCurrentTimeZone();
  std::atomic<TimeZone*> seen[8] = {};
  std::vector<std::thread> threads;
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = TimeZone::CurrentTimeZone(); });
  for (auto& t : threads) t.join();
  for (auto& slot : seen) EXPECT_EQ(slot.load(), seen[0].load());
}

TEST(FrameworkInit, TheStringHashTableIsTheCrc32Table) {
  // Entry i is i shifted right eight times, folding in the reflected polynomial EDB88320.
  EXPECT_EQ(StringHashTableEntry(0), 0u);
  EXPECT_EQ(StringHashTableEntry(1), 0x77073096u);
  EXPECT_EQ(StringHashTableEntry(255), 0x2D02EF8Du);
}

}  // namespace
}  // namespace zelqo
