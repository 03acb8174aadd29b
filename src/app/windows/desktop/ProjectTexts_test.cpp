#include "app/windows/desktop/ProjectTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "app/windows/desktop/testing/DesktopFixture.h"

namespace zelqo {
namespace {

namespace seed = testing::desktopseed;

std::string Text(const CObject& value) { return value.IsNull() ? "(null)" : value.ToString().ToUtf8(); }

class ProjectTextsTest : public testing::DesktopFixture {};

TEST_F(ProjectTextsTest, TheDescriptionShowsTheScheduledWindowOrTheReleaseDates) {
  EXPECT_EQ(ProjectDescriptionText(ProjectOf(seed::P1)).ToUtf8(),
            "P1\r\n  Scheduled start: Today \r\n  Scheduled stop: Tomorrow 08:30");
  EXPECT_EQ(ProjectDescriptionText(ProjectOf(seed::P2)).ToUtf8(),
            "P2\r\n  Release date: 1 Mar \r\n  Estimated finish: 9 Mar ");
}

TEST_F(ProjectTextsTest, TheStatusShowsItsNameAndNullCountsAsScheduling) {
  struct Case {
    CObject Value;
    const char* Name;
  };
  for (const Case& c : {Case{CObject(), "Scheduling"}, Case{StatusCode(2).Box(), "Released"},
                        Case{StatusCode(16).Box(), "Paused"}, Case{StatusCode(32).Box(), "Aborted"},
                        Case{CObject(int32_t{4}), "Started"}})
    EXPECT_EQ(ProjectStatusText(c.Value).ToUtf8(), c.Name);
}

TEST_F(ProjectTextsTest, FinishAndPerformanceFollowTheLoadWindowsStatistics) {
  std::vector<std::string> events;
  testing::FakeLoadWindow window(nullptr, events);
  Ref<IProject> p2 = ProjectOf(seed::P2);
  // Without a load window.
  EXPECT_EQ(CalculatedFinishText(p2, nullptr).ToUtf8(), "n.a.");
  EXPECT_EQ(Text(PerformanceText(p2, nullptr)), "(null)");
  // A window without statistics for the project yet.
  EXPECT_EQ(CalculatedFinishText(p2, &window).ToUtf8(), "n.a.");
  EXPECT_EQ(Text(PerformanceText(p2, &window)), "not available");

  struct Case {
    CDateTime Stop;
    const char* Finish;
    const char* Performance;
  };
  // P2 is planned over 8 days, 1 to 9 March.
  for (const Case& c : {Case{CDateTime::Create(2010, 3, 11), "Tomorrow ", "delayed\r\n~2 day(s)\r\n25%"},
                        Case{CDateTime::Create(2010, 3, 7), "7 Mar ", "early\r\n~-2 day(s)\r\n-25%"},
                        // 1.5 days: both numbers are truncated.
                        Case{CDateTime::Create(2010, 3, 10, 12, 0, 0, 0), "Today 12:00", "delayed\r\n~1 day(s)\r\n18%"},
                        Case{CDateTime::Create(2010, 3, 9), "9 Mar ", "on time"}}) {
    window.MakeSpanStop = c.Stop;
    EXPECT_EQ(CalculatedFinishText(p2, &window).ToUtf8(), c.Finish);
    EXPECT_EQ(Text(PerformanceText(p2, &window)), c.Performance);
  }
  // While the profile is being recomputed there are no statistics.
  window.Valid = false;
  EXPECT_EQ(CalculatedFinishText(p2, &window).ToUtf8(), "n.a.");
  window.Valid = true;

  // No planned span.
  p2->set_EstimatedFinish(p2->get_ReleaseDate());
  EXPECT_EQ(Text(PerformanceText(p2, &window)), "not available");
  // A project that is not released.
  Ref<IProject> p1 = ProjectOf(seed::P1);
  EXPECT_EQ(CalculatedFinishText(p1, &window).ToUtf8(), "n.a.");
  EXPECT_EQ(Text(PerformanceText(p1, &window)), "(null)");
}

}  // namespace
}  // namespace zelqo
