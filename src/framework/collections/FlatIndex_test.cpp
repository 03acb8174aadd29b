/*
 * Checks FlatIndex against keys whose right answers are known by other means: a std::unordered_map
 * filled alongside, or values computed from the position. The integer tests vary the spacing, sign
 * and width of the keys, the address tests use the elements of a vector. Since Insert demands a
 * key that is not yet present, each test inserts distinct keys only.
 */
#include "framework/collections/FlatIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelqo {
namespace {

// Keys as files number their elements, and as they could: every found value is the one put
// in, every other key is absent, also after the index grew.
TEST(FlatIndex, FindsWhatWasPutInWhateverTheIntegerKeys) {
  const struct {
    const char* Name;
    int32_t First;
    int32_t Step;
  } cases[] = {
      {"dense from one", 1, 1},   {"dense from zero", 0, 1},       {"steps of 1024", 1024, 1024},
      {"negative", -1, -7},       {"large", 2000000000, -65536}, {"steps of 2^20", 0, 1 << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const bool reserved : {false, true}) {
      FlatIndex<int32_t, std::string> index;
      std::unordered_map<int32_t, std::string> expected;
      const int count = 3000;
      if (reserved) index.Reserve(count);
      EXPECT_TRUE(index.Empty());
      for (int i = 0; i < count; ++i) {
        // The sum is formed in 64 bits and then wraps into 32: with steps of 2^20, i = 2048 gives
        // 2^31, which becomes -2147483648. The keys would repeat only after 4096 steps, so all
        // 3000 differ.
        const int32_t key = static_cast<int32_t>(c.First + static_cast<int64_t>(c.Step) * i);
        index.Insert(key, std::to_string(i));
        expected.emplace(key, std::to_string(i));
      }
      EXPECT_FALSE(index.Empty());
      for (const auto& [key, value] : expected) {
        const std::string* found = index.Find(key);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(*found, value);
      }
      // Some of these are real keys in some cases, such as 5 in the dense ones and 1 << 30 in the
      // steps of 2^20, hence the test against expected.
      for (const int32_t absent : {123456789, -2, 5, 1 << 30}) {
        if (!expected.contains(absent)) {
          EXPECT_FALSE(index.Find(absent)) << absent;
        }
      }
      index.Clear();
      EXPECT_TRUE(index.Empty());
      EXPECT_FALSE(index.Find(c.First));
    }
  }
}

// Wide keys (a document reads UIDs as 64-bit) and values changed in place.
TEST(FlatIndex, WideKeysAndValuesChangedInPlace) {
  FlatIndex<int64_t, int> index;
  // Cut to 32 bits, 2^40, -2^40 and the absent 2^41 would all become 0, so a narrowed key would
  // show up below.
  const int64_t keys[] = {int64_t{1} << 40, -(int64_t{1} << 40), (int64_t{1} << 40) + 1, int64_t{7}, int64_t{-7}};
  for (const int64_t key : keys) index.Insert(key, 1);
  for (const int64_t key : keys) ++*index.Find(key);
  for (const int64_t key : keys) {
    ASSERT_TRUE(index.Find(key)) << key;
    EXPECT_EQ(*index.Find(key), 2) << key;
  }
  EXPECT_FALSE(index.Find(int64_t{1} << 41));
  EXPECT_FALSE(index.Find(0));
}

// Neighbouring addresses (elements of one array) through several growths, found again after
// each; addresses never inserted are not found.
TEST(FlatIndex, FindsEveryInsertedAddressThroughGrowth) {
  std::vector<int> objects(5000), others(100);
  FlatIndex<const void*, int*> index;
  EXPECT_EQ(index.Find(&objects[0]), nullptr);
  for (size_t i = 0; i < objects.size(); ++i) {
    index.Insert(&objects[i], &objects[objects.size() - 1 - i]);
    // i / 2 is at most i, so this key has already been inserted, often before the latest growth.
    ASSERT_EQ(*index.Find(&objects[i / 2]), &objects[objects.size() - 1 - i / 2]) << i;
  }
  for (size_t i = 0; i < objects.size(); ++i) ASSERT_EQ(*index.Find(&objects[i]), &objects[objects.size() - 1 - i]);
  for (int& other : others) EXPECT_EQ(index.Find(&other), nullptr);
  EXPECT_EQ(index.ValueOr(&objects[3], nullptr), &objects[objects.size() - 4]);
  EXPECT_EQ(index.ValueOr(&others[0], nullptr), nullptr);
}

TEST(FlatIndex, ClearForgetsAndTheIndexServesAgain) {
  std::vector<int> objects(40);
  FlatIndex<const void*, int*> index;
  // Makes 16 slots, which the 40 insertions outgrow up to 128.
  index.Reserve(3);
  for (int& o : objects) index.Insert(&o, &o);
  index.Clear();
  for (int& o : objects) EXPECT_EQ(index.Find(&o), nullptr);
  index.Insert(&objects[7], &objects[8]);
  EXPECT_EQ(*index.Find(&objects[7]), &objects[8]);
  // This address was stored as a value only, which must not make it a key.
  EXPECT_EQ(index.Find(&objects[8]), nullptr);
}

}  // namespace
}  // namespace zelqo
