#include "scheduler/placement/internal/RunArena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace zelqo::placement_internal {
namespace {

struct Written {
  size_t* First;
  size_t Count;
};

// Runs of several sizes: short ones that fill a chunk and spill into the next, an empty one,
// and one longer than a chunk. Every run is contiguous, and what was written into the earlier
// runs stays where it was while later ones are made.
TEST(RunArena, RunsAreContiguousAndKeepTheirPlaceThroughLaterRuns) {
  const size_t sizes[] = {3, 1, 0, 2, 5000, 7, 4096, 1};
  RunArena<size_t> arena;
  std::vector<Written> runs;
  size_t value = 0;
  for (int round = 0; round < 700; ++round) {
    for (size_t count : sizes) {
      size_t* first = arena.Allocate(count);
      for (size_t i = 0; i < count; ++i) first[i] = value++;
      runs.push_back({first, count});
    }
  }
  value = 0;
  for (const Written& run : runs)
    for (size_t i = 0; i < run.Count; ++i) ASSERT_EQ(run.First[i], value++);
}

TEST(RunArena, ClearForgetsAndTheArenaServesAgain) {
  RunArena<size_t> arena;
  arena.Allocate(10)[9] = 1;
  arena.Clear();
  size_t* run = arena.Allocate(2);
  run[0] = 4;
  run[1] = 5;
  EXPECT_EQ(run[0] + run[1], 9u);
}

}  // namespace
}  // namespace zelqo::placement_internal
