/*
 * Checks the interval lists, the dictionary of scheduled interval lists and the interval array.
 * The tests separate copying from sharing by comparing values in one case and object pointers in
 * the other. Out parameters start non-null where a test must show that a lookup overwrites them.
 */
#include "projectmodel/TimeIntervalList.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "projectmodel/TScheduledIntervalsDictionary.h"
#include "projectmodel/TimeIntervalObjects.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// Hours of one fixed day, 2024-03-05.
TimeInterval Hours(int32_t from, int32_t to) {
  // Both ends share one date, so intervals made from equal hours compare equal across calls.
  return TimeInterval::Create(CDateTime::Create(2024, 3, 5, CTimeSpan::Create(from, 0, 0)),
                              CDateTime::Create(2024, 3, 5, CTimeSpan::Create(to, 0, 0)));
}

TEST(TimeIntervalList, ItemsAreCopiedInAndOut) {
  auto list = MakeRef<TimeIntervalList>();
  EXPECT_EQ(list->Add(Hours(8, 12)), 0);
  EXPECT_EQ(list->Add(Hours(13, 17)), 1);

  // Keeps a reference to the first stored object, so that the check after the write can tell a
  // replaced item from a changed one.
  Ref<ITimeInterval> stored = Query<ITimeInterval>(list->get_Item(0).ToInterface());
  ASSERT_TRUE(stored);
  // Changing the copy that a read hands out leaves the list alone.
  TimeInterval copy = list->get_Item_interval(0);
  copy = Hours(1, 2);
  EXPECT_EQ(list->get_Item_interval(0), Hours(8, 12));

  list->set_Item_interval(0, Hours(9, 10));
  EXPECT_EQ(list->get_Item_interval(0), Hours(9, 10));
  // The write replaced the item by a new object rather than changing the old one.
  EXPECT_EQ(stored->get_Interval(), Hours(8, 12));
  EXPECT_EQ(list->Count(), 2);
}

TEST(TimeIntervalList, BadIndexesAndForeignItemsRaise) {
  auto list = MakeRef<TimeIntervalList>();
  list->Add(Hours(8, 12));
  // With one item only index 0 is valid, so -1 and 1 are the nearest indexes on either side.
  for (int32_t outside : {-1, 1})
    ExpectThrow<ArgumentOutOfRangeException>([&] { (void)list->get_Item_interval(outside); },
                                              u"ArgumentOutOfRange_Index - index");
  // The untyped Add accepts a number; the mismatch shows only when the typed getter casts the
  // item.
  list->Add(CObject(int32_t{5}));
  EXPECT_THROW((void)list->get_Item_interval(1), InvalidCastException);
  // Null is stored as an item of its own at index 2 and fails differently from the number at index
  // 1.
  list->Add(CObject());
  EXPECT_THROW((void)list->get_Item_interval(2), NullReferenceException);
}

TEST(TScheduledIntervalList, AddsIntervalsAndObjects) {
  auto list = MakeRef<TScheduledIntervalList>();
  list->Add(Hours(8, 12));
  Ref<IScheduledInterval> piece = MakeRef<TScheduledInterval>(Hours(13, 14));
  list->Add(piece);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->get_Item_interval(0)->get_Interval(), Hours(8, 12));
  // The object added by reference must come back as the same object. Item 0 was added as a plain
  // interval and wrapped by the list, so only its value can be compared.
  EXPECT_EQ(list->get_Item_interval(1).get(), piece.get());

  Ref<IScheduledInterval> other = MakeRef<TScheduledInterval>(Hours(15, 16));
  list->set_Item_interval(0, other);
  EXPECT_EQ(list->get_Item_interval(0).get(), other.get());
}

TEST(TScheduledIntervalList, CloneSharesTheIntervalObjects) {
  auto list = MakeRef<TScheduledIntervalList>();
  list->Add(Hours(8, 12));
  list->Add(Hours(13, 17));
  Ref<IScheduledIntervalList> clone = Query<IScheduledIntervalList>(list->Clone().ToInterface());
  ASSERT_TRUE(clone);
  // The cast brings both sides to the same interface type, so that the pointers can be compared.
  EXPECT_NE(clone.get(), static_cast<IScheduledIntervalList*>(list.get()));
  ASSERT_EQ(clone->Count(), 2);
  EXPECT_EQ(clone->get_Item_interval(0).get(), list->get_Item_interval(0).get());
  EXPECT_EQ(clone->get_Item_interval(1).get(), list->get_Item_interval(1).get());
  // Growing the clone from 2 to 3 items must leave the original at 2: the elements are shared, the
  // storage is not.
  clone->Add(Hours(18, 19));
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(clone->Count(), 3);
}

TEST(TScheduledIntervalsDictionary, TypedAccessByKey) {
  auto intervals = MakeRef<TScheduledIntervalsDictionary>();
  Ref<IScheduledIntervalList> pieces = MakeRef<TScheduledIntervalList>();
  const CObject taskKey(int64_t{17});
  intervals->set_Item_list(taskKey, pieces);
  EXPECT_EQ(intervals->get_Item_list(taskKey).get(), pieces.get());

  // Starts with an unrelated list, so the pointer check proves that TryGetValue replaced it.
  Ref<IScheduledIntervalList> found = MakeRef<TScheduledIntervalList>();
  EXPECT_TRUE(intervals->TryGetValue(taskKey, found));
  EXPECT_EQ(found.get(), pieces.get());

  // Replacing keeps one entry.
  Ref<IScheduledIntervalList> replacement = MakeRef<TScheduledIntervalList>();
  intervals->set_Item_list(taskKey, replacement);
  EXPECT_EQ(intervals->Count(), 1);
  EXPECT_EQ(intervals->get_Item_list(taskKey).get(), replacement.get());
}

TEST(TScheduledIntervalsDictionary, AbsentKeysGiveNull) {
  auto intervals = MakeRef<TScheduledIntervalsDictionary>();
  EXPECT_FALSE(intervals->get_Item_list(CObject(int64_t{3})));
  // Starts non-null to show that a miss clears the out parameter rather than leaving the old list
  // in it.
  Ref<IScheduledIntervalList> found = MakeRef<TScheduledIntervalList>();
  EXPECT_FALSE(intervals->TryGetValue(CObject(int64_t{3}), found));
  EXPECT_FALSE(found);
  // A null key is an error, not a miss, so it raises instead of giving null.
  EXPECT_THROW((void)intervals->get_Item_list(CObject()), ArgumentNullException);
}

TEST(TimeIntervalArray, ReadsAndWritesWithinItsLength) {
  TimeIntervalArray a;
  a.SetLength(2);
  // Growing fills the new places with empty intervals.
  EXPECT_TRUE(a.Get(1).IsEmpty());
  a.Set(1, Hours(8, 9));
  EXPECT_EQ(a.Get(1), Hours(8, 9));
  // With length 2 the last valid index is 1, so 2 is the first one outside.
  EXPECT_THROW((void)a.Get(2), ArgumentOutOfRangeException);
  EXPECT_THROW(a.Set(-1, Hours(8, 9)), ArgumentOutOfRangeException);
  a.SetLength(1);
  EXPECT_EQ(a.Length(), 1);
}

}  // namespace
}  // namespace zelqo
