#include "projectmodel/internal/ChunkedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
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

// Replacing a range with handed-out items acts as a vector's erase and insert, whether it
// stays inside one chunk (changed in place) or not; the reads, searches and changes after it
// too, and a next() that throws leaves the sequence as it was.
TEST(ChunkedVector, ReplacingARangeActsAsAVectorReplace) {
  const struct {
    const char* name;
    int size, first, last, count;
  } cases[] = {
      {"fewer items inside one chunk", 30, 1, 4, 1},
      {"as many items inside one chunk", 30, 1, 3, 2},
      {"more items inside one chunk", 30, 1, 2, 3},
      {"a range ending at a chunk's start", 30, 2, 4, 3},
      {"a chunk grown past its largest size", 30, 1, 2, 12},
      {"a chunk emptied", 30, 0, 4, 0},
      {"across chunks", 30, 3, 17, 2},
      {"into an empty sequence", 0, 0, 0, 3},
      {"at the end", 30, 30, 30, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sequence s = Appended(0, c.size);
    std::vector<int> expected = Items(s);
    std::vector<int> fresh(static_cast<size_t>(c.count));
    std::iota(fresh.begin(), fresh.end(), 1000);
    int handed = 0;
    EXPECT_THROW(s.replace_with(c.first, c.last, static_cast<size_t>(c.count) + 1,
                                [&]() -> int {
                                  if (handed == c.count) throw std::runtime_error("no more");
                                  return fresh[static_cast<size_t>(handed++)];
                                }),
                 std::runtime_error);
    ExpectSequence(s, expected);
    expected.erase(expected.begin() + c.first, expected.begin() + c.last);
    expected.insert(expected.begin() + c.first, fresh.begin(), fresh.end());
    s.replace(c.first, c.last, fresh);
    ExpectSequence(s, expected);
    for (int k = 0; k < 12; ++k) {
      const int32_t at = static_cast<int32_t>((k * 7) % (expected.size() + 1));
      s.replace_with(at, at, 1, [&] { return -k; });
      expected.insert(expected.begin() + at, -k);
      if (k % 3 == 0) {
        s.erase(at);
        expected.erase(expected.begin() + at);
      }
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

// A read from a hint is a read by index whatever the hint: one left by the last read (a walk
// forwards, backwards or by leaps), or one a change of the sequence has made stale.
TEST(ChunkedVector, AReadFromAHintIsAReadByIndex) {
  Sequence s = Appended(0, 60);
  const struct {
    const char* name;
    int32_t first, step;
  } walks[] = {{"forwards", 0, 1}, {"backwards", 59, -1}, {"by leaps", 0, 11}, {"back by leaps", 59, -13}};
  for (const auto& walk : walks) {
    size_t hint = 0;
    for (int32_t i = walk.first; i >= 0 && i < s.size(); i += walk.step) EXPECT_EQ(s.at(i, hint), s[i]) << walk.name;
  }
  size_t hint = 0;
  EXPECT_EQ(s.at(59, hint), 59);
  for (int k = 0; k < 40; ++k) s.erase(0);
  // The hint names a chunk that no longer exists, then one that holds other items.
  EXPECT_EQ(s.at(19, hint), 59);
  s.insert(0, -1);
  EXPECT_EQ(s.at(20, hint), 59);
  EXPECT_EQ(s.at(0, hint), -1);
  hint = 1000;
  EXPECT_EQ(s.at(5, hint), s[5]);
}

}  // namespace
}  // namespace zelqo::internal
