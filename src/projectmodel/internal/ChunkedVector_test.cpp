#include "projectmodel/internal/ChunkedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace zelqo::internal {
namespace {

// Small chunks, so that a few dozen items cross several of them.
using Sequence = ChunkedVector<int, 8>;

Sequence Appended(int from, int count) {
  Sequence s;
  for (int i = 0; i < count; ++i) s.insert(s.size(), from + i);
  return s;
}

std::vector<int> Items(const Sequence& s) {
  std::vector<int> items;
  for (int32_t i = 0; i < s.size(); ++i) items.push_back(s[i]);
  return items;
}

// Every index reads the item in order, and the search finds each item and each gap.
void ExpectSequence(const Sequence& s, const std::vector<int>& expected) {
  ASSERT_EQ(Items(s), expected);
  std::vector<int> sorted = expected;
  if (!std::is_sorted(sorted.begin(), sorted.end())) return;
  for (int32_t i = 0; i < s.size(); ++i) {
    const auto [at, item] = s.partition_point([&](int x) { return x < expected[static_cast<size_t>(i)]; });
    EXPECT_EQ(at, std::lower_bound(sorted.begin(), sorted.end(), expected[static_cast<size_t>(i)]) - sorted.begin());
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, s[at]);
  }
  const auto [end, none] = s.partition_point([](int) { return true; });
  EXPECT_EQ(end, s.size());
  EXPECT_EQ(none, nullptr);
}

// A splice moves the other sequence's chunks over whole: the result, the reads and the
// searches after it, and inserts and removals after it, must be those of a plain vector.
TEST(ChunkedVector, SpliceOfAnotherSequenceActsAsAVectorSplice) {
  const struct {
    const char* name;
    int size, first, last, fromCount;
  } cases[] = {
      {"into an empty sequence", 0, 0, 0, 20},
      {"an empty sequence in", 30, 5, 9, 0},
      {"everything replaced", 30, 0, 30, 7},
      {"everything removed", 30, 0, 30, 0},
      {"appended at the end", 30, 30, 30, 25},
      {"at the front", 30, 0, 0, 25},
      {"inside one chunk", 30, 2, 3, 1},
      {"across chunks", 40, 3, 29, 50},
      {"the last items replaced", 40, 38, 40, 3},
      {"a gap filled with nothing at a chunk's start", 40, 8, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sequence s = Appended(0, c.size);
    Sequence from = Appended(1000, c.fromCount);
    std::vector<int> expected = Items(s);
    const std::vector<int> inserted = Items(from);
    expected.erase(expected.begin() + c.first, expected.begin() + c.last);
    expected.insert(expected.begin() + c.first, inserted.begin(), inserted.end());
    s.replace(c.first, c.last, std::move(from));
    EXPECT_TRUE(from.empty());
    ExpectSequence(s, expected);
    // The chunks moved over and the ones kept around them take further changes.
    for (int k = 0; k < 12; ++k) {
      const int32_t at = static_cast<int32_t>((k * 7) % (expected.size() + 1));
      s.insert(at, -k);
      expected.insert(expected.begin() + at, -k);
    }
    while (expected.size() > 3) {
      const int32_t at = static_cast<int32_t>(expected.size() / 3);
      s.erase(at);
      expected.erase(expected.begin() + at);
    }
    ExpectSequence(s, expected);
  }
}

TEST(ChunkedVector, AppendingAndInsertingKeepTheOrder) {
  Sequence s = Appended(0, 50);
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  ExpectSequence(s, expected);
  for (int k = 0; k < 40; ++k) {
    const int32_t at = static_cast<int32_t>((k * 13) % (expected.size() + 1));
    s.insert(at, 100 + k);
    expected.insert(expected.begin() + at, 100 + k);
  }
  ExpectSequence(s, expected);
}

}  // namespace
}  // namespace zelqo::internal
