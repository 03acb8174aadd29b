#include "framework/collections/ArraySort.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <random>
#include <string>
#include <vector>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

// Counts live instances and poisons itself on destruction, so a sort that duplicates, drops
// or double-destroys an element shows up as a wrong count or a poisoned value.
class Counted {
 public:
  static inline int live = 0;

  Counted(int v = 0) : value_(v) { ++live; }  // NOLINT: converting, so tables read naturally
  Counted(const Counted& o) : value_(o.Checked()) { ++live; }
  Counted(Counted&& o) noexcept : value_(o.Checked()) { ++live; }
  Counted& operator=(const Counted& o) {
    value_ = o.Checked();
    return *this;
  }
  Counted& operator=(Counted&& o) noexcept {
    value_ = o.Checked();
    return *this;
  }
  ~Counted() {
    Checked();
    poison_ = kDead;
    --live;
  }

  int Checked() const {
    EXPECT_EQ(poison_, kAlive) << "use of a destroyed element";
    return value_;
  }
  friend bool operator==(const Counted& a, const Counted& b) { return a.Checked() == b.Checked(); }
  friend bool operator<(const Counted& a, const Counted& b) { return a.Checked() < b.Checked(); }

 private:
  static constexpr uint32_t kAlive = 0xA11FE;
  static constexpr uint32_t kDead = 0xDEAD;
  int value_;
  uint32_t poison_ = kAlive;
};

int ValueOf(int v) { return v; }
int ValueOf(const Counted& v) { return v.Checked(); }

template <class T>
int Ordinal(const T& a, const T& b) {
  const int x = ValueOf(a), y = ValueOf(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

template <class T>
std::vector<T> Shuffled(int n, int distinct, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<T> v;
  v.reserve(n);
  for (int i = 0; i < n; ++i) v.emplace_back(static_cast<int>(rng() % distinct));
  return v;
}

template <class T>
std::vector<int> Values(const std::vector<T>& v) {
  std::vector<int> out;
  for (const T& e : v) out.push_back(ValueOf(e));
  return out;
}

template <class T>
class ArraySortTyped : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(Counted::live, 0); }
};
using ElementTypes = ::testing::Types<int, Counted>;
TYPED_TEST_SUITE(ArraySortTyped, ElementTypes);

TYPED_TEST(ArraySortTyped, SortsAscendingAndKeepsEveryElement) {
  // Sizes around the median-of-three corner cases, then a large one; few distinct values
  // exercise runs of equal keys.
  for (int n : {2, 3, 4, 5, 17, 1000, 20000}) {
    for (int distinct : {1, 3, 1 << 20}) {
      std::vector<TypeParam> v = Shuffled<TypeParam>(n, distinct, 42u + n);
      std::vector<int> expected = Values(v);
      std::sort(expected.begin(), expected.end());
      SortRange(v.data(), 0, n, Ordinal<TypeParam>);
      EXPECT_EQ(Values(v), expected) << "n=" << n << " distinct=" << distinct;
    }
  }
}

TYPED_TEST(ArraySortTyped, ItemsFollowTheirKeys) {
  std::vector<TypeParam> keys{3, 1, 2};
  std::vector<TypeParam> items{30, 10, 20};
  SortRange(keys.data(), items.data(), 0, 3, Ordinal<TypeParam>);
  EXPECT_THAT(Values(keys), ::testing::ElementsAre(1, 2, 3));
  EXPECT_THAT(Values(items), ::testing::ElementsAre(10, 20, 30));
}

TYPED_TEST(ArraySortTyped, SortsOnlyTheRangeGiven) {
  std::vector<TypeParam> v{9, 5, 4, 3, 0};
  SortRange(v.data(), 1, 3, Ordinal<TypeParam>);
  EXPECT_THAT(Values(v), ::testing::ElementsAre(9, 3, 4, 5, 0));
}

TYPED_TEST(ArraySortTyped, ShortRangesNeverCallTheComparer) {
  std::vector<TypeParam> v{2, 1};
  int calls = 0;
  auto counting = [&](const TypeParam& a, const TypeParam& b) {
    ++calls;
    return Ordinal(a, b);
  };
  SortRange(v.data(), 0, 0, counting);
  SortRange(v.data(), 1, 1, counting);
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(Values(v), ::testing::ElementsAre(2, 1));
}

// Some scheduling comparers never answer 0: an element against itself (or an equal one)
// gives 1. Strict "less" is still consistent, and the sort must finish correctly.
TYPED_TEST(ArraySortTyped, ComparerThatNeverAnswersEqualStillSorts) {
  auto neverEqual = [](const TypeParam& a, const TypeParam& b) {
    return ValueOf(a) < ValueOf(b) ? -1 : 1;
  };
  for (int distinct : {1, 2, 50}) {
    std::vector<TypeParam> v = Shuffled<TypeParam>(5000, distinct, 7u + distinct);
    std::vector<int> expected = Values(v);
    std::sort(expected.begin(), expected.end());
    SortRange(v.data(), 0, static_cast<int>(v.size()), neverEqual);
    EXPECT_EQ(Values(v), expected) << "distinct=" << distinct;
  }
}

// Comparers with no order at all: the sort ends (sorted or with "Arg_BogusIComparer"), never
// touches elements outside its range and keeps every element exactly once.
TYPED_TEST(ArraySortTyped, BogusComparersStayInBoundsAndKeepEveryElement) {
  std::mt19937 rng(1234);
  const struct {
    const char* name;
    std::function<int(const TypeParam&, const TypeParam&)> compare;
  } cases[] = {
      {"always less", [](const TypeParam&, const TypeParam&) { return -1; }},
      {"always greater", [](const TypeParam&, const TypeParam&) { return 1; }},
      {"always equal", [](const TypeParam&, const TypeParam&) { return 0; }},
      {"random", [&rng](const TypeParam&, const TypeParam&) { return static_cast<int>(rng() % 3) - 1; }},
      {"reversed for small values",
       [](const TypeParam& a, const TypeParam& b) {
         return (ValueOf(a) < 10 && ValueOf(b) < 10) ? -Ordinal(a, b) : Ordinal(a, b);
       }},
  };
  for (const auto& c : cases) {
    for (int n : {2, 3, 10, 500}) {
      // Guards of -1 on both sides of the range catch any write outside it.
      std::vector<TypeParam> v = Shuffled<TypeParam>(n + 2, 100, 99u + n);
      v.front() = TypeParam(-1);
      v.back() = TypeParam(-1);
      std::vector<int> before = Values(v);
      try {
        SortRange(v.data(), 1, n, c.compare);
      } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Arg_BogusIComparer") << c.name;
      }
      EXPECT_EQ(ValueOf(v.front()), -1) << c.name;
      EXPECT_EQ(ValueOf(v.back()), -1) << c.name;
      std::vector<int> after = Values(v);
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before) << c.name << " n=" << n;
    }
  }
}

TYPED_TEST(ArraySortTyped, ComparerExceptionsPassThroughAndKeepEveryElement) {
  std::vector<TypeParam> v = Shuffled<TypeParam>(200, 1000, 5u);
  std::vector<int> before = Values(v);
  int calls = 0;
  auto failing = [&](const TypeParam& a, const TypeParam& b) {
    if (++calls == 300) throw std::runtime_error("comparer failed");
    return Ordinal(a, b);
  };
  EXPECT_THROW(SortRange(v.data(), 0, 200, failing), std::runtime_error);
  std::vector<int> after = Values(v);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST(ArraySort, SortedAndReversedInputsOfManyElements) {
  // Median-of-three keeps presorted input away from the quadratic case.
  std::vector<int> up(100000), down(100000);
  for (int i = 0; i < 100000; ++i) up[i] = i, down[i] = 100000 - i;
  SortRange(up.data(), 0, 100000, Ordinal<int>);
  SortRange(down.data(), 0, 100000, Ordinal<int>);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
  EXPECT_TRUE(std::is_sorted(down.begin(), down.end()));
}

TEST(ArraySort, BinarySearchFindsOrGivesTheComplementOfTheInsertionPoint) {
  const std::vector<int> odd{1, 3, 5};
  const struct {
    int value;
    int expected;
  } cases[] = {
      {1, 0}, {3, 1}, {5, 2},
      {0, ~0},  // before all
      {2, -2},  // ~1
      {4, -3},  // ~2
      {6, -4},  // ~3: after all
  };
  for (const auto& c : cases)
    EXPECT_EQ(BinarySearchRange(odd.data(), 0, 3, c.value, Ordinal<int>), c.expected) << c.value;
  EXPECT_EQ(BinarySearchRange(odd.data(), 0, 0, 7, Ordinal<int>), -1);  // empty range at 0
  EXPECT_EQ(BinarySearchRange(odd.data(), 1, 2, 1, Ordinal<int>), ~1);  // range starts at 1
}

TEST(ArraySort, BinarySearchComparesElementFirstThenValue) {
  const std::vector<int> v{10, 20, 30};
  std::vector<std::pair<int, int>> seen;
  BinarySearchRange(v.data(), 0, 3, 20, [&](int element, int value) {
    seen.emplace_back(element, value);
    return Ordinal(element, value);
  });
  ASSERT_FALSE(seen.empty());
  for (auto [element, value] : seen) EXPECT_EQ(value, 20);
}

}  // namespace
}  // namespace zelqo
