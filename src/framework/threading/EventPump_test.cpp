#include "framework/threading/EventPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zelqo {
namespace {

using std::chrono::hours;
using Interval = EventPumpScope::Interval;

TEST(EventPump, WithoutAScopeNothingPumps) {
  LetEventsThrough();  // no pump to run: nothing happens
  int pumped = 0;
  {
    EventPumpScope scope([&] { ++pumped; }, Interval::zero());
  }
  LetEventsThrough();
  EXPECT_EQ(pumped, 0);
}

TEST(EventPump, AZeroIntervalPumpsAtEveryCallAndALongOneNotBeforeItPassed) {
  const struct {
    Interval interval;
    int expected;
  } cases[] = {{Interval::zero(), 3}, {hours(1), 0}};
  for (const auto& c : cases) {
    int pumped = 0;
    EventPumpScope scope([&] { ++pumped; }, c.interval);
    for (int i = 0; i < 3; ++i) LetEventsThrough();
    EXPECT_EQ(pumped, c.expected);
  }
}

TEST(EventPump, TheInnermostScopePumpsAndTheOuterOneAgainAfterIt) {
  int outer = 0, inner = 0;
  EventPumpScope outerScope([&] { ++outer; }, Interval::zero());
  {
    EventPumpScope innerScope([&] { ++inner; }, Interval::zero());
    LetEventsThrough();
  }
  LetEventsThrough();
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
}

// A scope that shows progress hears the last position a loop reported each time it pumps,
// before the pump (whose paints show it); loops that report none leave it unheard.
TEST(EventPump, AShowerOfProgressHearsTheLastPositionBeforeEachPump) {
  std::vector<std::string> heard;
  EventPumpScope scope([&] { heard.push_back("pump"); }, Interval::zero());
  LetEventsThrough();
  scope.set_Progress([&](int32_t position, int32_t count) {
    heard.push_back(std::to_string(position) + "/" + std::to_string(count));
  });
  LetEventsThrough();
  LetEventsThrough(3, 10);
  LetEventsThrough(7, 10);
  EXPECT_EQ(heard, (std::vector<std::string>{"pump", "pump", "3/10", "pump", "7/10", "pump"}));
}

// Once a loop that told its position has ended, the pumps of the work after it show no stale
// position (a save's answer merged at 100% must not be shown again after the save ended).
TEST(EventPump, AnEndedLoopIsNotShownAtTheFollowingPumps) {
  std::vector<std::string> heard;
  EventPumpScope scope([&] { heard.push_back("pump"); }, Interval::zero());
  scope.set_Progress([&](int32_t position, int32_t count) {
    heard.push_back(std::to_string(position) + "/" + std::to_string(count));
  });
  LetEventsThrough(10, 10);
  EndLoopProgress();
  LetEventsThrough();
  LetEventsThrough(1, 4);
  EXPECT_EQ(heard, (std::vector<std::string>{"10/10", "pump", "pump", "1/4", "pump"}));
}

// An event handled by the pump may itself run a loop that lets events through.
TEST(EventPump, AnEventHandledByThePumpDoesNotPumpAgain) {
  int pumped = 0;
  EventPumpScope scope(
      [&] {
        ++pumped;
        LetEventsThrough();
      },
      Interval::zero());
  LetEventsThrough();
  LetEventsThrough();
  EXPECT_EQ(pumped, 2);
}

// The same loop run aside (a trial import, a worker) must never handle the GUI thread's events.
TEST(EventPump, AnotherThreadDoesNotRunTheScopesPump) {
  int pumped = 0;
  EventPumpScope scope([&] { ++pumped; }, Interval::zero());
  std::thread aside([] { LetEventsThrough(); });
  aside.join();
  EXPECT_EQ(pumped, 0);
}

TEST(EventPump, APumpThatThrowsLeavesTheScopeUsable) {
  int pumped = 0;
  EventPumpScope scope(
      [&] {
        if (++pumped == 1) throw 1;
      },
      Interval::zero());
  EXPECT_THROW(LetEventsThrough(), int);
  LetEventsThrough();
  EXPECT_EQ(pumped, 2);
}

}  // namespace
}  // namespace zelqo
