// The generated project shapes of the scheduling benchmarks, each built with ProjectBuilder
// from a fixed seed so that every run schedules the same project.
#pragma once

#include <cstdint>

#include "ProjectBuilder.h"

namespace zelqo::bench {

// n tasks of one hour, each the finish-start successor of the one before; no resources.
void SerialChain(ProjectBuilder& b, int64_t n);

// n tasks in layers of 50 to 500 tasks; each task links to 2 or 3 tasks of the next layer
// (finish-start, start-start or finish-finish, lags of 0 to 2 hours) and needs one unit of
// one of 100 resources that work two shifts on weekdays; durations of 1 to 8 hours.
void LayeredDag(ProjectBuilder& b, int64_t n);

// n rows in a four-level outline (ten children per summary) whose leaves take 1 to 4 hours;
// one in ten of the lowest summaries is the finish-start predecessor of a later one.
void Outline(ProjectBuilder& b, int64_t n);

// One task that needs one unit of a resource working two shifts on weekdays for the working
// time of n years (52 weeks of 80 hours each): the resource's profile is prepared over years.
void LongTask(ProjectBuilder& b, int64_t years);

// The same on a resource whose calendar has one rule: Sundays off.
void LongTaskSundaysOff(ProjectBuilder& b, int64_t years);

}  // namespace zelqo::bench
