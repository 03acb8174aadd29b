/*
 * Each test kills a child process through EXPECT_EXIT and then reads, in the parent, the record
 * the child left in the bug report file. The child installs the handlers itself, so the parent's
 * signal dispositions stay untouched. File contents are the only channel between the two
 * processes, which is why the path must come out the same in both.
 */
#include "app/crash/CrashSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/crash/BugReportFile.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::SettingsFolders;

// The dying child runs the test again up to the death statement, so the record's folder
// is named by the test alone, not made afresh.
class CrashSignalsDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The threadsafe style starts the test binary afresh for the child instead of continuing after
    // a fork, so SetUp and the lines before EXPECT_EXIT run in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }
  std::filesystem::path File() const { return Folder / BugReportFileName; }

  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() /
      (std::string("zelqo-crash-signals-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(CrashSignalsDeathTest, AnAbortLeavesARecordNamingTheSignal) {
  EXPECT_EXIT(
      {
        InstallCrashSignalHandlers(File());
        std::raise(SIGABRT);
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const std::string record = SettingsFolders::Read(File());
  // rfind with position 0 can match at offset 0 alone, so this asks that the file starts with the
  // marker.
  EXPECT_EQ(record.rfind(std::string(ReportMarker), 0), 0u);
  EXPECT_NE(record.find("Signal: 6 (ABRT)"), std::string::npos) << record;
  EXPECT_NE(record.find("Backtrace:"), std::string::npos);
  EXPECT_EQ(SettingsFolders::Mode(File()), 0600u);
}

// The exception ends in std::terminate, whose handler writes the record and then restores the
// default SIGABRT action before aborting; hence the exit by SIGABRT.
TEST_F(CrashSignalsDeathTest, AnExceptionLeavingAThreadLeavesARecordWithItsMessage) {
  EXPECT_EXIT(
      {
        InstallCrashSignalHandlers(File());
        std::thread([] { throw std::runtime_error("the profiler's thread failed"); }).join();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const std::string record = SettingsFolders::Read(File());
  EXPECT_NE(record.find("Message: the profiler's thread failed"), std::string::npos) << record;
  EXPECT_NE(record.find("Exception: std::runtime_error"), std::string::npos) << record;
  // The abort that ends it adds no second record.
  EXPECT_EQ(record.find("Signal:"), std::string::npos) << record;
}

TEST_F(CrashSignalsDeathTest, ARecordThatWouldPassTheLimitEmptiesTheFileFirst) {
  // 100 bytes remain below the limit, while the writer counts 8192 for frames alone, so the file
  // is emptied. Had the record been appended, the marker would stand behind the x's and the check
  // at offset 0 would fail.
  SettingsFolders::Write(File(), std::string(BugReportLimit - 100, 'x'));
  EXPECT_EXIT(
      {
        InstallCrashSignalHandlers(File());
        std::raise(SIGABRT);
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const std::string record = SettingsFolders::Read(File());
  EXPECT_EQ(record.rfind(std::string(ReportMarker), 0), 0u);
  EXPECT_LT(record.size(), BugReportLimit);
}

}  // namespace
}  // namespace zelqo
