/*
 * Fills the caller's ProjectBuilder with tasks, links, resources and requirements. Each shape with
 * random parts starts its own generator from the one seed, so it does not depend on what was built
 * before it. Links run from an earlier row to a later one, which rules out cycles.
 */
#include "ProjectShapes.h"

#include <algorithm>
#include <random>
#include <vector>

namespace zelqo::bench {

namespace {

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
// One seed for every shape: the projects are the same in every run.
constexpr uint32_t Seed = 20100301;

CTimeSpan Hours(int64_t h) { return CTimeSpan(h * Hour); }

}  // namespace

void SerialChain(ProjectBuilder& b, int64_t n) {
  Ref<ITask> previous;
  for (int64_t i = 0; i < n; ++i) {
    Ref<ITask> task = b.AddTask(Hours(1));
    // The first task finds previous null, so 5 tasks get 4 links.
    if (previous) b.Link(previous, task);
    previous = task;
  }
}

void LayeredDag(ProjectBuilder& b, int64_t n) {
  constexpr int32_t ResourceCount = 100;
  std::mt19937 random(Seed);
  auto between = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };

  Ref<ICalendar> calendar = TwoShiftCalendar();
  std::vector<Ref<IResource>> resources;
  for (int32_t r = 0; r < ResourceCount; ++r) resources.push_back(b.AddResource(1.0, calendar));

  const DependencyTypeFlag relations[] = {Relation_FinishStart, Relation_StartStart, Relation_FinishFinish};
  std::vector<Ref<ITask>> previous, layer;
  for (int64_t made = 0; made < n;) {
    // The last layer takes what is left: with n = 1000 and 990 made, width is 10 whatever was
    // drawn.
    const int64_t width = std::min(between(50, 500), n - made);
    layer.clear();
    for (int64_t i = 0; i < width; ++i) {
      Ref<ITask> task = b.AddTask(Hours(between(1, 8)));
      b.Require(task, resources[static_cast<size_t>(between(0, ResourceCount - 1))], 1.0);
      layer.push_back(task);
    }
    for (const Ref<ITask>& from : previous) {
      // Distinct successors: a project holds one link per pair of tasks.
      const int64_t degree = std::min(between(2, 3), width);
      std::vector<int64_t> targets;
      // Ends because degree is capped at width: a last layer of one task gets degree 1, as it has
      // no second target.
      while (static_cast<int64_t>(targets.size()) < degree) {
        const int64_t t = between(0, width - 1);
        if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
      }
      for (int64_t t : targets) b.Link(from, layer[static_cast<size_t>(t)], relations[between(0, 2)], Hours(between(0, 2)));
    }
    made += width;
    previous.swap(layer);
  }
}

void Outline(ProjectBuilder& b, int64_t n) {
  constexpr int32_t Fanout = 10;
  constexpr int32_t Depth = 4;
  std::mt19937 random(Seed);
  std::vector<Ref<ITask>> lowestSummaries;
  int64_t remaining = n;
  // Pre-order: a summary row, then its subtree.
  auto add = [&](auto&& self, int32_t level) -> void {
    // Summaries count against n as well as leaves. A full tree has 1 + 10 + 100 + 1000 = 1111
    // rows, so n = 5000 gives four full trees and 556 rows of a fifth.
    if (remaining-- <= 0) return;
    if (level + 1 == Depth) {
      b.AddTask(Hours(std::uniform_int_distribution<int64_t>(1, 4)(random)), level);
      return;
    }
    Ref<ITask> summary = b.AddTask(CTimeSpan(), level);
    if (level + 2 == Depth) lowestSummaries.push_back(summary);
    for (int32_t i = 0; i < Fanout && remaining > 0; ++i) self(self, level + 1);
  };
  while (remaining > 0) add(add, 0);

  const size_t count = lowestSummaries.size();
  // With 25 lowest summaries, 0, 10 and 20 get a link, the last to one of 21 to 24. The test on i
  // + 1 keeps the range drawn from below from being empty.
  for (size_t i = 0; i + 1 < count; i += 10) {
    const size_t later = std::uniform_int_distribution<size_t>(i + 1, count - 1)(random);
    b.Link(lowestSummaries[i], lowestSummaries[later]);
  }
}

void LongTaskSundaysOff(ProjectBuilder& b, int64_t years) {
  // Six days of 24 hours a week.
  constexpr int64_t WeekHours = 6 * 24;
  Ref<ITask> task = b.AddTask(Hours(years * 52 * WeekHours));
  b.Require(task, b.AddResource(1.0, SundaysOffCalendar()), 1.0);
}

void LongTask(ProjectBuilder& b, int64_t years) {
  // Two shifts of eight hours on five days a week.
  constexpr int64_t WeekHours = 2 * 8 * 5;
  // One year is 52 * 80 = 4160 working hours.
  Ref<ITask> task = b.AddTask(Hours(years * 52 * WeekHours));
  b.Require(task, b.AddResource(1.0, TwoShiftCalendar()), 1.0);
}

}  // namespace zelqo::bench
