#include "framework/threading/EventPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
