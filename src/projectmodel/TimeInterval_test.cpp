#include "projectmodel/TimeInterval.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

// Hours of one fixed day, 2024-03-05.
CDateTime At(int32_t hour) { return CDateTime::Create(2024, 3, 5, CTimeSpan::Create(hour, 0, 0)); }
TimeInterval Hours(int32_t from, int32_t to) { return TimeInterval::Create(At(from), At(to)); }

TEST(TimeInterval, EmptyHasBothEndsAtTheEmptyDate) {
  EXPECT_TRUE(TimeInterval::Empty().IsEmpty());
  EXPECT_TRUE(TimeInterval().IsEmpty());
  EXPECT_FALSE(TimeInterval::Create(CDateTime(), At(8)).IsEmpty());
  EXPECT_EQ(TimeInterval::Empty().Duration().Ticks(), 0);
}

TEST(TimeInterval, CreateKeepsReversedEnds) {
  const TimeInterval reversed = Hours(12, 8);
  EXPECT_EQ(reversed.Start(), At(12));
  EXPECT_EQ(reversed.Duration(), CTimeSpan::Create(-4, 0, 0));
}

TEST(TimeInterval, Intersect) {
  const struct {
    TimeInterval a, b, expected;
  } cases[] = {
      {Hours(8, 12), Hours(12, 16), TimeInterval::Empty()},  // touching intervals
      {Hours(8, 12), Hours(10, 16), Hours(10, 12)},
      {Hours(10, 16), Hours(8, 12), Hours(10, 12)},
      {Hours(8, 16), Hours(10, 12), Hours(10, 12)},            // one inside the other
      {Hours(8, 10), Hours(12, 16), TimeInterval::Empty()},    // apart
      {Hours(8, 12), TimeInterval::Empty(), TimeInterval::Empty()},
  };
  for (const auto& c : cases) {
    const TimeInterval r = TimeInterval::Intersect(c.a, c.b);
    EXPECT_EQ(r, c.expected) << r.Start().Ticks() << ".." << r.Stop().Ticks();
  }
}

TEST(TimeInterval, Union) {
  const struct {
    TimeInterval a, b, expected;
  } cases[] = {
      {TimeInterval::Empty(), Hours(10, 12), Hours(10, 12)},
      // An empty right operand is not special: its start is the empty date.
      {Hours(10, 12), TimeInterval::Empty(), TimeInterval::Create(CDateTime(), At(12))},
      // A left start at the empty date takes the right operand's start.
      {TimeInterval::Create(CDateTime(), At(9)), Hours(10, 12), Hours(10, 12)},
      {TimeInterval::Create(CDateTime(), At(14)), Hours(10, 12), Hours(10, 14)},
      {Hours(8, 10), Hours(12, 16), Hours(8, 16)},  // the gap is covered
      {Hours(12, 16), Hours(8, 10), Hours(8, 16)},
      {Hours(8, 16), Hours(10, 12), Hours(8, 16)},
  };
  for (const auto& c : cases) {
    const TimeInterval r = TimeInterval::Union(c.a, c.b);
    EXPECT_EQ(r, c.expected) << r.Start().Ticks() << ".." << r.Stop().Ticks();
  }
}

}  // namespace
}  // namespace zelqo
