/*
 * Checks that the address table finds what was inserted, across growths and after a Clear, and
 * returns null for addresses it does not hold.
 */
#include "scheduler/placement/internal/AddressIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelqo::placement_internal {
namespace {

// Neighbouring addresses (elements of one array) through several growths, found again after
// each; addresses never inserted are not found.
TEST(AddressIndex, FindsEveryInsertedAddressThroughGrowth) {
  std::vector<int> objects(5000), others(100);
  AddressIndex<int> index;
  EXPECT_EQ(index.Find(&objects[0]), nullptr);
  for (size_t i = 0; i < objects.size(); ++i) {
    index.Insert(&objects[i], &objects[objects.size() - 1 - i]);
    // Index i / 2 goes back to an earlier address, so entries moved by a growth are looked up
    // while the table is still filling.
    ASSERT_EQ(index.Find(&objects[i / 2]), &objects[objects.size() - 1 - i / 2]) << i;
  }
  for (size_t i = 0; i < objects.size(); ++i) ASSERT_EQ(index.Find(&objects[i]), &objects[objects.size() - 1 - i]);
  for (int& other : others) EXPECT_EQ(index.Find(&other), nullptr);
}

TEST(AddressIndex, ClearForgetsAndTheIndexServesAgain) {
  std::vector<int> objects(40);
  AddressIndex<int> index;
  // Reserve(3) makes 16 slots, so the ninth of the 40 insertions already has to grow the table.
  index.Reserve(3);
  for (int& o : objects) index.Insert(&o, &o);
  index.Clear();
  for (int& o : objects) EXPECT_EQ(index.Find(&o), nullptr);
  index.Insert(&objects[7], &objects[8]);
  EXPECT_EQ(index.Find(&objects[7]), &objects[8]);
  EXPECT_EQ(index.Find(&objects[8]), nullptr);
}

}  // namespace
}  // namespace zelqo::placement_internal
