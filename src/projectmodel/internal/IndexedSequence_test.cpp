// The sequence against a plain vector doing the same steps, for short sequences (kept flat),
// for ones that grow past the flat limit into the tree, and for ones that shrink again.
#include "projectmodel/internal/IndexedSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelqo::internal {
namespace {

constexpr int32_t Limit = static_cast<int32_t>(IndexedSequence::FlatLimit);

// A tag derived from the value, so that a tag kept with the wrong item shows.
const void* TagOf(int32_t value) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(1000 + value)); }

// One kind of change, done Times times in a row. A removal or a set needs an item to work on, so a
// script must insert enough first.
struct Step {
  enum Kind { InsertFront, InsertBack, InsertMiddle, RemoveFront, RemoveMiddle, SetMiddle } What;
  int32_t Times;
};

struct Script {
  std::string Name;
  std::vector<Step> Steps;
};

class IndexedSequenceAsVector : public ::testing::TestWithParam<Script> {};

// Reads the sequence by position and through ForEach, which walk the tree in different ways. The
// count is asserted first, because At does not check its position.
void ExpectSame(const IndexedSequence& sequence, const std::vector<int32_t>& model) {
  ASSERT_EQ(sequence.Count(), static_cast<int32_t>(model.size()));
  for (size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(sequence.At(static_cast<int32_t>(i)).ToInteger(), model[i]) << "at " << i;
    EXPECT_EQ(sequence.TagAt(static_cast<int32_t>(i)), TagOf(model[i])) << "tag at " << i;
  }
  std::vector<int32_t> walked;
  sequence.ForEach([&](int32_t index, const CObject& value, const void* tag) {
    EXPECT_EQ(index, static_cast<int32_t>(walked.size()));
    EXPECT_EQ(tag, TagOf(value.ToInteger()));
    walked.push_back(value.ToInteger());
  });
  EXPECT_EQ(walked, model);
}

TEST_P(IndexedSequenceAsVector, ReadsWhatAVectorWouldAfterEveryStep) {
  IndexedSequence sequence;
  std::vector<int32_t> model;
  // Each inserted or set value is new, so an item in the wrong place cannot pass for another.
  int32_t next = 0;
  for (const Step& step : GetParam().Steps) {
    for (int32_t t = 0; t < step.Times; ++t) {
      // Taken before the step: 5 items give position 2, and an empty sequence gives 0, where an
      // insert is still valid.
      const int32_t middle = static_cast<int32_t>(model.size()) / 2;
      switch (step.What) {
        case Step::InsertFront:
        case Step::InsertBack:
        case Step::InsertMiddle: {
          const int32_t at = step.What == Step::InsertFront  ? 0
                             : step.What == Step::InsertBack ? static_cast<int32_t>(model.size())
                                                             : middle;
          sequence.Insert(at, CObject(next), TagOf(next));
          model.insert(model.begin() + at, next);
          ++next;
          break;
        }
        case Step::RemoveFront:
        case Step::RemoveMiddle: {
          const int32_t at = step.What == Step::RemoveFront ? 0 : middle;
          EXPECT_EQ(sequence.RemoveAt(at).ToInteger(), model[at]);
          model.erase(model.begin() + at);
          break;
        }
        case Step::SetMiddle:
          sequence.Set(middle, CObject(next), TagOf(next));
          model[middle] = next++;
          break;
      }
      // Stops the script at the first step where the counts differ; a wrong value or tag is
      // reported and the script goes on.
      ASSERT_NO_FATAL_FAILURE(ExpectSame(sequence, model));
    }
  }
  IndexedSequence moved(std::move(sequence));
  ExpectSame(moved, model);
  // The moved-from sequence is read on purpose: the move promises to leave it empty.
  EXPECT_EQ(sequence.Count(), 0);
  moved.Clear();
  EXPECT_EQ(moved.Count(), 0);
  // Cleared, it takes items again from the start.
  moved.Insert(0, CObject(7), TagOf(7));
  ExpectSame(moved, {7});
}

// The scripts cross the change of shape both ways: 16 inserts stay flat and the 17th builds the
// tree; 21 items inserted and removed again leave a flat sequence for the last 3 inserts; 32
// inserts less 30 removals leave 2 items still in the tree. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, IndexedSequenceAsVector,
    ::testing::Values(Script{"OneItem", {{Step::InsertBack, 1}, {Step::SetMiddle, 1}, {Step::RemoveFront, 1}}},
                      Script{"ShortAtBothEnds", {{Step::InsertFront, 3}, {Step::InsertBack, 3}, {Step::RemoveMiddle, 2}}},
                      Script{"UpToTheLimit", {{Step::InsertMiddle, Limit}, {Step::SetMiddle, 2}}},
                      Script{"PastTheLimit", {{Step::InsertFront, Limit}, {Step::InsertMiddle, 1}, {Step::InsertBack, 40}}},
                      Script{"GrownThenEmptied",
                             {{Step::InsertBack, Limit + 5}, {Step::RemoveMiddle, Limit + 5}, {Step::InsertFront, 3}}},
                      Script{"ShrunkBelowTheLimit",
                             {{Step::InsertMiddle, 2 * Limit}, {Step::RemoveFront, 2 * Limit - 2}, {Step::SetMiddle, 1}}}),
    [](const ::testing::TestParamInfo<Script>& info) { return info.param.Name; });

// On a sorted sequence the search answers an equal item's position, or the complement of
// where the key would go, in either shape.
TEST(IndexedSequenceSearch, FindsEqualItemsAndInsertionPointsFlatAndInTheTree) {
  // Up to 16 items the search runs on the array, with 17 and 48 on the tree.
  for (const int32_t size : {0, 1, 2, Limit, Limit + 1, 3 * Limit}) {
    IndexedSequence sequence;
    std::vector<int32_t> sorted;
    // Even keys, each twice: 0 0 2 2 4 4 ...
    for (int32_t i = 0; i < size; ++i) {
      sorted.push_back(i / 2 * 2);
      sequence.Insert(i, CObject(sorted.back()), TagOf(sorted.back()));
    }
    // Runs from below the smallest key to above the largest, with odd keys falling between the
    // pairs.
    for (int32_t key = -1; key <= size + 1; ++key) {
      auto compare = [&](const CObject& item, const void*) {
        return item.ToInteger() < key ? -1 : item.ToInteger() > key ? 1 : 0;
      };
      for (const int32_t found : {sequence.BinarySearch(compare), sequence.BinarySearchFrontFirst(compare)}) {
        const auto lower = std::lower_bound(sorted.begin(), sorted.end(), key);
        if (lower != sorted.end() && *lower == key) {
          // Either of two equal items is a right answer, so the key at the found position is
          // compared and not the position. This assertion keeps a negative answer from being used
          // as an index.
          ASSERT_GE(found, 0) << "size " << size << " key " << key;
          EXPECT_EQ(sorted[found], key) << "size " << size << " key " << key;
        } else {
          // For 0 0 2 2 and key 1 the insertion point is 2, so ~2 = -3 is expected.
          EXPECT_EQ(found, ~static_cast<int32_t>(lower - sorted.begin())) << "size " << size << " key " << key;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelqo::internal
