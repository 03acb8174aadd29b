#include "framework/collections/CArray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/collections/Comparer.h"
#include "framework/collections/internal/TrackedObject.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing::Tracked;
using testing::TrackedObject;
using testing::TrackedValue;
using testing_exceptions::MessageOf;

Ref<CArray> ArrayOf(std::initializer_list<CObject> values) {
  auto a = CArray::Create(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (const CObject& v : values) a->set_Item(i++, v);
  return a;
}

TEST(CArray, CreateGivesNullElements) {
  auto a = CArray::Create(3);
  EXPECT_EQ(a->Length(), 3);
  EXPECT_EQ(a->Count(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(a->get_Item(i) == nullptr);
}

TEST(CArray, IndexingIsChecked) {
  auto a = ArrayOf({1, 2});
  EXPECT_EQ(MessageOf([&] { a->get_Item(2); }), "ArgumentOutOfRange_Index - index");
  EXPECT_EQ(MessageOf([&] { a->get_Item(-1); }), "ArgumentOutOfRange_Index - index");
  EXPECT_EQ(MessageOf([&] { a->set_Item(2, 0); }), "ArgumentOutOfRange_Index - index");
}

TEST(CArray, WritingLengthKeepsTheFirstElements) {
  auto a = ArrayOf({1, 2, 3});
  a->SetLength(2);
  EXPECT_THAT(a->Items(), ::testing::ElementsAre(CObject(1), CObject(2)));
  a->SetLength(4);
  EXPECT_THAT(a->Items(), ::testing::ElementsAre(CObject(1), CObject(2), CObject(), CObject()));
}

TEST(CArray, AShorterLengthGivesTheStorageBack) {
  auto a = MakeRef<CArray>(100000);
  a->SetLength(3);
  EXPECT_LE(a->Items().capacity(), 3U);
  a->SetLength(0);
  EXPECT_EQ(a->Items().capacity(), 0U);
}

TEST(CArray, FixedSizeListMembersAreNotSupported) {
  auto a = ArrayOf({1});
  const std::function<void()> calls[] = {[&] { a->Add(1); }, [&] { a->Insert(0, 1); }, [&] { a->Remove(1); },
                                         [&] { a->RemoveAt(0); }};
  for (const auto& call : calls) EXPECT_EQ(MessageOf(call), "NotSupported_FixedSizeCollection");
  EXPECT_EQ(a->Length(), 1);
}

TEST(CArray, CloneIsAnAssertionFailure) {
  auto a = ArrayOf({1});
  try {
    a->Clone();
    FAIL() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Not implemented"));
  }
}

TEST(CArray, ClearSetsEveryElementToNull) {
  auto a = ArrayOf({Tracked(1), Tracked(2)});
  a->Clear();
  EXPECT_EQ(TrackedObject::Live, 0);
  EXPECT_EQ(a->Length(), 2);
}

TEST(CArray, CopyToWritesFromArrayIndexIntoTheStart) {
  auto a = ArrayOf({0, 1, 2, 3, 4});
  ObjectArray target(4);
  a->CopyTo(target, 2);
  EXPECT_THAT(target, ::testing::ElementsAre(CObject(2), CObject(3), CObject(4), CObject()));
  ObjectArray small(2);
  EXPECT_EQ(MessageOf([&] { a->CopyTo(small, 2); }), "Arg_ArrayPlusOffTooSmall");
}

TEST(CArray, IndexOfFindsTheFirstEqualElement) {
  auto a = ArrayOf({CString(u"x"), CObject(), CString(u"x"), CObject()});
  EXPECT_EQ(CArray::IndexOf(a.get(), CObject(), 0, 4), 1);
  EXPECT_EQ(CArray::IndexOf(a.get(), CObject(u"x"), 1, 3), 2);
  EXPECT_EQ(CArray::IndexOf(a.get(), CObject(u"y"), 0, 4), -1);
  EXPECT_TRUE(a->Contains(CObject()));
  EXPECT_EQ(MessageOf([&] { CArray::IndexOf(a.get(), 1, 5, 0); }), "ArgumentOutOfRange_Index - startIndex");
  EXPECT_EQ(MessageOf([&] { CArray::IndexOf(a.get(), 1, 2, 3); }), "ArgumentOutOfRange_Count - count");
  EXPECT_EQ(MessageOf([&] { CArray::IndexOf(nullptr, 1, 0, 0); }), "array");
}

TEST(CArray, BinarySearch) {
  auto odd = ArrayOf({1, 3, 5});
  EXPECT_EQ(CArray::BinarySearch(odd.get(), 0, 0, 1, nullptr), -1);  // empty range at 0
  EXPECT_EQ(CArray::BinarySearch(odd.get(), 0, 3, 2, nullptr), -2);
  EXPECT_EQ(CArray::BinarySearch(odd.get(), 0, 3, 6, nullptr), -4);
  // Null sorts before every value under the default comparer.
  auto withNull = ArrayOf({CObject(), 2, 4});
  EXPECT_EQ(CArray::BinarySearch(withNull.get(), 0, 3, CObject(), nullptr), 0);
  EXPECT_EQ(CArray::BinarySearch(withNull.get(), 0, 3, 3, nullptr), -3);

  EXPECT_EQ(MessageOf([&] { CArray::BinarySearch(nullptr, 0, 0, 1, nullptr); }), "array");
  EXPECT_EQ(MessageOf([&] { CArray::BinarySearch(odd.get(), -1, 1, 1, nullptr); }),
            "ArgumentOutOfRange_NeedNonNegNum - index/length");
  EXPECT_EQ(MessageOf([&] { CArray::BinarySearch(odd.get(), 2, 2, 1, nullptr); }), "Argument_InvalidOffLen");
  // A value the elements cannot compare with is a comparer failure.
  EXPECT_EQ(MessageOf([&] { CArray::BinarySearch(odd.get(), 0, 3, CString(u"a"), nullptr); }),
            "InvalidOperation_IComparerFailed");
}

TEST(CArray, SortKeysWithItems) {
  auto keys = ArrayOf({3, 1, 2});
  auto items = ArrayOf({CString(u"c"), CString(u"a"), CString(u"b")});
  CArray::Sort(keys.get(), items.get(), 0, 3, Comparer::Default());
  EXPECT_THAT(keys->Items(), ::testing::ElementsAre(CObject(1), CObject(2), CObject(3)));
  EXPECT_THAT(items->Items(), ::testing::ElementsAre(CObject(u"a"), CObject(u"b"), CObject(u"c")));
  auto shortItems = ArrayOf({1, 2});
  EXPECT_EQ(MessageOf([&] { CArray::Sort(keys.get(), shortItems.get(), 0, 3, nullptr); }), "Argument_InvalidOffLen");
  EXPECT_EQ(MessageOf([&] { CArray::Sort(nullptr, nullptr, 0, 0, nullptr); }), "keys");
  EXPECT_EQ(MessageOf([&] { CArray::Sort(keys.get(), 0, -1, nullptr); }),
            "ArgumentOutOfRange_NeedNonNegNum - length/index");
}

TEST(CArray, SortWithoutAComparerUsesTheDefault) {
  auto a = ArrayOf({3, CObject(), 1});
  a->Sort(nullptr);
  EXPECT_THAT(a->Items(), ::testing::ElementsAre(CObject(), CObject(1), CObject(3)));
}

TEST(CArray, ReverseARange) {
  auto a = ArrayOf({1, 2, 3, 4, 5});
  CArray::Reverse(a.get(), 1, 3);
  EXPECT_THAT(a->Items(), ::testing::ElementsAre(CObject(1), CObject(4), CObject(3), CObject(2), CObject(5)));
  EXPECT_EQ(MessageOf([&] { CArray::Reverse(a.get(), 3, 3); }), "Argument_InvalidOffLen");
}

TEST(CArray, CopyHandlesOverlapInBothDirections) {
  auto up = ArrayOf({1, 2, 3, 4, 5});
  CArray::Copy(up.get(), 0, up.get(), 1, 4);
  EXPECT_THAT(up->Items(), ::testing::ElementsAre(CObject(1), CObject(1), CObject(2), CObject(3), CObject(4)));
  auto down = ArrayOf({1, 2, 3, 4, 5});
  CArray::Copy(down.get(), 1, down.get(), 0, 4);
  EXPECT_THAT(down->Items(), ::testing::ElementsAre(CObject(2), CObject(3), CObject(4), CObject(5), CObject(5)));
  auto other = CArray::Create(2);
  CArray::Copy(up.get(), 3, other.get(), 0, 2);
  EXPECT_THAT(other->Items(), ::testing::ElementsAre(CObject(3), CObject(4)));
  EXPECT_EQ(MessageOf([&] { CArray::Copy(up.get(), 4, other.get(), 0, 2); }), "Argument_InvalidOffLen");
  EXPECT_EQ(MessageOf([&] { CArray::Copy(up.get(), 0, other.get(), 1, 2); }), "Argument_InvalidOffLen");
}

TEST(CArray, ClearARange) {
  auto a = ArrayOf({1, 2, 3});
  CArray::Clear(a.get(), 1, 2);
  EXPECT_THAT(a->Items(), ::testing::ElementsAre(CObject(1), CObject(), CObject()));
  CArray::Clear(a.get(), 5, 0);  // nothing to clear: no range check
  EXPECT_EQ(MessageOf([&] { CArray::Clear(a.get(), 2, 2); }), "Argument_InvalidOffLen");
}

TEST(CArray, EnumeratorStates) {
  auto empty = CArray::Create(0);
  Ref<IEnumerator> e = empty->GetEnumerator();
  EXPECT_FALSE(e->MoveNext());
  EXPECT_EQ(MessageOf([&] { e->Current(); }), "InvalidOperation_EnumEnded");
  e->Reset();
  EXPECT_EQ(MessageOf([&] { e->Current(); }), "InvalidOperation_EnumNotStarted");

  auto a = ArrayOf({1, 2});
  e = a->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  a->set_Item(0, 10);  // no version: the change is seen
  EXPECT_EQ(e->Current(), CObject(10));
  a->SetLength(0);     // a shrunk array ends the walk instead of reading past it
  EXPECT_EQ(MessageOf([&] { e->Current(); }), "InvalidOperation_EnumEnded");
  EXPECT_FALSE(e->MoveNext());
}

TEST(CArray, EnumeratorKeepsTheArrayAlive) {
  Ref<IEnumerator> e = ArrayOf({Tracked(4)})->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(TrackedValue(e->Current()), 4);
  e = nullptr;
  EXPECT_EQ(TrackedObject::Live, 0);
}

TEST(Comparer, DefaultOrder) {
  const struct {
    CObject a, b;
    int32_t expected;
  } cases[] = {
      {CObject(), CObject(), 0},
      {CObject(), 1, -1},
      {1, CObject(), 1},
      {1, 2, -1},
      {2, 2, 0},
      {CString(u"b"), CString(u"a"), 1},
  };
  Ref<IComparer> c = Comparer::Default();
  for (const auto& k : cases) EXPECT_EQ(c->Compare(k.a, k.b), k.expected);
  EXPECT_EQ(Comparer::Default(), c);  // one shared instance
  // Kinds that do not compare raise the value's own error.
  EXPECT_THROW(c->Compare(1, CString(u"a")), ArgumentException);
}

TEST(Comparer, TheSameObjectIsEqualWithoutBeingAsked) {
  // An object that cannot compare itself still equals itself.
  CObject v = CObject(Ref<IBaseInterface>(MakeRef<CArray>(0)));
  EXPECT_EQ(Comparer::Default()->Compare(v, v), 0);
}

}  // namespace
}  // namespace zelqo
