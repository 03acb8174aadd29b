/*
 * Checks how the bug report file grows and shrinks, using numbered reports of exact sizes so that
 * the expected bytes can be worked out. Each test writes into its own SettingsFolders and reads
 * the file back.
 */
#include "app/crash/BugReportFile.h"

#include <gtest/gtest.h>

#include <string>

#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::SettingsFolders;

// A report of exactly size bytes, numbered so that the order can be read back.
std::string ReportOf(int number, size_t size) {
  std::string report = std::string(ReportMarker) + "report " + std::to_string(number) + "\n";
  // The filler makes up the size: for number 1 and size 100 the first line takes 14 bytes, then
  // come 85 times 'x' and a line feed. size must be at least one more than the first line, or the
  // subtraction wraps around.
  report += std::string(size - report.size() - 1, 'x') + "\n";
  return report;
}

TEST(BugReportFile, ReportsAreAppendedToAPrivateFile) {
  SettingsFolders folders;
  const std::filesystem::path file = folders.Work / BugReportFileName;
  AppendBugReport(file, ReportOf(1, 100));
  AppendBugReport(file, ReportOf(2, 100));
  EXPECT_EQ(SettingsFolders::Read(file), ReportOf(1, 100) + ReportOf(2, 100));
  EXPECT_EQ(SettingsFolders::Mode(file), 0600u);
}

TEST(BugReportFile, TheOldestWholeReportsGoSoThatTheFileStaysWithinTheLimit) {
  SettingsFolders folders;
  const std::filesystem::path file = folders.Work / BugReportFileName;
  // The first 100 reports fit; from the 101st on, each call reaches 101000 bytes and drops one
  // report.
  for (int i = 1; i <= 300; ++i) AppendBugReport(file, ReportOf(i, 1000));
  const std::string text = SettingsFolders::Read(file);
  EXPECT_LE(text.size(), BugReportLimit);
  // 100 reports of 1000 bytes fill the limit exactly: reports 201 to 300 stay, whole.
  EXPECT_EQ(text.size(), 100u * 1000u);
  EXPECT_EQ(text.rfind(std::string(ReportMarker), 0), 0u);
  EXPECT_EQ(text.substr(0, text.find('\n')), "==== report 201");
  EXPECT_NE(text.find(ReportOf(300, 1000)), std::string::npos);
  EXPECT_EQ(text.size() - text.rfind(ReportOf(300, 1000)), 1000u);  // the newest last
}

TEST(BugReportFile, AReportLargerThanTheLimitAloneIsCut) {
  SettingsFolders folders;
  const std::filesystem::path file = folders.Work / BugReportFileName;
  AppendBugReport(file, ReportOf(1, 500));
  // Together 101000 bytes: report 1 goes whole, and the 100500 bytes left are cut at the end, so
  // the first line of report 2 survives.
  AppendBugReport(file, ReportOf(2, BugReportLimit + 500));
  const std::string text = SettingsFolders::Read(file);
  EXPECT_EQ(text.size(), BugReportLimit);
  EXPECT_EQ(text.substr(0, text.find('\n')), "==== report 2");
}

}  // namespace
}  // namespace zelqo
