#include "projectmodel/mspdi/internal/UidTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelqo::mspdi_internal {
namespace {

// Keys as files number their elements, and as they could: every found value is the one put
// in, every other key is absent, also after the table grew.
TEST(UidTable, FindsWhatWasPutInWhateverTheKeys) {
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
      UidTable<std::string> table;
      std::unordered_map<int32_t, std::string> expected;
      const int count = 3000;
      if (reserved) table.Reserve(count);
      EXPECT_TRUE(table.Empty());
      for (int i = 0; i < count; ++i) {
        const int32_t key = static_cast<int32_t>(c.First + static_cast<int64_t>(c.Step) * i);
        table.Insert(key, std::to_string(i));
        expected.emplace(key, std::to_string(i));
      }
      EXPECT_FALSE(table.Empty());
      for (const auto& [key, value] : expected) {
        const std::string* found = table.Find(key);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(*found, value);
      }
      for (const int32_t absent : {123456789, -2, 5, 1 << 30}) {
        if (!expected.contains(absent)) {
          EXPECT_FALSE(table.Find(absent)) << absent;
        }
      }
      table.Clear();
      EXPECT_TRUE(table.Empty());
      EXPECT_FALSE(table.Find(c.First));
    }
  }
}

// Wide keys (the document's index reads UIDs as 64-bit) and values changed in place.
TEST(UidTable, WideKeysAndValuesChangedInPlace) {
  UidTable<int, int64_t> table;
  const int64_t keys[] = {int64_t{1} << 40, -(int64_t{1} << 40), (int64_t{1} << 40) + 1, int64_t{7}, int64_t{-7}};
  for (const int64_t key : keys) table.Insert(key, 1);
  for (const int64_t key : keys) ++*table.Find(key);
  for (const int64_t key : keys) {
    ASSERT_TRUE(table.Find(key)) << key;
    EXPECT_EQ(*table.Find(key), 2) << key;
  }
  EXPECT_FALSE(table.Find(int64_t{1} << 41));
  EXPECT_FALSE(table.Find(0));
}

}  // namespace
}  // namespace zelqo::mspdi_internal
