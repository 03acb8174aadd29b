#include "framework/system/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

TEST(Environment, TickCountComesFromTheClockAndWraps) {
  FixedClock clock(CDateTime(), CTimeSpan(), 0xFFFFFFFFu);
  ScopedClock installed(clock);
  EXPECT_EQ(Environment::TickCount(), 0xFFFFFFFFu);
  clock.Ticks += 2;  // 49.7 days later the count starts again
  EXPECT_EQ(Environment::TickCount(), 1u);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    if (!Saved_.count(name)) {
      const char* old = std::getenv(name);
      Saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : Saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> Saved_;
};

TEST(Environment, DocumentsFolderIsTheHomeFolderWithoutUserDirs) {
  ScopedEnvironment env;
  // A home with no user-dirs.dirs: the documents folder falls back to home itself.
  env.Set("HOME", "/nonexistent/zelqo-user");
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"}) env.Set(name, nullptr);
  EXPECT_EQ(Environment::GetFolderPath(SpecialFolder::Personal).ToUtf8(), "/nonexistent/zelqo-user");
  EXPECT_EQ(Environment::GetFolderPath(SpecialFolder::InternetCache).ToUtf8(), "/nonexistent/zelqo-user/.cache");
  EXPECT_EQ(Environment::GetFolderPath(SpecialFolder::FromInteger(0x7777)).ToUtf8(), "");
}

}  // namespace
}  // namespace zelqo
