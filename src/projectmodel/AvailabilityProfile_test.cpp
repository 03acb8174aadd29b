/*
 * Exercises a profile of units over time, stored as a list of dated points in which a point's
 * units and flags hold until the next point. Most tests build a profile from literal points or
 * interval operations, flatten the result into plain values and compare the whole list exactly, so
 * a superfluous point fails as surely as a wrong value. Later tests derive the points from
 * calendars and source profiles, where a query or an explicit prepare call has to come before the
 * points are read. Several suites run the same work twice, once with the default factory and once
 * with a factory that supplies other point or list classes, and require identical points from
 * both. All the profile dates are offsets from one fixed Monday unless a test names its own date.
 */
#include "projectmodel/AvailabilityProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/AvailabilityPointList.h"
#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/ProfileTestFakes.h"
#include "projectmodel/testing/WeekdayCalendar.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::FakeCalendar;
using testing::FakeRule;
using testing::ForeignPoint;
using testing::RecordingIntervalList;

// The flags argument is spelled out with this wherever a list or profile call needs one. A Pt
// written without flags defaults to the same empty value, so {At(8), 0.0} in an expectation means
// an unflagged point.
const AvailabilityPointFlags None{};
const AvailabilityPointFlags Allocated{AvailabilityPointFlag_IsAllocated};

// Monday 2 March 2026.
CDateTime Day(int32_t offset = 0) { return CDateTime::Create(2026, 3, 2).AddDays(offset); }
// Builds the date by adding ticks, so the hour is not limited to 23: At(24, 0, d), which the
// hourly steps of a later test reach, is midnight of the following day. Negative day offsets go
// backwards, so At(9, 0, -3) is 9:00 on 27 February.
CDateTime At(int32_t hour, int32_t minute = 0, int32_t dayOffset = 0) {
  return Day(dayOffset) + CTimeSpan(int64_t{hour} * CTimeSpan::TicksPerHour + int64_t{minute} * CTimeSpan::TicksPerMinute);
}

// A copy of one point's values, detached from the list, so a snapshot taken before an operation
// stays as it was. Units are compared with plain equality; that works because the tests use whole
// numbers, halves and quarters, which a double holds exactly. A value such as 0.1 could make sums
// differ in the last bit.
struct Pt {
  CDateTime Date;
  double Units;
  AvailabilityPointFlags Flags = AvailabilityPointFlags{};
  friend bool operator==(const Pt& a, const Pt& b) {
    return a.Date == b.Date && a.Units == b.Units && a.Flags == b.Flags;
  }
};

// googletest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Pt. The raw ticks are printed beside the readable date because two dates less
// than a minute apart would otherwise look the same.
void PrintTo(const Pt& p, std::ostream* os) {
  *os << "{" << p.Date.Ticks() << " (" << p.Date.Year() << "-" << p.Date.Month() << "-" << p.Date.Day() << " "
      << p.Date.Hour() << ":" << p.Date.Minute() << "), " << p.Units << ", flags " << int(p.Flags.Bits()) << "}";
}

// Reads through get_Item_point, which turns a point kept by value into an object. A test that
// wants to see whether an entry is still a value must therefore look at EntryAt before it calls
// this on the same list.
std::vector<Pt> PointsOf(const Ref<IAvailabilityPointList>& points) {
  std::vector<Pt> result;
  for (int32_t i = 0; i < points->Count(); ++i) {
    Ref<IAvailabilityPoint> p = points->get_Item_point(i);
    result.push_back({p->get_DateTime(), p->get_Units(), p->get_Flags()});
  }
  return result;
}

std::vector<Pt> PointsOf(const Ref<IAvailabilityProfile>& profile) { return PointsOf(profile->get_Points()); }

// Only the units of the first entry are used: the constructor makes the first point itself, at the
// empty date and without flags, and the loop inserts the rest from index 1. Callers therefore
// begin their list with CDateTime(). An empty vector raises std::out_of_range from at(0). The
// entries must already be in date order, since each is inserted at its own index.
Ref<IAvailabilityProfile> ProfileWith(const std::vector<Pt>& points) {
  auto profile = MakeRef<AvailabilityProfile>(points.at(0).Units);
  for (size_t i = 1; i < points.size(); ++i)
    profile->get_Points()->Insert(static_cast<int32_t>(i), CObject(Ref<IAvailabilityPoint>(MakeRef<AvailabilityPoint>(
                                                               points[i].Date, points[i].Units, points[i].Flags))));
  return profile;
}

// Point lists.

struct MergeCase {
  // Also serves as the last part of the test's name, so it has to be unique within the suite and
  // made of letters, digits or underscores, as googletest demands.
  const char* Name;
  std::vector<Pt> Before;
  Pt Added;
  std::vector<Pt> After;
};

class PointListMerge : public ::testing::TestWithParam<MergeCase> {};

// A point earns its place only if its units or flags differ from those of the point before it, and
// Add keeps that true on both sides of the new point. For example, adding 1.0 at 8 to {1.0, 0.0 at
// 8, 1.0 at 12} first makes the point at 8 equal to its predecessor, so it goes, and then the
// point at 12 repeats the same 1.0 and goes too.
TEST_P(PointListMerge, KeepsNoRepeatedNeighbours) {
  const MergeCase& c = GetParam();
  Ref<IAvailabilityProfile> profile = ProfileWith(c.Before);
  profile->get_Points()->Add(c.Added.Date, c.Added.Units, c.Added.Flags);
  EXPECT_EQ(PointsOf(profile), c.After);
}

// The cases cover both neighbours of the added point. When the follower already has the new value,
// as with 0.0 at 8 before 0.0 at 12, one point remains and it carries the earlier date. The point
// at the empty date has no predecessor to repeat, so it can be overwritten but not dropped; the
// point at 8 that then repeats it is the one that goes.
INSTANTIATE_TEST_SUITE_P(
    AvailabilityPointList, PointListMerge,
    ::testing::Values(
        MergeCase{"SameAsPredecessorChangesNothing", {{CDateTime(), 1.0}}, {At(8), 1.0}, {{CDateTime(), 1.0}}},
        MergeCase{"NewStepIsInserted", {{CDateTime(), 1.0}}, {At(8), 0.0}, {{CDateTime(), 1.0}, {At(8), 0.0}}},
        MergeCase{"SameAsFollowerMovesItsStep",
                  {{CDateTime(), 1.0}, {At(12), 0.0}},
                  {At(8), 0.0},
                  {{CDateTime(), 1.0}, {At(8), 0.0}}},
        MergeCase{"FlagsMakeADifferentStep",
                  {{CDateTime(), 0.0}},
                  {At(8), 0.0, Allocated},
                  {{CDateTime(), 0.0}, {At(8), 0.0, Allocated}}},
        MergeCase{"SameDateReplaces",
                  {{CDateTime(), 1.0}, {At(8), 0.0}},
                  {At(8), 2.0},
                  {{CDateTime(), 1.0}, {At(8), 2.0}}},
        MergeCase{"SameDateAsPredecessorValueRemoves",
                  {{CDateTime(), 1.0}, {At(8), 0.0}, {At(12), 1.0}},
                  {At(8), 1.0},
                  {{CDateTime(), 1.0}}},
        MergeCase{"FirstPointIsReplacedNotRemoved",
                  {{CDateTime(), 1.0}, {At(8), 0.0}},
                  {CDateTime(), 0.0},
                  {{CDateTime(), 0.0}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The two searches answer a miss differently. Find returns false and sets the index to where the
// date would have to be inserted, so 10:00 gives 2, between the points at 8 and 12. FindDateIndex
// returns the last point at or before the date, so 10:00 gives 1, the step in force then, and a
// date after the last point gives the last index.
TEST(AvailabilityPointList, FindAndFindDateIndexSearchByDate) {
  Ref<IAvailabilityProfile> profile = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}, {At(12), 1.0}});
  Ref<IAvailabilityPointList> points = profile->get_Points();
  int32_t index = -1;
  EXPECT_TRUE(points->Find(At(8), index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(points->Find(At(10), index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(points->FindDateIndex(At(10)), 1);
  EXPECT_EQ(points->FindDateIndex(At(12)), 2);
  EXPECT_EQ(points->FindDateIndex(At(23)), 2);
  ExpectThrow<ArgumentNullException>([&] { points->IndexOf(CObject()); }, u"Value");
}

// The date is changed on the point object, without a call on the list, so a search has to read the
// date the object has now rather than one remembered from insertion. Once the point at 12 has
// moved to 13, 12:30 still belongs to the point at 8, index 1. The new date stays between the
// neighbours at 8 and 16, which keeps the list sorted for the searches.
TEST(AvailabilityPointList, FindSeesADateSetOnAListedPoint) {
  Ref<IAvailabilityProfile> profile = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}, {At(12), 1.0}, {At(16), 0.0}});
  Ref<IAvailabilityPointList> points = profile->get_Points();
  int32_t index = -1;
  ASSERT_TRUE(points->Find(At(12), index));
  points->get_Item_point(2)->set_DateTime(At(13));
  EXPECT_FALSE(points->Find(At(12), index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(points->Find(At(13), index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(points->FindDateIndex(At(12, 30)), 1);
}

// A point kept by value becomes one object the first time it is asked for, and from then on
// the object is the point: what a caller changes on it is what the list and its readers see.
TEST(AvailabilityPointList, APointKeptByValueBecomesOneObjectWhenAskedFor) {
  auto points = MakeRef<AvailabilityPointList>();
  points->InsertValue(0, CDateTime(), 1.0, None);
  points->InsertValue(1, At(8), 0.0, Allocated);
  points->InsertValue(2, At(12), 2.0, None);
  // EntryAt shows how the entry is stored without creating an object for it; get_Item_point here
  // would already have changed the thing being checked.
  EXPECT_EQ(points->EntryAt(1).Object(), nullptr);

  Ref<IAvailabilityPoint> p = points->get_Item_point(1);
  EXPECT_EQ(points->get_Item_point(1).get(), p.get());
  EXPECT_EQ(points->EntryAt(1).Object(), p.get());
  EXPECT_EQ((Pt{p->get_DateTime(), p->get_Units(), p->get_Flags()}), (Pt{At(8), 0.0, Allocated}));

  p->set_Units(0.25);
  p->set_Flags(None);
  p->set_DateTime(At(9));
  // The reader goes over the same list and has to pick up the values now held by the object. The
  // point's date went from 8:00 to 9:00, so 8:30 falls back to point 0 and 9:00 is the first
  // moment of point 1.
  const AvailabilityPointReader reader(points.get());
  EXPECT_EQ(reader[1]->get_Units(), 0.25);
  EXPECT_EQ(reader[1]->get_Flags(), None);
  EXPECT_EQ(reader.FindDateIndex(At(8, 30)), 0);
  EXPECT_EQ(reader.FindDateIndex(At(9)), 1);
  // The untouched neighbours are still values.
  EXPECT_EQ(points->EntryAt(2).Object(), nullptr);
}

// Clone and CopyRangeTo treat point objects differently. A clone gets its own objects, so changing
// one of its points leaves the source alone, whereas a copied range shares the very same objects
// with the source and only entries held by value are independent.
TEST(AvailabilityPointList, CloneAndCopyRangeKeepPointsByValueAndObjects) {
  auto points = MakeRef<AvailabilityPointList>();
  points->InsertValue(0, CDateTime(), 1.0, None);
  points->InsertPoint(1, MakeRef<AvailabilityPoint>(At(8), 0.0, Allocated));
  points->InsertValue(2, At(12), 2.0, None);
  const std::vector<Pt> expected{{CDateTime(), 1.0}, {At(8), 0.0, Allocated}, {At(12), 2.0}};

  Ref<IAvailabilityPointList> clone = Query<IAvailabilityPointList>(points->Clone().ToInterface());
  ASSERT_TRUE(clone);
  EXPECT_EQ(PointsOf(clone), expected);
  // A clone's points are its own.
  EXPECT_NE(clone->get_Item_point(1).get(), points->get_Item_point(1).get());

  auto part = MakeRef<AvailabilityPointList>();
  // The range is half open: 1 to 3 takes the points at index 1 and 2, hence a count of 2.
  points->CopyRangeTo(1, 3, *part);
  ASSERT_EQ(part->Count(), 2);
  EXPECT_EQ(part->EntryAt(0).Object(), points->EntryAt(1).Object());
  EXPECT_EQ(part->EntryAt(1).Object(), nullptr);
  // Read only after the check that entry 1 is still a value, because PointsOf asks for every point
  // and would have turned it into an object.
  EXPECT_EQ(PointsOf(Ref<IAvailabilityPointList>(part)), std::vector<Pt>(expected.begin() + 1, expected.end()));
  // A range whose end lies before its start is refused, and so is one that runs past the three
  // points.
  EXPECT_THROW(points->CopyRangeTo(2, 1, *part), ArgumentOutOfRangeException);
  EXPECT_THROW(points->CopyRangeTo(0, 4, *part), ArgumentOutOfRangeException);
}

// A null point can arrive wrapped in a CObject or as a plain null reference. Both ways must raise
// the same exception before anything is stored, so that no reader of the list ever meets an empty
// entry.
TEST(AvailabilityPointList, InsertingNoPointRaisesWhicheverWayItComes) {
  auto points = MakeRef<AvailabilityPointList>();
  EXPECT_THROW(points->Insert(0, CObject(Ref<IAvailabilityPoint>())), InvalidCastException);
  EXPECT_THROW(points->InsertPoint(0, nullptr), InvalidCastException);
  EXPECT_EQ(points->Count(), 0);
}

TEST(AvailabilityPointList, ManyInsertsKeepOrderAcrossChunks) {
  auto points = MakeRef<AvailabilityPointList>();
  // The even numbers go in first through Add, which drops repeats. Their units i % 3 run 0, 2, 1,
  // 0 and so on, so no two neighbours are equal and all 2500 points stay. With equal units next to
  // each other the final count could not be n.
  const int32_t n = 5000;
  // Interleaved so inserts land in the middle of full chunks.
  for (int32_t i = 0; i < n; i += 2) points->Add(CDateTime::Create(int64_t{i} * 1000 + 1), double(i % 3), None);
  // The date of an odd i is not in the list yet, so FindDateIndex gives the even point just before
  // it and adding 1 gives the free slot. For i = 1 the predecessor is at index 0 and the new point
  // goes in at 1.
  for (int32_t i = 1; i < n; i += 2) points->Insert(points->FindDateIndex(CDateTime::Create(int64_t{i} * 1000 + 1)) + 1,
                                                    CObject(Ref<IAvailabilityPoint>(MakeRef<AvailabilityPoint>(
                                                        CDateTime::Create(int64_t{i} * 1000 + 1), 7.0, None))));
  ASSERT_EQ(points->Count(), n);
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(points->get_Item_point(i)->get_DateTime().Ticks(), int64_t{i} * 1000 + 1);
  // Each point is searched for twice: at its own tick, which must hit index i, and one tick later,
  // which must miss and report i + 1 as the place to insert.
  for (int32_t i = 0; i < n; ++i) {
    int32_t index = -1;
    ASSERT_TRUE(points->Find(CDateTime::Create(int64_t{i} * 1000 + 1), index));
    ASSERT_EQ(index, i);
    ASSERT_FALSE(points->Find(CDateTime::Create(int64_t{i} * 1000 + 2), index));
    ASSERT_EQ(index, i + 1);
  }
  // Removes the odd points from the back, starting at 4999, so that a removal does not shift the
  // indexes still to be visited. What remains is every second point, 2500 of them, at ticks 2i *
  // 1000 + 1.
  for (int32_t i = n - 1; i >= 0; i -= 2) points->RemoveAt(i);
  ASSERT_EQ(points->Count(), n / 2);
  for (int32_t i = 0; i < n / 2; ++i)
    ASSERT_EQ(points->get_Item_point(i)->get_DateTime().Ticks(), int64_t{2 * i} * 1000 + 1);
}

struct ReplaceCase {
  const char* Name;
  // Size points are built, Count of them from Index on are taken out, and Replacement new ones go
  // in at the same place. A Count of 0 makes it a pure insert and a Replacement of 0 a pure
  // removal.
  int32_t Size, Index, Count, Replacement;
};

// Without this googletest would print the parameter as raw bytes; the case name is enough to find
// the row.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.Name; }

class PointListReplaceRange : public ::testing::TestWithParam<ReplaceCase> {};

// Points 1,000,000 ticks apart; the replacement's lie 1 tick apart after the point before
// the range (from 0 at the start), so the order holds for up to a million of them.
TEST_P(PointListReplaceRange, SplicesInOrderAndStaysSearchable) {
  const ReplaceCase& c = GetParam();
  constexpr int64_t Gap = 1'000'000;
  auto points = MakeRef<AvailabilityPointList>();
  std::vector<int64_t> expected;
  for (int32_t i = 0; i < c.Size; ++i) {
    points->InsertPoint(i, MakeRef<AvailabilityPoint>(CDateTime::Create(int64_t{i} * Gap), 1.0, None));
    // Keeps the ticks outside the half-open range from Index to Index + Count. The first Index of
    // them lie before the splice, so the replacement can later be inserted into the expectation at
    // that same index.
    if (i < c.Index || i >= c.Index + c.Count) expected.push_back(int64_t{i} * Gap);
  }
  auto from = MakeRef<AvailabilityPointList>();
  // For Index 200 the replacement starts at tick 199,000,001, just after point 199. An Index of 0
  // starts at tick 0, where point 0 would also lie, so such a case must replace that point or
  // start from an empty list; otherwise two points would share a date and Find could not tell them
  // apart.
  const int64_t base = c.Index == 0 ? 0 : int64_t{c.Index - 1} * Gap + 1;
  std::vector<int64_t> replacement;
  for (int32_t k = 0; k < c.Replacement; ++k) {
    from->InsertPoint(k, MakeRef<AvailabilityPoint>(CDateTime::Create(base + k), 2.0, None));
    replacement.push_back(base + k);
  }
  expected.insert(expected.begin() + c.Index, replacement.begin(), replacement.end());

  points->ReplaceRange(c.Index, c.Count, *from);
  // ReplaceRange moves the points over instead of copying them, so the list they came from is left
  // empty.
  EXPECT_EQ(from->Count(), 0);
  // An ASSERT returns only from the function it is in, here the lambda, so a failure ends this one
  // check while the test itself carries on. Each point is looked up by position and again by date,
  // which shows that the search still agrees with the order after the splice.
  auto check = [&] {
    ASSERT_EQ(points->Count(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < points->Count(); ++i) {
      ASSERT_EQ(points->PointAt(i)->get_DateTime().Ticks(), expected[static_cast<size_t>(i)]) << i;
      int32_t found = -1;
      ASSERT_TRUE(points->Find(CDateTime::Create(expected[static_cast<size_t>(i)]), found));
      ASSERT_EQ(found, i);
    }
  };
  check();
  // The chunks it left take removals and inserts.
  if (!expected.empty()) {
    const int32_t middle = points->Count() / 2;
    points->RemoveAt(middle);
    expected.erase(expected.begin() + middle);
  }
  // One tick after the last point keeps the order. In the case that replaces everything by nothing
  // the list is empty, there is no last point, and the appended one starts at tick 0.
  const int64_t after = expected.empty() ? 0 : expected.back() + 1;
  points->InsertPoint(points->Count(), MakeRef<AvailabilityPoint>(CDateTime::Create(after), 3.0, None));
  expected.push_back(after);
  check();
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PointListReplaceRange,
    ::testing::Values(ReplaceCase{"IntoAnEmptyList", 0, 0, 0, 5}, ReplaceCase{"AllByNothing", 5, 0, 5, 0},
                      ReplaceCase{"AtTheEnd", 3, 3, 0, 600}, ReplaceCase{"InsideOneChunk", 100, 40, 10, 7},
                      ReplaceCase{"BeforeManyChunks", 3000, 1, 0, 2000},
                      ReplaceCase{"AcrossChunks", 3000, 200, 1500, 900},
                      ReplaceCase{"AcrossChunksByNothing", 3000, 100, 2800, 0},
                      ReplaceCase{"TheWholeLongList", 3000, 0, 3000, 1000}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.Name); });

TEST(AvailabilityPointList, ASpliceWhosePointsFailLeavesTheListAsItWas) {
  // Enough point objects for several chunks, the splice in the middle of one.
  auto points = MakeRef<AvailabilityPointList>();
  for (int32_t i = 0; i < 1000; ++i)
    points->InsertPoint(i, MakeRef<AvailabilityPoint>(CDateTime::Create(int64_t{i} * 10), double(i % 4), None));
  const std::vector<Pt> before = PointsOf(Ref<IAvailabilityPointList>(points));
  int32_t made = 0;
  // Asks for 20 points in place of the 5 from index 300 on. The generator delivers ten and raises
  // on the eleventh call, so the failure comes with the splice half supplied. The old points must
  // then all be present and none of the new ones, which means nothing may be removed before the
  // last new point has been made.
  EXPECT_THROW(points->ReplaceRangeWith(300, 5, 20,
                                        [&] {
                                          if (made == 10) throw ArgumentException(u"no more points");
                                          ++made;
                                          return AvailabilityPointList::Entry(3001 + made, 9.0, None);
                                        }),
               ArgumentException);
  EXPECT_EQ(PointsOf(Ref<IAvailabilityPointList>(points)), before);
}

// Refused are a count reaching past the end, a start beyond the end and a negative count, each
// leaving the list as it was. A start equal to the count is valid and appends, as the AtTheEnd
// case of the suite shows.
TEST(AvailabilityPointList, ReplaceRangeChecksItsRange) {
  auto points = MakeRef<AvailabilityPointList>();
  points->Add(CDateTime(), 1.0, None);
  auto from = MakeRef<AvailabilityPointList>();
  EXPECT_THROW(points->ReplaceRange(0, 2, *from), ArgumentOutOfRangeException);
  EXPECT_THROW(points->ReplaceRange(2, 0, *from), ArgumentOutOfRangeException);
  EXPECT_THROW(points->ReplaceRange(0, -1, *from), ArgumentOutOfRangeException);
  EXPECT_EQ(points->Count(), 1);
}

// Interval operations.

TEST(AvailabilityProfile, NewProfileWithoutCalendarNeedsNoPreparation) {
  auto profile = MakeRef<AvailabilityProfile>(2.5);
  EXPECT_FALSE(profile->get_RequiresPrepare());
  EXPECT_TRUE(profile->HasAvailability(At(8), At(9)));
  // One hour at 2.5 units is 2.5 hours of work. Writing it as 25 * TicksPerHour / 10 keeps the
  // expected value in whole ticks.
  EXPECT_EQ(profile->CalcWorkingHours(At(8), At(9)).Ticks(), 25 * CTimeSpan::TicksPerHour / 10);
  EXPECT_TRUE(profile->get_PreparedRange().IsEmpty());
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 2.5}}));
}

TEST(AvailabilityProfile, AllocatingAllUnitsLeavesZeroFlaggedAllocated) {
  auto profile = MakeRef<AvailabilityProfile>(1.0);
  EXPECT_FALSE(profile->AllocateInterval(At(8), At(12), 1.0, false));
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(8), 0.0, Allocated}, {At(12), 1.0}}));
}

// The last argument decides whether units may drop below zero, and the result reports that they
// did. Taking 1.0 from 0.5 gives -0.5 and true when negatives are allowed. Otherwise the value is
// clamped to 0.0 and the result is false, so the caller does not learn from it that half a unit
// was not covered.
TEST(AvailabilityProfile, AllocatingBeyondTheUnits) {
  Ref<IAvailabilityProfile> negative = MakeRef<AvailabilityProfile>(0.5);
  EXPECT_TRUE(negative->AllocateInterval(At(8), At(12), 1.0, true));
  EXPECT_EQ(PointsOf(negative), (std::vector<Pt>{{CDateTime(), 0.5}, {At(8), -0.5, Allocated}, {At(12), 0.5}}));

  Ref<IAvailabilityProfile> clamped = MakeRef<AvailabilityProfile>(0.5);
  EXPECT_FALSE(clamped->AllocateInterval(At(8), At(12), 1.0, false));
  EXPECT_EQ(PointsOf(clamped), (std::vector<Pt>{{CDateTime(), 0.5}, {At(8), 0.0, Allocated}, {At(12), 0.5}}));
}

TEST(AvailabilityProfile, AdjacentAllocationsMergeOnlyAtTheEnds) {
  auto profile = MakeRef<AvailabilityProfile>(1.0);
  profile->AllocateInterval(At(8), At(10), 1.0, false);
  // The step at 10 was not allocated when the second allocation began there, so it stays.
  profile->AllocateInterval(At(10), At(12), 1.0, false);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(8), 0.0, Allocated},
                                                {At(10), 0.0, Allocated}, {At(12), 1.0}}));
  // The allocated step at 8 repeats the new value before it and is dropped.
  profile->AllocateInterval(At(6), At(8), 1.0, false);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(6), 0.0, Allocated},
                                                {At(10), 0.0, Allocated}, {At(12), 1.0}}));
}

TEST(AvailabilityProfile, SumThereAndBackRestoresThePoints) {
  Ref<IAvailabilityProfile> profile = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}, {At(17), 1.0}});
  const std::vector<Pt> before = PointsOf(profile);
  profile->SumInterval(At(10), At(20), 1.0, false);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(8), 0.0}, {At(10), 1.0}, {At(17), 2.0},
                                                {At(20), 1.0}}));
  // Taking the unit away again makes the point at 10 repeat the 0.0 of 8 and the point at 20
  // repeat the 1.0 of 17. Both have to be dropped, or profiles would grow with each booking that
  // is made and undone.
  profile->SumInterval(At(10), At(20), -1.0, false);
  EXPECT_EQ(PointsOf(profile), before);
}

// Bookings in date order add past the last point: the last step's value carries on after the
// stop, whatever its flags, and the new step gets the sum (clamped unless negatives are allowed).
TEST(AvailabilityProfile, AddingPastTheLastPointCarriesItsStepOnAfterTheStop) {
  const struct {
    const char* name;
    CDateTime stop;
    double delta;
    // The third flag is the expected return value, not an argument: true only in the row where the
    // new step ends below zero.
    bool allowNegative, allocate, negative;
    std::vector<Pt> points;
  } cases[] = {
      {"a sum", At(12), 0.5, false, false, false, {{At(10), 1.5}, {At(12), 1.0, Allocated}}},
      {"an allocation", At(12), -1.0, false, true, false, {{At(10), 0.0, Allocated}, {At(12), 1.0, Allocated}}},
      {"clamped", At(12), -2.0, false, true, false, {{At(10), 0.0, Allocated}, {At(12), 1.0, Allocated}}},
      {"negative", At(12), -2.0, true, true, true, {{At(10), -1.0, Allocated}, {At(12), 1.0, Allocated}}},
      {"to the end of time", CDateTime::MaxValue(), 0.5, false, false, false, {{At(10), 1.5}}},
  };
  for (const auto& c : cases) {
    // The last step: one unit, flagged, from 6:00 on.
    auto profile = MakeRef<AvailabilityProfile>(0.0);
    // AllocateInterval subtracts its units, so -1.0 raises 0.0 to 1.0 and sets the allocated flag.
    // Running to MaxValue leaves no closing point, which makes the point at 6:00 the last one.
    profile->AllocateInterval(At(6), CDateTime::MaxValue(), -1.0, true);
    std::vector<Pt> expected = PointsOf(Ref<IAvailabilityProfile>(profile));
    // AddToInterval adds its delta as it stands, so an allocation is passed as a negative number.
    // From one unit, +0.5 gives an unflagged 1.5, -2.0 gives 0.0 when clamped and -1.0 when
    // negatives are allowed. The point at the stop copies the last step with its flag, except at
    // MaxValue, where none is written.
    EXPECT_EQ(profile->AddToInterval(At(10), c.stop, c.delta, c.allowNegative, c.allocate), c.negative) << c.name;
    expected.insert(expected.end(), c.points.begin(), c.points.end());
    EXPECT_EQ(PointsOf(Ref<IAvailabilityProfile>(profile)), expected) << c.name;
  }
}

// With MaxValue as the stop there is no time afterwards to restore, so no closing point appears.
// The step at 9 starts from 0.0 and becomes 2.0, and the later point at 17 rises from 1.0 to 3.0.
TEST(AvailabilityProfile, SumToTheEndOfTimeChangesEveryLaterPoint) {
  Ref<IAvailabilityProfile> profile = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}, {At(17), 1.0}});
  profile->SumInterval(At(9), CDateTime::MaxValue(), 2.0, false);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(8), 0.0}, {At(9), 2.0}, {At(17), 3.0}}));
}

// The first call sets 0.0 where 0.0 already holds, so no point may appear. The second swallows the
// points at 12 and 13 and must write 14 with 0.0, the value in force there before. The third makes
// 8 repeat the initial 1.0 and 10 repeat 8, so both vanish and only the point at 14 is left after
// the first.
TEST(AvailabilityProfile, SetIntervalKeepsTheValueAfterStopAndDropsRepeats) {
  Ref<IAvailabilityProfile> profile = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}, {At(12), 1.0}, {At(13), 0.0}});
  const std::vector<Pt> before = PointsOf(profile);
  profile->SetInterval(At(9), At(11), 0.0, None);
  EXPECT_EQ(PointsOf(profile), before);
  profile->SetInterval(At(10), At(14), 1.0, None);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(8), 0.0}, {At(10), 1.0}, {At(14), 0.0}}));
  profile->SetInterval(At(8), At(10), 1.0, None);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}, {At(14), 0.0}}));
}

TEST(AvailabilityProfile, IntervalOperationsRejectStartNotBeforeStop) {
  Ref<IAvailabilityProfile> profile = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}});
  const std::vector<Pt> before = PointsOf(profile);
  const char16_t* text = u"Startdate must lie before stopdate.";
  // Equal dates are refused as well as reversed ones: an empty interval is an error, not a call
  // without effect.
  ExpectThrow<ArgumentException>([&] { profile->SetInterval(At(9), At(9), 0.0, None); }, text);
  ExpectThrow<ArgumentException>([&] { profile->SumInterval(At(10), At(9), 1.0, false); }, text);
  ExpectThrow<ArgumentException>([&] { profile->AllocateInterval(At(10), At(9), 1.0, false); }, text);
  EXPECT_EQ(PointsOf(profile), before);
}

// Neither operation combines numbers bit by bit or takes a minimum. AndInterval with 0.5 and
// OrInterval with 0.0 change nothing here, while AndInterval with 0.0 sets the interval to zero
// and OrInterval with 3.0 sets it to 3.0.
TEST(AvailabilityProfile, AndAndOrActOnlyOnTheirUnits) {
  auto profile = MakeRef<AvailabilityProfile>(1.0);
  profile->AndInterval(At(8), At(9), 0.5);
  profile->OrInterval(At(8), At(9), 0.0);
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0}}));
  profile->AndInterval(At(8), At(9), 0.0);
  profile->OrInterval(At(10), At(11), 3.0);
  EXPECT_EQ(PointsOf(profile),
            (std::vector<Pt>{{CDateTime(), 1.0}, {At(8), 0.0}, {At(9), 1.0}, {At(10), 3.0}, {At(11), 1.0}}));
}

TEST(AvailabilityProfile, QueriesReadTheStepsInsideTheWindow) {
  Ref<IAvailabilityProfile> profile =
      ProfileWith({{CDateTime(), 0.0}, {At(8), 1.0}, {At(10), 2.0}, {At(12), 0.0}, {At(13), 1.0}, {At(17), 0.0}});
  auto intervals = MakeRef<RecordingIntervalList>();
  profile->CopyTo(TimeInterval::Create(At(9), At(14)), intervals);
  // Intervals are cut to the window, so the first begins at 9 and the last ends at 14. They are
  // split at 10 because the units change there, although both sides are available, and the hour
  // from 12 to 13 is left out because it has no units.
  EXPECT_EQ(intervals->Intervals, (std::vector<TimeInterval>{TimeInterval::Create(At(9), At(10)),
                                                             TimeInterval::Create(At(10), At(12)),
                                                             TimeInterval::Create(At(13), At(14))}));
  // 1 h at 1 unit, 2 h at 2 units, 1 h at 1 unit.
  EXPECT_EQ(profile->CalcWorkingHours(At(9), At(14)).Ticks(), 6 * CTimeSpan::TicksPerHour);
  // The stop is exclusive: the unit that begins at 13:00 does not count for a window ending at
  // 13:00, but one more minute brings it in.
  EXPECT_FALSE(profile->HasAvailability(At(12), At(13)));
  EXPECT_TRUE(profile->HasAvailability(At(12), At(13, 1)));
  EXPECT_FALSE(profile->HasAvailability(At(18), At(20)));
}

// Points of other classes, lists that watch their changes.

// Keeps the dates it is told of by Insert, RemoveAt, set_Item_point and Clear: they are the
// list's own only when every change of the profile went through them.
class WatchingPointList : public AvailabilityPointList {
 public:
  void Clear() override {
    AvailabilityPointList::Clear();
    Dates.clear();
  }
  void Insert(int32_t index, const CObject& value) override {
    // The base class goes first. If it raises on a bad index or value, Dates has not been touched,
    // and afterwards the stored point can be read back for its date. The other overrides follow
    // the same order.
    AvailabilityPointList::Insert(index, value);
    Dates.insert(Dates.begin() + index, get_Item_point(index)->get_DateTime());
  }
  void RemoveAt(int32_t index) override {
    AvailabilityPointList::RemoveAt(index);
    Dates.erase(Dates.begin() + index);
  }
  void set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) override {
    AvailabilityPointList::set_Item_point(index, value);
    Dates.at(static_cast<size_t>(index)) = value->get_DateTime();
  }

  // Runs parallel to the list, one date for each index, and is filled only by the four overrides.
  // A change that reaches the stored points another way makes the two disagree, which is what the
  // tests look for. A date set directly on a listed point is not recorded here either.
  std::vector<CDateTime> Dates;
};

// Being a different class from Factory matters even when both switches are off: the profile then
// keeps point objects instead of points by value. The first switch changes the class of the points
// and the second the class of the list, so each path can be tested alone or combined.
class PointClassFactory : public Factory {
 public:
  PointClassFactory(bool foreignPoints, bool watchingList) : Foreign_(foreignPoints), Watching_(watchingList) {}

  using Factory::CreateAvailabilityPoint;
  // Overriding one overload hides any others of the same name in the base class, which is why the
  // using declaration stands before it.
  Ref<IAvailabilityPoint> CreateAvailabilityPoint(const CDateTime& date, double units,
                                                  AvailabilityPointFlags flags) override {
    if (Foreign_) return MakeRef<ForeignPoint>(date, units, flags);
    return Factory::CreateAvailabilityPoint(date, units, flags);
  }
  Ref<IAvailabilityPointList> CreateAvailabilityPointList() override {
    if (Watching_) return MakeRef<WatchingPointList>();
    return Factory::CreateAvailabilityPointList();
  }

 private:
  bool Foreign_, Watching_;
};

TEST(AvailabilityProfile, PointsOfOtherClassesAndWatchingListsGiveTheSameSteps) {
  // Interval operations, then a profile combining two sources range by range.
  auto run = [](Factory* factory) {
    auto profile = MakeRef<AvailabilityProfile>(1.0, factory);
    profile->SetInterval(At(8), At(12), 0.0, None);
    profile->AllocateInterval(At(6), At(9), 0.5, false);
    profile->SumInterval(At(10), At(14), 2.0, false);
    profile->SetInterval(At(7), At(11), 3.0, None);
    profile->AllocateInterval(At(13), CDateTime::MaxValue(), 1.0, true);
    auto booked = MakeRef<AvailabilityProfile>(0.0, factory);
    booked->SumInterval(At(9), At(10, 30), 1.0, false);
    auto free = MakeRef<AvailabilityProfile>(0.0, factory);
    free->AddSource(profile, false);
    free->AddSource(booked, false);
    // Called for its effect, not its result: the sources are combined only when a range is asked
    // for, and without this the points of the combined profile would still be the single initial
    // one.
    free->CalcWorkingHours(Day(), Day(1));
    return std::vector<Ref<IAvailabilityProfile>>{profile, free};
  };
  const std::vector<Ref<IAvailabilityProfile>> plain = run(Factory::Instance());
  for (bool foreign : {false, true}) {
    for (bool watching : {false, true}) {
      SCOPED_TRACE(std::string(foreign ? "foreign points" : "AvailabilityPoints") + (watching ? ", watching list" : ""));
      // Declared before the profiles so that it is destroyed after them, since they were created
      // with a plain pointer to it.
      PointClassFactory factory(foreign, watching);
      const std::vector<Ref<IAvailabilityProfile>> profiles = run(&factory);
      for (size_t i = 0; i < profiles.size(); ++i) {
        const std::vector<Pt> expected = PointsOf(plain[i]);
        EXPECT_EQ(PointsOf(profiles[i]), expected);
        if (!watching) continue;
        // The points alone could match even if some were written past the overridden methods.
        // Comparing the dates the list was told of shows that none were.
        auto* list = dynamic_cast<WatchingPointList*>(profiles[i]->get_Points().get());
        ASSERT_NE(list, nullptr);
        std::vector<CDateTime> dates;
        for (const Pt& p : expected) dates.push_back(p.Date);
        EXPECT_EQ(list->Dates, dates);
      }
    }
  }
}

// SetSteps writes in one splice what SetInterval leaves step by step.

using Step = AvailabilityProfile::UnitsStep;

struct StepsCase {
  const char* Name;
  // The expectation applies these in the order listed, so where two overlap the later one wins,
  // and they need not be sorted by date.
  std::vector<Step> Steps;
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.Name; }

// Steps of 0, 1 and 2 units with an allocated (flagged) point among them.
Ref<AvailabilityProfile> StepsBase(Factory* factory) {
  auto profile = MakeRef<AvailabilityProfile>(1.0, factory);
  // The finished base has seven points: 1.0 from the empty date, 0.0 at 8, 0.5 flagged at 12, 0.0
  // at 13, 2.0 at 17, 0.0 at 20 and 1.0 at 8 the next day. The allocation at 12 relies on the
  // first interval having restored 1.0 there, as 1.0 - 0.5 gives the 0.5.
  profile->SetInterval(At(8), At(12), 0.0, None);
  profile->AllocateInterval(At(12), At(13), 0.5, false);
  profile->SetInterval(At(13), At(17), 0.0, None);
  profile->SetInterval(At(17), At(20), 2.0, None);
  profile->SetInterval(At(20), At(8, 0, 1), 0.0, None);
  return profile;
}

class ProfileSetSteps : public ::testing::TestWithParam<StepsCase> {};

// The expected points come from SetInterval called once for each step. SetSteps must then
// reproduce them with points held by value, with point objects, and with a foreign point class in
// a watching list.
TEST_P(ProfileSetSteps, LeavesThePointsOfSetIntervalStepByStep) {
  const StepsCase& c = GetParam();
  Ref<AvailabilityProfile> stepByStep = StepsBase(Factory::Instance());
  for (const Step& step : c.Steps) stepByStep->SetInterval(step.Start, step.Stop, step.Units, None);
  const std::vector<Pt> expected = PointsOf(Ref<IAvailabilityProfile>(stepByStep));

  Ref<AvailabilityProfile> spliced = StepsBase(Factory::Instance());
  // A point the steps do not reach stays the same object.
  Ref<IAvailabilityPoint> untouched = spliced->get_Points()->get_Item_point(spliced->get_Points()->Count() - 1);
  spliced->SetSteps(c.Steps);
  EXPECT_EQ(PointsOf(Ref<IAvailabilityProfile>(spliced)), expected);
  // The last base point lies at 8:00 the next day, so only steps ending before that must leave the
  // object alone. Looking at the last listed stop is enough: in the unsorted case the earlier
  // entry ends at 19:00 the same day. The cases that run to the end of time or past the last point
  // skip this check.
  if (c.Steps.empty() || c.Steps.back().Stop < At(8, 0, 1)) {
    EXPECT_EQ(spliced->get_Points()->get_Item_point(spliced->get_Points()->Count() - 1).get(), untouched.get());
  }

  // Point objects of a factory of another class instead of points by value.
  PointClassFactory objects(false, false);
  Ref<AvailabilityProfile> asObjects = StepsBase(&objects);
  asObjects->SetSteps(c.Steps);
  EXPECT_EQ(PointsOf(Ref<IAvailabilityProfile>(asObjects)), expected);

  // A list of another class sees every change.
  PointClassFactory factory(true, true);
  Ref<AvailabilityProfile> watched = StepsBase(&factory);
  watched->SetSteps(c.Steps);
  EXPECT_EQ(PointsOf(Ref<IAvailabilityProfile>(watched)), expected);
  std::vector<CDateTime> dates;
  for (const Pt& p : expected) dates.push_back(p.Date);
  EXPECT_EQ(dynamic_cast<WatchingPointList*>(watched->get_Points().get())->Dates, dates);
}

// The rows aim at the seams between steps and existing points. Three adjoining steps of 1.0 from 9
// to 12 must leave a single point at 9. A step of 2.0 from 15 to 17 runs into the 2.0 already at
// 17, so that point has to go. A step from the empty date changes the first point, which has no
// predecessor to be compared with.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProfileSetSteps,
    ::testing::Values(
        StepsCase{"None", {}},
        StepsCase{"OneInsideAStep", {{At(9), At(10), 1.0}}},
        StepsCase{"OneEqualToItsStep", {{At(9), At(10), 0.0}}},
        StepsCase{"AdjacentStepsThatMerge", {{At(9), At(10), 1.0}, {At(10), At(11), 1.0}, {At(11), At(12), 1.0}}},
        StepsCase{"AdjacentStepsOnExistingPoints", {{At(8), At(12), 2.0}, {At(12), At(13), 0.0}, {At(13), At(17), 2.0}}},
        StepsCase{"StepsThatRestoreTheValueBefore", {{At(8), At(12), 1.0}, {At(12), At(13), 1.0}}},
        StepsCase{"OverTheAllocatedPoint", {{At(11), At(14), 0.5}}},
        StepsCase{"ApartWithGaps", {{At(6), At(7), 0.0}, {At(9), At(10), 3.0}, {At(18), At(19), 2.0}, {At(21), At(22), 1.0}}},
        StepsCase{"EndingOnAPointOfTheSameValue", {{At(15), At(17), 2.0}}},
        StepsCase{"EndingOnAPointOfAnotherValue", {{At(15), At(17), 1.0}}},
        StepsCase{"FromTheEmptyDate", {{CDateTime(), At(9), 0.0}, {At(9), At(10), 1.0}}},
        StepsCase{"ToTheEndOfTime", {{At(18), At(19), 0.0}, {At(19), CDateTime::MaxValue(), 4.0}}},
        StepsCase{"PastTheLastPoint", {{At(9, 0, 1), At(10, 0, 1), 1.0}, {At(10, 0, 1), At(11, 0, 1), 0.0}}},
        StepsCase{"Overlapping", {{At(9), At(14), 1.0}, {At(11), At(18), 0.0}}},
        StepsCase{"OutOfOrder", {{At(18), At(19), 0.0}, {At(9), At(10), 1.0}}}),
    [](const ::testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.Name); });

TEST(AvailabilityProfile, SetStepsOverManyChunksLeavesThePointsOfSetInterval) {
  // Hourly steps of a month over a list of thousands of points, as a long booking writes them.
  auto base = [] {
    // Each two-hour block has one hour of 1 to 3 units and one of none, so neighbours never merge:
    // 60 days of 12 blocks give 1440 points after the initial one.
    auto profile = MakeRef<AvailabilityProfile>(0.0);
    for (int32_t d = 0; d < 60; ++d)
      for (int32_t h = 0; h < 24; h += 2) profile->SetInterval(At(h, 0, d), At(h + 1, 0, d), 1.0 + (h + d) % 3, None);
    return profile;
  };
  // Days 10 to 39 have 720 hours, of which a fifth, 144, is left out. The splice therefore has to
  // preserve existing points in many gaps between the steps, not just overwrite one long stretch.
  std::vector<Step> steps;
  for (int32_t d = 10; d < 40; ++d)
    for (int32_t h = 0; h < 24; ++h)
      if ((h + d) % 5 != 0) steps.push_back({At(h, 0, d), At(h + 1, 0, d), double((h * 7 + d) % 4)});
  Ref<AvailabilityProfile> stepByStep = base();
  for (const Step& step : steps) stepByStep->SetInterval(step.Start, step.Stop, step.Units, None);
  Ref<AvailabilityProfile> spliced = base();
  spliced->SetSteps(steps);
  ASSERT_GT(stepByStep->get_Points()->Count(), 1000);
  EXPECT_EQ(PointsOf(Ref<IAvailabilityProfile>(spliced)), PointsOf(Ref<IAvailabilityProfile>(stepByStep)));
  // Still searchable across the spliced chunks.
  for (int32_t d = 0; d < 60; ++d) {
    // Points lie on full hours, so 13:30 is a miss in both lists and the comparison is really
    // about the index where it would be inserted. Find sets that index on a miss as well, so the
    // variables need no starting value.
    int32_t a, b;
    EXPECT_EQ(spliced->get_Points()->Find(At(13, 30, d), a), stepByStep->get_Points()->Find(At(13, 30, d), b));
    EXPECT_EQ(a, b);
  }
}

TEST(AvailabilityProfile, SetStepsRejectsAStepNotBeforeItsStopAndChangesNothing) {
  Ref<AvailabilityProfile> profile = StepsBase(Factory::Instance());
  const std::vector<Pt> before = PointsOf(Ref<IAvailabilityProfile>(profile));
  // The first step is valid and the second is empty. The points staying the same means that all
  // steps are checked before the first one is written.
  const std::vector<Step> steps{{At(9), At(10), 1.0}, {At(11), At(11), 1.0}};
  ExpectThrow<ArgumentException>([&] { profile->SetSteps(steps); }, u"Startdate must lie before stopdate.");
  EXPECT_EQ(PointsOf(Ref<IAvailabilityProfile>(profile)), before);
}

// Sources.

TEST(AvailabilityProfile, SourcesAreCheckedWhenAdded) {
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  ExpectThrow<ArgumentException>([&] { profile->AddSource(profile, false); },
                                 u"You cannot add 'self' as a source to this profile.");
  Ref<IAvailabilityProfile> source = MakeRef<AvailabilityProfile>(1.0);
  profile->AddSource(source, false);
  ExpectThrow<ArgumentException>([&] { profile->AddSource(source, false); }, u"Argument_AddingDuplicate");
  // Neither the profile itself nor the repeated source left an entry behind, so only the one
  // accepted source is counted.
  EXPECT_EQ(profile->get_Sources()->Count(), 1);
}

TEST(AvailabilityProfile, OneFinishedSourceIsCopiedWhole) {
  Ref<IAvailabilityProfile> source = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}, {At(12), 1.0}});
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(0.0);
  profile->AddSource(source, false);
  // This query makes the profile take over its source. A single source without a calendar is
  // complete for all time, so the copy is not limited to the hour asked about, and the prepared
  // range afterwards runs from the empty date to MaxValue.
  EXPECT_TRUE(profile->HasAvailability(At(13), At(14)));
  EXPECT_EQ(PointsOf(profile), PointsOf(source));
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(CDateTime(), CDateTime::MaxValue()));
}

TEST(AvailabilityProfile, FreeTimeIsTheProfileMinusTheAllocatedProfile) {
  // Working 08-17, allocated 09-11 (1 unit) and 14-15 (0.5 units).
  Ref<IAvailabilityProfile> working = ProfileWith({{CDateTime(), 0.0}, {At(8), 1.0}, {At(17), 0.0}});
  Ref<IAvailabilityProfile> allocated = ProfileWith({{CDateTime(), 0.0}, {At(9), 1.0}, {At(11), 0.0}, {At(14), 0.5},
                                                     {At(15), 0.0}});
  // A source that needs preparation itself, so the free profile combines range by range.
  auto calendar = MakeRef<FakeCalendar>([](const CDateTime&) { return std::vector<Ref<ICalendarRule>>{}; });
  working->set_Calendar(calendar);
  // The order counts. Setting a calendar makes the default allocation 1.0, so it is put back to
  // 0.0 before Clear rebuilds the list from it, and the working hours are added again last because
  // Clear drops them. The calendar returns no rules and therefore leaves those hours alone.
  working->set_DefaultAllocation(0.0);
  working->Clear();
  working->get_Points()->Add(At(8), 1.0, None);
  working->get_Points()->Add(At(17), 0.0, None);
  Ref<IAvailabilityProfile> free = MakeRef<AvailabilityProfile>(0.0);
  free->AddSource(working, false);
  free->AddSource(allocated, false);
  EXPECT_EQ(free->get_SourceOperator(), AvailabilityProfileOperator_Subtract);
  // Nine working hours less two hours at a full unit and one hour at half a unit are 6.5 hours,
  // written as 65 / 10 to stay in whole ticks.
  EXPECT_EQ(free->CalcWorkingHours(Day(), Day(1)).Ticks(), 65 * CTimeSpan::TicksPerHour / 10);
  auto intervals = MakeRef<RecordingIntervalList>();
  free->CopyTo(TimeInterval::Create(Day(), Day(1)), intervals);
  // 14 to 15 is an interval of its own because half a unit is still free there, while 9 to 11 is
  // missing because nothing is left.
  EXPECT_EQ(intervals->Intervals, (std::vector<TimeInterval>{TimeInterval::Create(At(8), At(9)),
                                                             TimeInterval::Create(At(11), At(14)),
                                                             TimeInterval::Create(At(14), At(15)),
                                                             TimeInterval::Create(At(15), At(17))}));
}

TEST(AvailabilityProfile, PreparingAnEarlierRangeKeepsTheValuesOfTheLaterOne) {
  // Free on day 0, not on day 1; day 1 is prepared first, as a backwards search does.
  Ref<IAvailabilityProfile> available = ProfileWith({{CDateTime(), 1.0}, {Day(1), 0.0}, {Day(2), 1.0}});
  auto calendar = MakeRef<FakeCalendar>([](const CDateTime&) { return std::vector<Ref<ICalendarRule>>{}; });
  available->set_Calendar(calendar);  // a source that needs preparation: the free time combines range by range
  available->set_DefaultAllocation(1.0);
  available->Clear();
  available->get_Points()->Add(Day(1), 0.0, None);
  available->get_Points()->Add(Day(2), 1.0, None);
  Ref<IAvailabilityProfile> booked = ProfileWith({{CDateTime(), 0.0}});
  Ref<IAvailabilityProfile> free = MakeRef<AvailabilityProfile>(0.0);
  free->AddSource(available, false);
  free->AddSource(booked, false);
  free->PrepareDateRange(Day(1), Day(2));
  // Preparing day 1 first leaves its 0.0 equal to the initial value, so no point marks where the
  // day begins. When day 0 then becomes 1.0, a point with 0.0 has to be written at Day(1), or the
  // free unit of day 0 would run on into the prepared day after it.
  free->PrepareDateRange(Day(), Day(1));
  EXPECT_TRUE(free->HasAvailability(At(8), At(9)));
  EXPECT_FALSE(free->HasAvailability(At(8, 0, 1), At(9, 0, 1)));
  EXPECT_EQ(PointsOf(free), (std::vector<Pt>{{CDateTime(), 0.0}, {Day(), 1.0}, {Day(1), 0.0}}));
}

TEST(AvailabilityProfile, SumOfSources) {
  Ref<IAvailabilityProfile> a = ProfileWith({{CDateTime(), 1.0}, {At(8), 0.0}});
  Ref<IAvailabilityProfile> b = ProfileWith({{CDateTime(), 0.0}, {At(6), 2.0}, {At(10), 0.0}});
  auto calendar = MakeRef<FakeCalendar>([](const CDateTime&) { return std::vector<Ref<ICalendarRule>>{}; });
  // With a calendar the first source is copied day by day instead of whole; setting the
  // calendar makes the default allocation 1.0.
  Ref<IAvailabilityProfile> sum = MakeRef<AvailabilityProfile>(0.0);
  sum->set_SourceOperator(AvailabilityProfileOperator_Sum);
  sum->AddSource(a, false);
  sum->AddSource(b, false);
  sum->set_Calendar(calendar);
  // The first source gives 8 hours at one unit, from midnight to 8. The second gives 4 hours at
  // two units, from 6 to 10, which is another 8.
  EXPECT_EQ(sum->CalcWorkingHours(Day(), Day(1)).Ticks(), (8 + 8) * CTimeSpan::TicksPerHour);
  EXPECT_EQ(PointsOf(sum),
            (std::vector<Pt>{{CDateTime(), 1.0}, {At(6), 3.0}, {At(8), 2.0}, {At(10), 0.0}}));
}

// Preparation from a calendar.

Ref<ICalendarRule> WorkingHour(int32_t fromHour, int32_t toHour) {
  // The hours are stored as times on one carrier date. The calendars here return the rule for days
  // in 2026 and the hours apply to those days, so only the time of day counts.
  const CDateTime base = CDateTime::Create(1902, 1, 1);
  return MakeRef<FakeRule>(CalendarRuleType_WorkingHour, base + CTimeSpan(int64_t{fromHour} * CTimeSpan::TicksPerHour),
                           base + CTimeSpan(int64_t{toHour} * CTimeSpan::TicksPerHour), false);
}

// Ignores the day it is asked about, so weekends work as well and each day has exactly 8 hours.
// Tests can then multiply days by 8 without regard to the week.
Ref<FakeCalendar> TwoBlockDays() {
  return MakeRef<FakeCalendar>([](const CDateTime&) {
    return std::vector<Ref<ICalendarRule>>{WorkingHour(8, 12), WorkingHour(13, 17)};
  });
}

TEST(AvailabilityProfilePreparation, WorkingHoursOfOneDay) {
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(TwoBlockDays());
  EXPECT_TRUE(profile->PrepareDateRange(Day(), Day(1)));
  // Preparation first sets the day to 0.0 from midnight and then opens the working hours. The
  // final point at Day(1) brings back the default of 1.0, because the following day has not been
  // prepared and must keep its value.
  EXPECT_EQ(PointsOf(profile), (std::vector<Pt>{{CDateTime(), 1.0},
                                                {Day(), 0.0},
                                                {At(8), 1.0},
                                                {At(12), 0.0},
                                                {At(13), 1.0},
                                                {At(17), 0.0},
                                                {Day(1), 1.0}}));
  auto intervals = MakeRef<RecordingIntervalList>();
  profile->CopyTo(TimeInterval::Create(Day(), Day(1)), intervals);
  EXPECT_EQ(intervals->Intervals, (std::vector<TimeInterval>{TimeInterval::Create(At(8), At(12)),
                                                             TimeInterval::Create(At(13), At(17))}));
}

TEST(AvailabilityProfilePreparation, EachDayIsPreparedOnce) {
  Ref<FakeCalendar> calendar = TwoBlockDays();
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(calendar);
  profile->PrepareDateRange(Day(), Day(3));
  // The fake calendar counts one call for each day it is asked about. Three days cost three calls,
  // and extending the range to five costs only two more, since days already prepared are not asked
  // for again.
  EXPECT_EQ(calendar->Calls, 3);
  profile->PrepareDateRange(Day(), Day(5));
  EXPECT_EQ(calendar->Calls, 5);
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(), Day(5)));
  const std::vector<Pt> prepared = PointsOf(profile);
  profile->PrepareDateRange(Day(1), Day(2));
  EXPECT_EQ(calendar->Calls, 5);
  EXPECT_EQ(PointsOf(profile), prepared);
  // A gap before the prepared range is filled, so the range stays one interval.
  profile->PrepareDateRange(At(9, 0, -3), At(10, 0, -3));
  // The request covered one hour of a day three days back. Whole days are prepared, and the days
  // between it and the existing range are filled in, which makes three more calls and a range of
  // eight days.
  EXPECT_EQ(calendar->Calls, 8);
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(-3), Day(5)));
  EXPECT_EQ(profile->CalcWorkingHours(Day(-3), Day(5)).Ticks(), 8 * 8 * CTimeSpan::TicksPerHour);
}

TEST(AvailabilityProfilePreparation, RangeErrors) {
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(TwoBlockDays());
  const char16_t* unlimited = u"Prepare range cannot be unlimited when rules are set.";
  // The empty date and MaxValue count as open ends, and with a calendar set neither can be the
  // bound of a range.
  ExpectThrow<ArgumentException>([&] { profile->PrepareDateRange(CDateTime(), Day()); }, unlimited);
  ExpectThrow<ArgumentException>([&] { profile->PrepareDateRange(Day(), CDateTime::MaxValue()); }, unlimited);
  ExpectThrow<ArgumentException>([&] { profile->PrepareDateRange(Day(1), Day()); },
                                 u"Startdate must lie before stopdate.");
  // A failed preparation leaves the profile able to prepare again.
  EXPECT_TRUE(profile->get_PreparedRange().IsEmpty());
  profile->PrepareDateRange(Day(), Day(1));
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(), Day(1)));
}

TEST(AvailabilityProfilePreparation, ABrokenRulePieceRaisesAndLeavesNoPreparationRunning) {
  const CDateTime monday = CDateTime::Create(1903, 1, 2);
  Ref<ICalendarRule> reversed = MakeRef<FakeRule>(CalendarRuleType_RecurringDayOfWeek, monday + CTimeSpan(14 * CTimeSpan::TicksPerHour),
                                                  monday + CTimeSpan(10 * CTimeSpan::TicksPerHour), false);
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(MakeRef<FakeCalendar>([&](const CDateTime&) { return std::vector<Ref<ICalendarRule>>{reversed}; }));
  ExpectThrow<ArgumentException>([&] { profile->PrepareDateRange(Day(), Day(1)); },
                                 u"Startdate must lie before stopdate.");
  EXPECT_TRUE(profile->get_PreparedRange().IsEmpty());
  // The fake calendar's function holds a reference to this same rule, so correcting it in place is
  // enough for the next preparation to see valid hours.
  reversed->set_Stop(monday + CTimeSpan(16 * CTimeSpan::TicksPerHour));
  profile->PrepareDateRange(Day(), Day(1));
  // The rule takes away 14 to 16. No working-hour rule is returned, so the rest of the day keeps
  // the default of one unit, which leaves 24 - 2 = 22 hours.
  EXPECT_EQ(profile->CalcWorkingHours(Day(), Day(1)).Ticks(), 22 * CTimeSpan::TicksPerHour);
}

TEST(AvailabilityProfilePreparation, WholeDayRulesAndPartialPieces) {
  const CDateTime sunday = CDateTime::Create(1903, 1, 1);
  // Sunday 8 March 2026 off, but 10-14 worked on that Sunday only.
  Ref<ICalendarRule> sundays = MakeRef<FakeRule>(CalendarRuleType_RecurringDayOfWeek, sunday, sunday, false);
  // Laid over the day after the whole-day Sunday rule, whose equal start and stop stand for all 24
  // hours. Sunday 8 March first loses its 8 to 17 and then gains 10 to 14, so 4 hours remain; the
  // Sunday before has no such piece and stays at 0.
  Ref<ICalendarRule> extra = MakeRef<FakeRule>(CalendarRuleType_FixedPeriod, At(10, 0, 6), At(14, 0, 6), true);
  auto calendar = MakeRef<FakeCalendar>([&](const CDateTime& day) {
    std::vector<Ref<ICalendarRule>> rules{WorkingHour(8, 17)};
    if (day.DayOfWeek() == DayOfWeek::Sunday) rules.push_back(sundays);
    if (day == Day(6)) rules.push_back(extra);
    return rules;
  });
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(calendar);
  EXPECT_EQ(profile->CalcWorkingHours(Day(-1), Day(0)).Ticks(), 0);
  EXPECT_EQ(profile->CalcWorkingHours(Day(6), Day(7)).Ticks(), 4 * CTimeSpan::TicksPerHour);
  EXPECT_EQ(profile->CalcWorkingHours(Day(0), Day(1)).Ticks(), 9 * CTimeSpan::TicksPerHour);
  auto intervals = MakeRef<RecordingIntervalList>();
  profile->CopyTo(TimeInterval::Create(Day(6), Day(7)), intervals);
  EXPECT_EQ(intervals->Intervals, (std::vector<TimeInterval>{TimeInterval::Create(At(10, 0, 6), At(14, 0, 6))}));
}

TEST(AvailabilityProfilePreparation, AllocationsSurviveOnlyUntilClear) {
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(TwoBlockDays());
  // The allocation prepares the day it falls on before subtracting, so it acts on real working
  // hours: 8 less 2 leaves 6. Clear discards the allocation with the prepared points, and the next
  // query prepares the day afresh with its full 8 hours.
  profile->AllocateInterval(At(9), At(11), 1.0, false);
  EXPECT_EQ(profile->CalcWorkingHours(Day(), Day(1)).Ticks(), 6 * CTimeSpan::TicksPerHour);
  profile->Clear();
  EXPECT_EQ(profile->CalcWorkingHours(Day(), Day(1)).Ticks(), 8 * CTimeSpan::TicksPerHour);
}

TEST(AvailabilityProfilePreparation, ACalendarThatRaisesChangesClearsItsProfiles) {
  auto calendar = MakeRef<testing::NotifyingCalendar>(
      [](const CDateTime&) { return std::vector<Ref<ICalendarRule>>{WorkingHour(8, 12)}; });
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(calendar);
  profile->AllocateInterval(At(9), At(10), 1.0, false);
  EXPECT_FALSE(profile->get_PreparedRange().IsEmpty());
  calendar->Raise();
  EXPECT_TRUE(profile->get_PreparedRange().IsEmpty());
  // The hour allocated before the change is gone too: the day is rebuilt from the calendar and has
  // 4 hours again, not 3.
  EXPECT_EQ(profile->CalcWorkingHours(Day(), Day(1)).Ticks(), 4 * CTimeSpan::TicksPerHour);
  // Once the calendar is replaced, or the profile gone, its changes reach nobody.
  profile->set_Calendar(TwoBlockDays());
  profile->PrepareDateRange(Day(), Day(1));
  calendar->Raise();
  EXPECT_FALSE(profile->get_PreparedRange().IsEmpty());
  // The calendar is put back so that the profile is attached to it at the moment it is released.
  // The Raise after that must not reach a profile that no longer exists.
  profile->set_Calendar(calendar);
  profile = nullptr;
  calendar->Raise();
}

// The result says whether anything had to be prepared: false without a calendar and false for a
// day already covered. The first call takes the day and the ten after it, Day() to Day(11). Later
// calls add ten days on the side where the date lies, so the day before Day() extends the range
// back to Day(-10), and Day(11), outside because the stop is exclusive, extends it to Day(21).
TEST(AvailabilityProfilePreparation, PrepareDateWorksABlockAtATime) {
  Ref<FakeCalendar> calendar = TwoBlockDays();
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  EXPECT_FALSE(profile->PrepareDate(Day()));
  profile->set_Calendar(calendar);
  EXPECT_TRUE(profile->PrepareDate(At(9)));
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(), Day(11)));
  EXPECT_FALSE(profile->PrepareDate(At(9, 0, 3)));
  EXPECT_TRUE(profile->PrepareDate(At(9, 0, -1)));
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(-10), Day(11)));
  EXPECT_TRUE(profile->PrepareDate(Day(11)));
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(-10), Day(21)));
}

TEST(AvailabilityProfilePreparation, DaylightSavingDaysAreWallClockDays) {
  // Europe moves its clocks forward on Sunday 29 March 2026 and back on 25 October; the
  // profile counts wall-clock ticks, so both days have their full working hours and every
  // day is 24 hours long.
  auto everyDay = MakeRef<FakeCalendar>([](const CDateTime&) {
    // The hours 1 to 4 lie around the time of night when European clocks change, so a calculation
    // in real elapsed time would come out an hour short or long here.
    return std::vector<Ref<ICalendarRule>>{WorkingHour(1, 4)};
  });
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(everyDay);
  for (const CDateTime& day : {CDateTime::Create(2026, 3, 29), CDateTime::Create(2026, 10, 25)}) {
    SCOPED_TRACE(day.Month());
    EXPECT_EQ(profile->CalcWorkingHours(day, day.AddDays(1)).Ticks(), 3 * CTimeSpan::TicksPerHour);
    auto intervals = MakeRef<RecordingIntervalList>();
    profile->CopyTo(TimeInterval::Create(day, day.AddDays(1)), intervals);
    EXPECT_EQ(intervals->Intervals,
              (std::vector<TimeInterval>{TimeInterval::Create(day.AddHours(1), day.AddHours(4))}));
  }
}

// A dated whole-day non-working rule (a holiday on Monday 28 December 2026) against a weekly
// Monday working rule of a real calendar: the day's whole-day rules come kind by kind with
// the dated ones last, so the holiday outweighs a whole-day weekly rule; a weekly rule for
// part of the day is a piece laid over the day after that, and its hours stay working.
TEST(AvailabilityProfilePreparation, AHolidayAgainstAWeeklyWorkingRule) {
  const CDateTime holiday = CDateTime::Create(2026, 12, 28);
  const CDateTime monday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Monday));
  struct Case {
    const char* Name;
    CTimeSpan From, To;  // the weekly rule's hours; 0 to 0 is the whole day
    int64_t WorkingHours;
  };
  for (const Case& c : {Case{"whole day", CTimeSpan(), CTimeSpan(), 0},
                        Case{"08:00-10:00", CTimeSpan(8 * CTimeSpan::TicksPerHour), CTimeSpan(10 * CTimeSpan::TicksPerHour), 2}}) {
    SCOPED_TRACE(c.Name);
    // The ordinary weekday hours are present as well, 8 in all, and the holiday has to cancel them
    // in both cases. What is left comes from the weekly rule alone: nothing for the whole-day rule
    // and two hours for 8 to 10.
    Ref<ICalendar> calendar = testing::WeekdayCalendar({{8, 12}, {13, 17}});
    Ref<ICalendarRule> weekly(MakeRef<TCalendarRule>(monday + c.From, monday + c.To, CalendarRuleType_RecurringDayOfWeek));
    weekly->set_Working(true);
    calendar->get_Rules()->Add(weekly);
    calendar->get_Rules()->Add(
        TCalendarRule::EncodeRule(holiday, holiday.AddDays(1), false, CalendarRuleType_FixedPeriod));
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
    profile->set_Calendar(calendar);
    EXPECT_EQ(profile->CalcWorkingHours(holiday, holiday.AddDays(1)).Ticks(), c.WorkingHours * CTimeSpan::TicksPerHour);
  }
}

// A range is prepared on a list of the points it touches and spliced in; a list of another
// class sees every change, a step at a time. Both must end with the same points.

struct PreparationCase {
  const char* Name;
  // A function instead of a finished calendar, so that each run of a case builds a calendar of its
  // own and no run can see what another left in it.
  std::function<Ref<ICalendar>()> Calendar;
  // What the profile is: the calendar's own profile, or the free time of one (its profile
  // minus its allocations, as the engines read it), or a sum of sources with the calendar.
  enum Shape { Own, Free, SumWithCalendar } Kind;
  // Days after Day(), each pair one range to prepare in turn (negative ranges: a
  // PrepareDate of that day instead).
  std::vector<std::pair<int32_t, int32_t>> Ranges;
};

// 730 days, used as a unit of distance: long enough for the prepared points to spread over many
// chunks of the list.
constexpr int32_t TwoYears = 2 * 365;

// The two shifts meet at 14:00 with the same units, so the preparation lays down adjoining pieces.
Ref<ICalendar> TwoShifts() { return testing::WeekdayCalendar({{6, 14}, {14, 22}}); }

// Weekdays 8-12 and 13-17; every tenth day a holiday, every third Saturday a working morning
// and a non-working 10-11 on the 5th of each month.
Ref<ICalendar> OfficeWithExceptions() {
  Ref<ICalendar> calendar = testing::WeekdayCalendar({{8, 12}, {13, 17}});
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  // The offset of minus TwoYears starts the holidays 727 days before Day(), and they continue
  // until just short of two spans of TwoYears after it. Ranges that reach back before Day() or far
  // ahead therefore meet exceptions too.
  for (int32_t d = 3; d < 3 * TwoYears; d += 10)
    rules->Add(TCalendarRule::EncodeRule(Day(d - TwoYears), Day(d - TwoYears + 1), false, CalendarRuleType_FixedPeriod));
  for (int32_t d = 5; d < 3 * TwoYears; d += 21)
    rules->Add(TCalendarRule::EncodeRule(At(8, 0, d - TwoYears), At(12, 0, d - TwoYears), true,
                                         CalendarRuleType_FixedPeriod));
  const CDateTime fifth = TCalendarRule::EncodeRecurringDayOfMonth(5);
  rules->Add(Ref<ICalendarRule>(MakeRef<TCalendarRule>(fifth + CTimeSpan(10 * CTimeSpan::TicksPerHour),
                                                       fifth + CTimeSpan(11 * CTimeSpan::TicksPerHour),
                                                       CalendarRuleType_RecurringDayOfMonth)));
  return calendar;
}

// A night shift 22-24 on top of a base calendar of two shifts.
Ref<ICalendar> BasedOnTwoShifts() {
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(int64_t{-2}));
  calendar->set_Parent(TwoShifts());
  // The stop is a full day of ticks, which is midnight, so this shift ends exactly where the next
  // day's preparation begins.
  calendar->get_Rules()->Add(
      TCalendarRule::EncodeWorkingHourRule(CTimeSpan(22 * CTimeSpan::TicksPerHour), CTimeSpan(CTimeSpan::TicksPerDay)));
  return calendar;
}

Ref<ICalendar> EveryDayTwoBlocks() { return TwoBlockDays(); }

// What one run leaves behind, as plain values. The profile, its sources and the calendar are
// released when the run returns, so nothing here may refer to them.
struct Prepared {
  std::vector<Pt> Points;
  TimeInterval Range;
};

Prepared PrepareWith(Factory* factory, const PreparationCase& c) {
  Ref<ICalendar> calendar = c.Calendar();
  auto own = MakeRef<AvailabilityProfile>(1.0, factory);
  own->set_Calendar(calendar);
  Ref<AvailabilityProfile> profile = own;
  // The calendar's own profile becomes the first source and the bookings the second. Because that
  // first source has a calendar and needs preparing itself, the combined profile has to work range
  // by range and cannot copy a finished source whole.
  if (c.Kind != PreparationCase::Own) {
    // Bookings here and there, some of them outside every range prepared later.
    auto booked = MakeRef<AvailabilityProfile>(0.0, factory);
    // One booking of half a unit starts every 37 days and lasts from 9:00 to 15:30 two days later,
    // across two midnights. Booked stretches therefore cross the boundaries between the days being
    // prepared.
    for (int32_t d = -TwoYears; d < 2 * TwoYears; d += 37) booked->SumInterval(At(9, 0, d), At(15, 30, d + 2), 0.5, false);
    profile = MakeRef<AvailabilityProfile>(0.0, factory);
    if (c.Kind == PreparationCase::SumWithCalendar) {
      profile->set_SourceOperator(AvailabilityProfileOperator_Sum);
      profile->set_Calendar(calendar);
    }
    profile->AddSource(own, false);
    profile->AddSource(booked, false);
  }
  // Units written before any preparation stay where no range covers them.
  profile->SumInterval(At(10, 0, 400), At(11, 0, 400), 2.0, true);
  for (auto [from, to] : c.Ranges) {
    // Only the second number marks a PrepareDate. The first may be negative in an ordinary range,
    // as in {-30, 1}, but no range can end before Day(). The range starts at 7:30 and ends at
    // 19:00 so that both bounds fall inside a day and have to be widened to whole days.
    if (to < 0)
      profile->PrepareDate(At(12, 0, from));
    else
      profile->PrepareDateRange(At(7, 30, from), At(19, 0, to));
  }
  return {PointsOf(profile), profile->get_PreparedRange()};
}

void PrintTo(const PreparationCase& c, std::ostream* os) { *os << c.Name; }

class ProfilePreparedApart : public ::testing::TestWithParam<PreparationCase> {};

TEST_P(ProfilePreparedApart, GivesThePointsOfPreparingStepByStep) {
  const PreparationCase& c = GetParam();
  const Prepared apart = PrepareWith(Factory::Instance(), c);
  // Only the list class differs from the default here. That is enough to make the profile write
  // each change through the list's methods instead of building the range apart, which gives the
  // result to compare against.
  PointClassFactory watching(false, true);
  const Prepared stepByStep = PrepareWith(&watching, c);
  EXPECT_EQ(apart.Range, stepByStep.Range);
  // Checked before the contents so that a missing or surplus point shows up as two numbers, ahead
  // of the long dump of the points.
  EXPECT_EQ(apart.Points.size(), stepByStep.Points.size());
  EXPECT_EQ(apart.Points, stepByStep.Points);
  // The same splices over point objects (a factory of another class) instead of points by value.
  PointClassFactory objects(false, false);
  const Prepared apartAsObjects = PrepareWith(&objects, c);
  EXPECT_EQ(apartAsObjects.Range, apart.Range);
  EXPECT_EQ(apartAsObjects.Points, apart.Points);
  // Long enough to cross many chunks of the point list.
  EXPECT_GT(apart.Points.size(), 1000u);
}

using Shape = PreparationCase::Shape;
// Forwards, an earlier range before a later one (as a backwards search prepares), a range
// around a prepared one, blocks of PrepareDate in both directions, and ranges that meet.
const std::vector<std::pair<int32_t, int32_t>> Forwards{{0, TwoYears}};
// The last range, -30 to 1, overlaps days 0 and 1, which the second has already prepared; only the
// 30 days before them are new.
const std::vector<std::pair<int32_t, int32_t>> Backwards{{TwoYears, 2 * TwoYears}, {0, TwoYears}, {-30, 1}};
// The second range contains the first, so days 300 to 500 have to be kept while the list grows on
// both sides of them.
const std::vector<std::pair<int32_t, int32_t>> Around{{300, 500}, {-TwoYears / 2, TwoYears}};
// The first three entries call PrepareDate for days 730, 430 and 930, so the range grows backwards
// and then forwards. The ranges 0 to 480 and 920 to 1330 follow, each overlapping one end of what
// is already prepared.
const std::vector<std::pair<int32_t, int32_t>> Blocks{{TwoYears, -1}, {TwoYears - 300, -1}, {TwoYears + 200, -1},
                                                      {0, TwoYears - 250}, {TwoYears + 190, TwoYears + 600}};

// Together the rows pair each way of growing the range with simple calendars and with ones that
// have exceptions or a parent. The combined shapes add a second level, where preparing the outer
// profile prepares its source as well.
INSTANTIATE_TEST_SUITE_P(
    CalendarsAndRanges, ProfilePreparedApart,
    ::testing::Values(PreparationCase{"TwoShiftsForwards", TwoShifts, Shape::Own, Forwards},
                      PreparationCase{"TwoShiftsBackwards", TwoShifts, Shape::Own, Backwards},
                      PreparationCase{"TwoShiftsAround", TwoShifts, Shape::Own, Around},
                      PreparationCase{"TwoShiftsBlocks", TwoShifts, Shape::Own, Blocks},
                      PreparationCase{"OfficeForwards", OfficeWithExceptions, Shape::Own, Forwards},
                      PreparationCase{"OfficeBackwards", OfficeWithExceptions, Shape::Own, Backwards},
                      PreparationCase{"OfficeAround", OfficeWithExceptions, Shape::Own, Around},
                      PreparationCase{"BasedCalendarBackwards", BasedOnTwoShifts, Shape::Own, Backwards},
                      PreparationCase{"EveryDayBlocks", EveryDayTwoBlocks, Shape::Own, Blocks},
                      PreparationCase{"FreeTimeForwards", TwoShifts, Shape::Free, Forwards},
                      PreparationCase{"FreeTimeBackwards", OfficeWithExceptions, Shape::Free, Backwards},
                      PreparationCase{"FreeTimeAround", TwoShifts, Shape::Free, Around},
                      PreparationCase{"FreeTimeBlocks", OfficeWithExceptions, Shape::Free, Blocks},
                      PreparationCase{"SumWithCalendarBackwards", TwoShifts, Shape::SumWithCalendar, Backwards},
                      PreparationCase{"SumWithCalendarAround", EveryDayTwoBlocks, Shape::SumWithCalendar, Around}),
    [](const ::testing::TestParamInfo<PreparationCase>& info) { return std::string(info.param.Name); });

TEST(AvailabilityProfilePreparation, AFailedRangeLeavesThePointsAsTheyWere) {
  // The rules of one day raise: the days before it in the same range are not kept either.
  const CDateTime monday = CDateTime::Create(1903, 1, 2);
  Ref<ICalendarRule> reversed = MakeRef<FakeRule>(CalendarRuleType_RecurringDayOfWeek,
                                                  monday + CTimeSpan(14 * CTimeSpan::TicksPerHour),
                                                  monday + CTimeSpan(10 * CTimeSpan::TicksPerHour), false);
  auto calendar = MakeRef<FakeCalendar>([&](const CDateTime& day) {
    std::vector<Ref<ICalendarRule>> rules{WorkingHour(8, 12)};
    if (day == Day(3)) rules.push_back(reversed);
    return rules;
  });
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(calendar);
  // A successful range comes first, so that the failure has real points and a prepared range to
  // preserve and not merely an empty start.
  profile->PrepareDateRange(Day(-2), Day());
  const std::vector<Pt> before = PointsOf(profile);
  // Days 0 to 2 have valid rules and are worked out before day 3 raises. None of their points may
  // show up, and the prepared range must still end at Day(), or a later call would take those days
  // as done.
  ExpectThrow<ArgumentException>([&] { profile->PrepareDateRange(Day(), Day(5)); },
                                 u"Startdate must lie before stopdate.");
  EXPECT_EQ(PointsOf(profile), before);
  EXPECT_EQ(profile->get_PreparedRange(), TimeInterval::Create(Day(-2), Day()));
}

}  // namespace
}  // namespace zelqo
