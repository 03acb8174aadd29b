/*
 * Checks that nested borrowers of one spare vector keep their items apart and that the outer
 * buffer survives.
 */
#include "scheduler/placement/internal/Borrowed.h"

#include <vector>

#include <gtest/gtest.h>

namespace zelqo::placement_internal {
namespace {

TEST(Borrowed, AStepInsideAStepStartsEmptyAndLeavesTheOuterOneItsItems) {
  std::vector<int> spare;
  spare.reserve(16);
  const int* storage = spare.data();
  {
    Borrowed outer(spare);
    outer->push_back(1);
    EXPECT_EQ(outer->data(), storage);
    {
      // The spare was moved into outer, so inner works on a buffer of its own.
      Borrowed inner(spare);
      EXPECT_TRUE(inner->empty());
      inner->push_back(2);
    }
    EXPECT_EQ(*outer, std::vector<int>{1});
  }
  // The outer step gives its storage back last, emptied.
  EXPECT_TRUE(spare.empty());
  EXPECT_EQ(spare.data(), storage);
}

}  // namespace
}  // namespace zelqo::placement_internal
