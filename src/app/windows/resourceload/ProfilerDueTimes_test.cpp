#include "app/windows/resourceload/ProfilerDueTimes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace zelqo {
namespace {

// One step of a timeline: at a time, a request (deferred or immediate), the start of a
// run, its end, or the ignore count raised or lowered.
enum class Step { Request, RequestNow, RunStart, RunEnd, BeginIgnore, EndIgnore };
struct Event {
  uint64_t At;
  Step What;
};
struct Timeline {
  const char* Name;
  std::vector<Event> Events;
  // Polled every 10 ms from 0 to Until: the times at which a run starts.
  uint64_t Until;
  std::vector<uint64_t> Runs;
};

// Polls like the thread (every 10 ms); a run lasts from RunStart to RunEnd events given,
// or ends at once when the timeline gives none.
std::vector<uint64_t> Play(const Timeline& timeline) {
  ProfilerDueTimes due(0);
  std::vector<uint64_t> runs;
  bool running = false;
  for (uint64_t now = 0; now <= timeline.Until; now += 10) {
    for (const Event& e : timeline.Events) {
      if (e.At != now) continue;
      switch (e.What) {
        case Step::Request: due.Request(now, false); break;
        case Step::RequestNow: due.Request(now, true); break;
        case Step::RunEnd:
          running = false;
          due.RunEnded(now);
          break;
        case Step::BeginIgnore: due.BeginIgnore(); break;
        case Step::EndIgnore: due.EndIgnore(); break;
        case Step::RunStart: break;
      }
    }
    if (running) continue;
    if (due.TakeDue(now)) {
      runs.push_back(now);
      bool longRun = false;
      for (const Event& e : timeline.Events) longRun = longRun || (e.What == Step::RunStart && e.At == now);
      if (longRun)
        running = true;
      else
        due.RunEnded(now);
    }
  }
  return runs;
}

TEST(ProfilerDueTimes, RunsStartAtTheFirstPollAfterTheirDueTime) {
  const Timeline cases[] = {
      {"first run at the first poll after 1000", {}, 3000, {1010}},
      {"two requests a second apart give one run 2500 after the second",
       {{5000, Step::Request}, {6000, Step::Request}},
       12000,
       {1010, 8510}},
      {"a request during a run runs 1000 after that run ends",
       {{6000, Step::RequestNow}, {6000, Step::RunStart}, {7000, Step::Request}, {7500, Step::RunEnd}},
       12000,
       {1010, 6000, 8510}},
      {"requests while ignoring are dropped",
       {{5000, Step::BeginIgnore}, {5000, Step::Request}, {5010, Step::EndIgnore}},
       12000,
       {1010}},
      {"an immediate request runs at once", {{5000, Step::RequestNow}}, 12000, {1010, 5000}},
      {"an immediate request runs at once even during the settling after a run",
       {{1500, Step::RequestNow}},
       3000,
       {1010, 1500}},
  };
  for (const Timeline& timeline : cases) EXPECT_EQ(Play(timeline), timeline.Runs) << timeline.Name;
}

TEST(ProfilerDueTimes, PendingFromTheRequestUntilTheRunStarts) {
  ProfilerDueTimes due(0);
  EXPECT_TRUE(due.Pending());  // the first run
  ASSERT_TRUE(due.TakeDue(1001));
  EXPECT_FALSE(due.Pending());
  due.RunEnded(1200);
  EXPECT_FALSE(due.Pending());
  due.Request(2000, false);
  EXPECT_TRUE(due.Pending());
  EXPECT_EQ(due.DueTime(), 4500u);
}

TEST(ProfilerDueTimes, TimesBeyondThirtyTwoBitsCompareAsTheyAre) {
  // 49.7 days after start a 32-bit count would start again at 0 and make the run due at once.
  const uint64_t start = 0xFFFFFF00u;
  ProfilerDueTimes due(start);
  EXPECT_FALSE(due.TakeDue(start + 500));
  EXPECT_FALSE(due.TakeDue(start + 1000));
  EXPECT_TRUE(due.TakeDue(start + 1001));
}

TEST(ProfilerDueTimes, AnImmediateRequestTakenWhileItIsMadeLeavesNoSecondRunPending) {
  // The thread polls while the GUI thread turns a pending deferred request into an immediate
  // one: the run taken answers the request, so nothing stays pending after it.
  ProfilerDueTimes due(0);
  std::atomic<int> taken{0};
  std::atomic<bool> stop{false};
  std::thread poller([&] {
    while (!stop.load())
      if (due.TakeDue(0)) ++taken;
  });
  for (int i = 0; i < 20'000; ++i) {
    due.Request(0, false);  // pending, due only later
    due.Request(0, true);
    while (taken.load() <= i) std::this_thread::yield();
    if (due.Pending()) {
      ADD_FAILURE() << "a second run is pending after run " << i + 1;
      break;
    }
  }
  stop = true;
  poller.join();
}

}  // namespace
}  // namespace zelqo
