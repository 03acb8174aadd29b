#include "framework/collections/CArrayList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "framework/collections/Comparer.h"
#include "framework/collections/internal/TrackedObject.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing::Tracked;
using testing::TrackedObject;
using testing::TrackedValue;
using testing_exceptions::MessageOf;

Ref<CArrayList> ListOf(std::initializer_list<CObject> values) {
  auto list = MakeRef<CArrayList>();
  for (const CObject& v : values) list->Add(v);
  return list;
}

std::vector<CObject> Elements(const Ref<CArrayList>& list) {
  std::vector<CObject> out;
  for (int32_t i = 0; i < list->Count(); ++i) out.push_back(list->get_Item(i));
  return out;
}

// Element kinds a list holds: plain numbers, strings (counted storage) and counted objects.
struct Int32Elements {
  static CObject Make(int32_t v) { return CObject(v); }
  static int32_t ValueOf(const CObject& v) { return v.ToInteger(); }
};
struct StringElements {
  static CObject Make(int32_t v) {
    // Zero-padded, so text order is number order.
    std::u16string s = u"000000";
    for (int i = 5; i >= 0 && v > 0; --i, v /= 10) s[static_cast<size_t>(i)] = static_cast<char16_t>(u'0' + v % 10);
    return CObject(CString(s));
  }
  static int32_t ValueOf(const CObject& v) { return std::stoi(v.ToCString().ToUtf8()); }
};
struct TrackedElements {
  static CObject Make(int32_t v) { return Tracked(v); }
  static int32_t ValueOf(const CObject& v) { return TrackedValue(v); }
};

template <class E>
class CArrayListTyped : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(TrackedObject::Live, 0) << "leaked or double-released elements"; }

  static std::vector<int32_t> Values(const Ref<CArrayList>& list) {
    std::vector<int32_t> out;
    for (const CObject& v : Elements(list)) out.push_back(E::ValueOf(v));
    return out;
  }
};
using ElementKinds = ::testing::Types<Int32Elements, StringElements, TrackedElements>;
TYPED_TEST_SUITE(CArrayListTyped, ElementKinds);

TYPED_TEST(CArrayListTyped, InsertAndRemoveKeepTheOtherElementsInOrder) {
  auto list = MakeRef<CArrayList>();
  for (int32_t i = 0; i < 10; ++i) list->Add(TypeParam::Make(i));
  list->Insert(0, TypeParam::Make(100));
  list->Insert(5, TypeParam::Make(101));
  list->RemoveAt(1);              // 0
  list->RemoveRange(2, 3);        // 2, 3, 101
  list->Remove(TypeParam::Make(9));
  EXPECT_THAT(this->Values(list), ::testing::ElementsAre(100, 1, 4, 5, 6, 7, 8));
}

TYPED_TEST(CArrayListTyped, SortThenBinarySearchFindsEveryElement) {
  std::mt19937 rng(17);
  auto list = MakeRef<CArrayList>();
  for (int32_t i = 0; i < 500; ++i) list->Add(TypeParam::Make(static_cast<int32_t>(rng() % 100000)));
  list->Sort();
  std::vector<int32_t> values = this->Values(list);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  for (int32_t v : values) {
    const int32_t at = list->BinarySearch(TypeParam::Make(v));
    ASSERT_GE(at, 0);
    EXPECT_EQ(TypeParam::ValueOf(list->get_Item(at)), v);
  }
}

TYPED_TEST(CArrayListTyped, CloneSharesTheElements) {
  auto list = MakeRef<CArrayList>();
  for (int32_t i = 0; i < 5; ++i) list->Add(TypeParam::Make(i));
  Ref<IList> copy = Query<IList>(list->Clone().ToInterface());
  ASSERT_TRUE(copy);
  list->Clear();
  ASSERT_EQ(copy->Count(), 5);
  EXPECT_EQ(TypeParam::ValueOf(copy->get_Item(4)), 4);
}

TYPED_TEST(CArrayListTyped, InsertRangeOfItselfDoublesTheElements) {
  auto list = MakeRef<CArrayList>();
  list->Add(TypeParam::Make(1));
  list->Add(TypeParam::Make(2));
  list->InsertRange(1, list);
  EXPECT_THAT(this->Values(list), ::testing::ElementsAre(1, 1, 2, 2));
}

TEST(CArrayList, CapacityGrowsByDoublingFromFour) {
  auto list = MakeRef<CArrayList>();
  EXPECT_EQ(list->Capacity(), 0);
  std::vector<int32_t> seen;
  for (int32_t i = 0; i < 9; ++i) {
    list->Add(i);
    seen.push_back(list->Capacity());
  }
  EXPECT_THAT(seen, ::testing::ElementsAre(4, 4, 4, 4, 8, 8, 8, 8, 16));
}

TEST(CArrayList, CapacityWrites) {
  EXPECT_EQ(MakeRef<CArrayList>(10)->Capacity(), 10);
  EXPECT_EQ(MakeRef<CArrayList>(0)->Capacity(), 0);
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CArrayList>(-1); }), "ArgumentOutOfRange_SmallCapacity - value");

  auto empty = MakeRef<CArrayList>(8);
  empty->SetCapacity(0);
  EXPECT_EQ(empty->Capacity(), 4);  // 0 on an empty list means the first growth step

  auto three = ListOf({1, 2, 3});
  const int32_t version = three->Version();
  EXPECT_EQ(MessageOf([&] { three->SetCapacity(2); }), "ArgumentOutOfRange_SmallCapacity - value");
  three->SetCapacity(100);
  EXPECT_EQ(three->Capacity(), 100);
  EXPECT_EQ(three->Version(), version);  // capacity is not content
  EXPECT_EQ(three->get_Item(2), CObject(3));
}

TEST(CArrayList, IndexChecks) {
  auto list = ListOf({1, 2, 3});
  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"get -1", [&] { list->get_Item(-1); }, "ArgumentOutOfRange_Index - index"},
      {"get Count", [&] { list->get_Item(3); }, "ArgumentOutOfRange_Index - index"},
      {"set Count", [&] { list->set_Item(3, 0); }, "ArgumentOutOfRange_Index - index"},
      {"RemoveAt Count", [&] { list->RemoveAt(3); }, "ArgumentOutOfRange_Index - index"},
      {"Insert Count+1", [&] { list->Insert(4, 0); }, "ArgumentOutOfRange_ArrayListInsert - index"},
      {"InsertRange -1", [&] { list->InsertRange(-1, ListOf({1})); }, "ArgumentOutOfRange_Index - index"},
      {"InsertRange null", [&] { list->InsertRange(0, nullptr); }, "ArgumentNull_Generic"},
      {"RemoveRange -1", [&] { list->RemoveRange(-1, 1); }, "ArgumentOutOfRange_NeedNonNegNum - index/count"},
      {"RemoveRange past end", [&] { list->RemoveRange(2, 2); }, "Argument_InvalidOffLen"},
      {"Sort past end", [&] { list->Sort(1, 3, nullptr); }, "Argument_InvalidOffLen"},
      {"Reverse negative", [&] { list->Reverse(0, -1); }, "ArgumentOutOfRange_NeedNonNegNum - index/count"},
      {"BinarySearch past end", [&] { list->BinarySearch(3, 1, 0, nullptr); }, "Argument_InvalidOffLen"},
      {"CopyTo past end", [&] { ObjectArray a; list->CopyTo(a, 4); }, "ArgumentOutOfRange_Index - arrayIndex"},
  };
  for (const auto& c : cases) {
    const int32_t version = list->Version();
    EXPECT_EQ(MessageOf(c.call), c.message) << c.name;
    EXPECT_EQ(list->Version(), version) << c.name;
  }
  EXPECT_EQ(list->Count(), 3);
}

TEST(CArrayList, InsertAtCountAppends) {
  auto list = ListOf({1, 2});
  list->Insert(2, 3);
  EXPECT_THAT(Elements(list), ::testing::ElementsAre(CObject(1), CObject(2), CObject(3)));
}

TEST(CArrayList, InsertRangeMovesTheTailAndCountsOneChange) {
  auto list = ListOf({CString(u"a"), CString(u"b"), CString(u"c")});
  const int32_t version = list->Version();
  list->InsertRange(1, ListOf({CString(u"x"), CString(u"y")}));
  EXPECT_THAT(Elements(list), ::testing::ElementsAre(CObject(u"a"), CObject(u"x"), CObject(u"y"), CObject(u"b"),
                                                     CObject(u"c")));
  EXPECT_EQ(list->Version(), version + 1);
  list->InsertRange(0, MakeRef<CArrayList>());  // nothing to insert: no change
  EXPECT_EQ(list->Version(), version + 1);
}

// Shows the backing store, whose places past Count must hold real null values.
class InspectableList final : public CArrayList {
 public:
  const ObjectArray& Store() const { return Items_->Items(); }
};

TEST(CArrayList, RemovalsLeaveNullInTheFreedPlaces) {
  auto list = MakeRef<InspectableList>();
  for (int32_t i = 1; i <= 4; ++i) list->Add(CString(std::u16string(1, static_cast<char16_t>(u'a' + i))));
  list->RemoveRange(1, 2);
  EXPECT_THAT(list->Store(), ::testing::ElementsAre(CObject(u"b"), CObject(u"e"), CObject(), CObject()));
  list->RemoveAt(0);
  EXPECT_THAT(list->Store(), ::testing::ElementsAre(CObject(u"e"), CObject(), CObject(), CObject()));
  for (const CObject& v : list->Store()) EXPECT_EQ(v.GetKind(), v.IsNull() ? System_Object : System_String);
}

TEST(CArrayList, IndexOfWithRanges) {
  auto list = ListOf({CString(u"a"), CString(u"b"), CString(u"c"), CString(u"d")});
  EXPECT_EQ(list->IndexOf(CObject(u"b"), 1, 2), 1);
  EXPECT_EQ(list->IndexOf(CObject(u"d"), 1, 2), -1);
  EXPECT_EQ(list->IndexOf(CObject(u"c"), 2), 2);
  EXPECT_EQ(MessageOf([&] { list->IndexOf(CObject(u"a"), 3, 2); }), "ArgumentOutOfRange_Count - count");
  EXPECT_EQ(MessageOf([&] { list->IndexOf(CObject(u"a"), 5); }), "ArgumentOutOfRange_Index - startIndex");
  EXPECT_EQ(MessageOf([&] { list->IndexOf(CObject(u"a"), -1); }), "ArgumentOutOfRange_Index - startIndex");
}

TEST(CArrayList, ContainsAndIndexOfFindNull) {
  auto list = ListOf({1, CObject(), 3});
  EXPECT_TRUE(list->Contains(CObject()));
  EXPECT_EQ(list->IndexOf(CObject()), 1);
  EXPECT_FALSE(list->Contains(2));
}

TEST(CArrayList, RemoveOfAnAbsentValueChangesNothing) {
  auto list = ListOf({1, 2});
  const int32_t version = list->Version();
  list->Remove(3);
  EXPECT_EQ(list->Version(), version);
  EXPECT_EQ(list->Count(), 2);
}

TEST(CArrayList, EnumeratorFailsAfterAChangeButNotAfterCapacity) {
  auto list = ListOf({1, 2, 3});
  Ref<IEnumerator> e = list->GetEnumerator();
  EXPECT_TRUE(e->Current() == nullptr);  // before the first MoveNext
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current(), CObject(1));
  list->SetCapacity(50);
  ASSERT_TRUE(e->MoveNext());
  list->Add(4);
  EXPECT_EQ(MessageOf([&] { e->MoveNext(); }), "InvalidOperation_EnumFailedVersion");
  e->Reset();  // does not take the new version
  EXPECT_EQ(MessageOf([&] { e->MoveNext(); }), "InvalidOperation_EnumFailedVersion");
}

TEST(CArrayList, EnumeratorEndsAndStaysEnded) {
  auto list = ListOf({1});
  Ref<IEnumerator> e = list->GetEnumerator();
  EXPECT_TRUE(e->MoveNext());
  EXPECT_FALSE(e->MoveNext());
  EXPECT_FALSE(e->MoveNext());
  EXPECT_TRUE(e->Current() == nullptr);
  e->Reset();
  EXPECT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current(), CObject(1));
}

TEST(CArrayList, EnumeratorKeepsTheListAlive) {
  Ref<IEnumerator> e;
  {
    auto list = MakeRef<CArrayList>();
    list->Add(Tracked(7));
    e = list->GetEnumerator();
  }
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(TrackedValue(e->Current()), 7);
  e = nullptr;
  EXPECT_EQ(TrackedObject::Live, 0);
}

TEST(CArrayList, ChangesThatCountAsChanges) {
  auto list = ListOf({3, 1, 2});
  const struct {
    const char* name;
    std::function<void()> call;
    bool changes;
  } cases[] = {
      {"set_Item", [&] { list->set_Item(0, 3); }, true},
      {"Sort", [&] { list->Sort(); }, true},
      {"Sort of an empty range", [&] { list->Sort(0, 0, Comparer::Default()); }, true},
      {"Reverse of an empty range", [&] { list->Reverse(1, 0); }, true},
      {"RemoveRange of nothing", [&] { list->RemoveRange(1, 0); }, false},
      {"IndexOf", [&] { list->IndexOf(2); }, false},
      {"BinarySearch", [&] { list->BinarySearch(2); }, false},
      {"CopyTo", [&] { ObjectArray a; list->CopyTo(a, 0); }, false},
      {"Clone", [&] { list->Clone(); }, false},
  };
  for (const auto& c : cases) {
    const int32_t version = list->Version();
    c.call();
    EXPECT_EQ(list->Version() != version, c.changes) << c.name;
  }
}

TEST(CArrayList, BinarySearchGivesTheComplementOfTheInsertionPoint) {
  auto list = ListOf({1, 3, 5});
  EXPECT_EQ(list->BinarySearch(2), -2);  // ~1
  EXPECT_EQ(list->BinarySearch(6), -4);  // ~3
  EXPECT_EQ(list->BinarySearch(5), 2);
  EXPECT_EQ(MakeRef<CArrayList>()->BinarySearch(1), -1);
}

TEST(CArrayList, SortPutsNullFirst) {
  auto list = ListOf({3, CObject(), 1});
  list->Sort();
  EXPECT_THAT(Elements(list), ::testing::ElementsAre(CObject(), CObject(1), CObject(3)));
}

TEST(CArrayList, SortOfMixedKindsRaisesComparerFailedAndKeepsElements) {
  auto list = ListOf({1, CString(u"a"), 2, CString(u"b")});
  EXPECT_EQ(MessageOf([&] { list->Sort(); }), "InvalidOperation_IComparerFailed");
  EXPECT_EQ(list->Count(), 4);
  EXPECT_TRUE(list->Contains(CObject(u"a")) && list->Contains(CObject(u"b")));
  EXPECT_TRUE(list->Contains(1) && list->Contains(2));
}

// A comparer that answers from a function, for scheduling-like and broken orders.
class FunctionComparer final : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  explicit FunctionComparer(std::function<int32_t(const CObject&, const CObject&)> f) : F_(std::move(f)) {}
  int32_t Compare(const CObject& a, const CObject& b) override { return F_(a, b); }

 private:
  std::function<int32_t(const CObject&, const CObject&)> F_;
};

TEST(CArrayList, SortWithAComparerThatNeverAnswersEqual) {
  // As some scheduling comparers do: 1 for an element against itself or an equal one.
  auto neverEqual = MakeRef<FunctionComparer>([](const CObject& a, const CObject& b) {
    return TrackedValue(a) < TrackedValue(b) ? -1 : 1;
  });
  std::mt19937 rng(3);
  auto list = MakeRef<CArrayList>();
  std::vector<int32_t> expected;
  for (int32_t i = 0; i < 3000; ++i) {
    const auto v = static_cast<int32_t>(rng() % 20);
    list->Add(Tracked(v));
    expected.push_back(v);
  }
  list->Sort(neverEqual);
  std::sort(expected.begin(), expected.end());
  std::vector<int32_t> got;
  for (const CObject& v : Elements(list)) got.push_back(TrackedValue(v));
  EXPECT_EQ(got, expected);
  list = nullptr;
  EXPECT_EQ(TrackedObject::Live, 0);
}

TEST(CArrayList, SortWithABrokenComparerKeepsEveryElement) {
  std::mt19937 rng(11);
  auto random = MakeRef<FunctionComparer>([&](const CObject&, const CObject&) {
    return static_cast<int32_t>(rng() % 3) - 1;
  });
  auto list = MakeRef<CArrayList>();
  for (int32_t i = 0; i < 1000; ++i) list->Add(Tracked(i));
  const int32_t version = list->Version();
  const std::string message = MessageOf([&] { list->Sort(random); });
  EXPECT_TRUE(message.empty() || message == "Arg_BogusIComparer") << message;
  if (!message.empty()) {
    EXPECT_EQ(list->Version(), version);  // a failed sort is no change
  }
  std::vector<int32_t> got;
  for (const CObject& v : Elements(list)) got.push_back(TrackedValue(v));
  std::sort(got.begin(), got.end());
  for (int32_t i = 0; i < 1000; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i);
  list = nullptr;
  EXPECT_EQ(TrackedObject::Live, 0);
}

TEST(CArrayList, ComparerIndexErrorsBecomeBogusComparer) {
  auto throwsIndex = MakeRef<FunctionComparer>([](const CObject&, const CObject&) -> int32_t {
    throw IndexOutOfRangeException();
  });
  auto list = ListOf({2, 1});
  EXPECT_EQ(MessageOf([&] { list->Sort(throwsIndex); }), "Arg_BogusIComparer");
  // A search reports every comparer failure as such.
  EXPECT_EQ(MessageOf([&] { list->BinarySearch(1, throwsIndex); }), "InvalidOperation_IComparerFailed");
}

TEST(CArrayList, ClearKeepsCapacityAndReleasesElements) {
  auto list = MakeRef<CArrayList>();
  for (int32_t i = 0; i < 5; ++i) list->Add(Tracked(i));
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->Capacity(), 8);
  EXPECT_EQ(TrackedObject::Live, 0);
}

TEST(CArrayList, CloneOfAnEmptyListHasNoCapacity) {
  auto list = MakeRef<CArrayList>(16);
  Ref<IBaseInterface> copy = list->Clone().ToInterface();
  auto* clone = dynamic_cast<CArrayList*>(copy->GetObject());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Count(), 0);
  EXPECT_EQ(clone->Capacity(), 0);
}

TEST(CArrayList, CreateFromACollectionTakesItsElementsAndSize) {
  auto source = ListOf({1, 2, 3});
  auto list = MakeRef<CArrayList>(Ref<ICollection>(source));
  EXPECT_THAT(Elements(list), ::testing::ElementsAre(CObject(1), CObject(2), CObject(3)));
  EXPECT_EQ(list->Capacity(), 3);
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CArrayList>(Ref<ICollection>()); }), "ArgumentNull_Generic");
}

TEST(CArrayList, CopyToResizesTheTarget) {
  auto list = ListOf({1, 2, 3, 4});
  ObjectArray a(10);
  list->CopyTo(a, 1);
  EXPECT_THAT(a, ::testing::ElementsAre(CObject(2), CObject(3), CObject(4)));
}

TEST(CArrayList, ReverseARange) {
  auto list = ListOf({1, 2, 3, 4});
  list->Reverse(1, 3);
  EXPECT_THAT(Elements(list), ::testing::ElementsAre(CObject(1), CObject(4), CObject(3), CObject(2)));
}

TEST(CArrayList, AnsweredThroughItsInterfaces) {
  auto list = ListOf({1});
  Ref<ArrayList> asArrayList = Query<ArrayList>(list.get());
  ASSERT_TRUE(asArrayList);
  EXPECT_EQ(asArrayList->IndexOf(CObject(1)), 0);
  EXPECT_TRUE(Query<IList>(list.get()));
  EXPECT_TRUE(Query<ICollection>(list.get()));
  EXPECT_TRUE(Query<IEnumerable>(list.get()));
  EXPECT_TRUE(Query<ICloneable>(list.get()));
  EXPECT_FALSE(list->IsSynchronized());
  EXPECT_THROW(list->SyncRoot(), NotImplementedException);
}

}  // namespace
}  // namespace zelqo
