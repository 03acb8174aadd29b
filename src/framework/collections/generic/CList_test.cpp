/*
 * Tests the typed list CList, both directly and through its untyped IList face. Small helpers
 * build a list from a string or some integers and flatten it back into a string or vector, so one
 * comparison checks content and order together. Items made from a string count their live
 * instances in a static shared by the tests, so a test that reads that count sets it to zero
 * first. Failures are checked by exception type or, through a catching helper, by exact message
 * text.
 */
#include "framework/collections/generic/CList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collections/IList.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

// An interfaced element that counts live instances, so tests see releases.
class IItem : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{0F1C7E52-8D0B-4C55-9B57-3A3E7D1C9E21}");
  virtual char16_t Name() = 0;
};
class TItem final : public Implements<TBaseInterfacedObject, IItem> {
 public:
  static inline int Live = 0;
  explicit TItem(char16_t name) : Name_(name) { ++Live; }
  ~TItem() override { --Live; }
  char16_t Name() override { return Name_; }

 private:
  char16_t Name_;
};

using ItemList = CList<Ref<IItem>>;

// A null element is written as '-', so "a-" means item a followed by a null.
std::u16string Names(ItemList& list) {
  std::u16string s;
  for (const Ref<IItem>& item : list) s += item ? item->Name() : u'-';
  return s;
}

// Each MakeRef temporary is gone after its Add, so the list is left as the items' only owner and
// removing one frees it, unless the test holds a Ref of its own.
Ref<ItemList> ListOf(std::u16string_view names) {
  auto list = MakeRef<ItemList>();
  for (char16_t c : names) list->Add(MakeRef<TItem>(c));
  return list;
}

std::vector<int32_t> Values(CList<int32_t>& list) { return {list.begin(), list.end()}; }

Ref<CList<int32_t>> IntsOf(std::initializer_list<int32_t> values) {
  auto list = MakeRef<CList<int32_t>>();
  for (int32_t v : values) list->Add(v);
  return list;
}

// Only CException is caught; anything else escapes and fails the test. When nothing is thrown, the
// marker text comes back and cannot match an expected message.
CString MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CException& e) {
    return e.GetMessage();
  }
  return CString(u"(no exception)");
}

TEST(CList, GrowsFromFourByDoubling) {
  auto list = MakeRef<CList<int32_t>>();
  EXPECT_EQ(list->Capacity(), 0);
  list->Add(1);
  EXPECT_EQ(list->Capacity(), 4);
  // Four more items make five, one more than the capacity of 4, so it doubles to 8.
  for (int i = 0; i < 4; ++i) list->Add(i);
  EXPECT_EQ(list->Capacity(), 8);
  list->SetCapacity(2);  // never shrinks
  EXPECT_EQ(list->Capacity(), 8);
}

TEST(CList, InsertChecksItsIndex) {
  auto list = IntsOf({1, 2, 3});
  // With three items the valid positions are 0 to 3. Inserting at 3, the count, appends, so 4 is
  // the first bad index above.
  for (int32_t bad : {-1, 4}) {
    EXPECT_EQ(MessageOf([&] { list->Insert(bad, 9); }), u"ArgumentOutOfRange_ListInsert - index") << bad;
  }
  list->Insert(3, 4);
  list->Insert(0, 0);
  EXPECT_EQ(Values(*list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(CList, InsertOfItsOwnItemAcrossGrowth) {
  auto list = IntsOf({1, 2, 3, 4});  // full: the insert grows the storage
  // The argument comes from the list being changed. Its value 4 must survive both the move to
  // larger storage and the shift of the items.
  list->Insert(0, (*list)[3]);
  EXPECT_EQ(Values(*list), (std::vector<int32_t>{4, 1, 2, 3, 4}));
}

TEST(CList, InsertRangeOfItselfCopiesTheContentBeforeTheCall) {
  auto list = ListOf(u"abc");
  // The result is the head "a", then the whole old content "abc", then the tail "bc". Reading the
  // source while shifting it would pick up items already moved.
  list->InsertRange(1, list);
  EXPECT_EQ(Names(*list), u"aabcbc");
}

TEST(CList, InsertRangeFromCollectionsAndEnumerations) {
  auto list = ListOf(u"abc");
  list->InsertRange(1, ListOf(u"xy"));
  EXPECT_EQ(Names(*list), u"axybc");
  list->AddRange(ListOf(u"z"));
  EXPECT_EQ(Names(*list), u"axybcz");
  list->InsertRange(0, ListOf(u""));
  EXPECT_EQ(list->Count(), 6);
  // The list holds six items here, so 7 lies past the end. The message key differs from the one
  // Insert gives.
  EXPECT_EQ(MessageOf([&] { list->InsertRange(7, ListOf(u"q")); }), u"ArgumentOutOfRange_Index - index");
  EXPECT_THROW(list->InsertRange(0, nullptr), ArgumentNullException);
}

TEST(CList, CreateCopiesACollection) {
  auto source = ListOf(u"abc");
  auto copy = MakeRef<ItemList>(Ref<IEnumerableOf<Ref<IItem>>>(source));
  EXPECT_EQ(Names(*copy), u"abc");
  // The copy is sized to the source's three items, not to the 4 that adding them one by one would
  // give.
  EXPECT_EQ(copy->Capacity(), 3);
  EXPECT_THROW(MakeRef<ItemList>(Ref<IEnumerableOf<Ref<IItem>>>()), ArgumentNullException);
}

TEST(CList, RemoveAtReleasesOnlyTheRemovedItem) {
  TItem::Live = 0;
  {
    auto list = ListOf(u"abc");
    // This second reference keeps item a alive after its removal: the list's share is dropped, the
    // count falls to 1 and Live stays at 3. Item c has no other holder, so removing it brings Live
    // to 2.
    Ref<IItem> a = list->get_Item(0);
    list->RemoveAt(0);
    EXPECT_EQ(Names(*list), u"bc");
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(TItem::Live, 3);
    list->RemoveAt(list->Count() - 1);
    EXPECT_EQ(Names(*list), u"b");
    EXPECT_EQ(TItem::Live, 2);
    EXPECT_EQ(MessageOf([&] { list->RemoveAt(1); }), u"ArgumentOutOfRange_Index - index");
  }
  // The inner block has ended, so both the list and the local reference are gone before this
  // check.
  EXPECT_EQ(TItem::Live, 0);
}

TEST(CList, ItemAccessChecksTheIndex) {
  auto list = IntsOf({1});
  EXPECT_THROW(list->get_Item(1), ArgumentOutOfRangeException);
  EXPECT_THROW(list->set_Item(-1, 0), ArgumentOutOfRangeException);
  list->set_Item(0, 7);
  EXPECT_EQ(list->get_Item(0), 7);
}

TEST(CList, SearchesByTheElementEquality) {
  auto list = ListOf(u"ab");
  Ref<IItem> b = list->get_Item(1);
  EXPECT_EQ(list->IndexOf(b), 1);
  // Searching for null is allowed and finds nothing until a null is really stored.
  EXPECT_FALSE(list->Contains(nullptr));
  list->Add(nullptr);
  EXPECT_TRUE(list->Contains(nullptr));
  EXPECT_TRUE(list->Remove(b));
  EXPECT_FALSE(list->Remove(b));
  EXPECT_EQ(Names(*list), u"a-");
}

TEST(CList, EnumerationSeesChangesAsTheyHappen) {
  auto list = IntsOf({1, 2});
  Ref<IEnumeratorOf<int32_t>> e = list->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  // The enumerator already stands on the first item. It reads the list as it goes, so it meets the
  // replaced 20 and the added 3 instead of failing on a changed version.
  list->set_Item(1, 20);
  list->Add(3);
  std::vector<int32_t> seen{e->Current()};
  while (e->MoveNext()) seen.push_back(e->Current());
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 20, 3}));
  // Past the end Current gives the type's default value and does not throw.
  EXPECT_EQ(e->Current(), 0);
  e->Reset();
  EXPECT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current(), 1);
}

TEST(CList, ClearReleasesAndAlwaysCountsAVersion) {
  TItem::Live = 0;
  auto list = ListOf(u"ab");
  // Taken after filling, since only the difference matters. The second Clear finds an empty list
  // and still adds one, hence v + 2.
  const int32_t v = list->Version();
  list->Clear();
  EXPECT_EQ(TItem::Live, 0);
  EXPECT_EQ(list->Count(), 0);
  list->Clear();
  EXPECT_EQ(list->Version(), v + 2);
}

TEST(CList, SortsWithTheSharedQuickSort) {
  auto list = IntsOf({5, 3, 9, 1, 7});
  list->Sort();
  EXPECT_EQ(Values(*list), (std::vector<int32_t>{1, 3, 5, 7, 9}));
  EXPECT_EQ(list->BinarySearch(7), 3);
  // A missing value gives the complement of the index where it would go: 4 belongs before 5 at
  // index 2, so the result is ~2, or -3.
  EXPECT_EQ(list->BinarySearch(4), ~2);

  class Descending final : public TBaseInterfacedObject, public virtual IComparerOf<int32_t> {
   public:
    // Positive when b is larger, which puts larger values first. The difference cannot overflow
    // for the small numbers used here.
    int32_t Compare(const int32_t& a, const int32_t& b) override { return b - a; }
  };
  Ref<IComparerOf<int32_t>> desc = MakeRef<Descending>();
  // Sorts three items from index 1: 3, 5, 7 become 7, 5, 3, while 1 and 9 stay in place.
  list->Sort(1, 3, desc);
  EXPECT_EQ(Values(*list), (std::vector<int32_t>{1, 7, 5, 3, 9}));
  // The answer is an index into the whole list, not an offset within the searched range, which
  // would be 1. The search needs the same comparer that sorted the range.
  EXPECT_EQ(list->BinarySearch(1, 3, 5, desc), 2);
}

TEST(CList, SortChecksItsRange) {
  auto list = IntsOf({2, 1});
  // The last case has no negative number, but 1 + 2 runs past the two items.
  const struct {
    int32_t index, count;
    const char16_t* message;
  } cases[] = {
      {-1, 1, u"ArgumentOutOfRange_NeedNonNegNum - index"},
      {0, -1, u"ArgumentOutOfRange_NeedNonNegNum - count"},
      {1, 2, u"Argument_InvalidOffLen"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf([&] { list->Sort(c.index, c.count, nullptr); }), c.message) << c.index << "," << c.count;
  }
  EXPECT_EQ(Values(*list), (std::vector<int32_t>{2, 1}));
}

TEST(CList, UntypedFaceConvertsThroughCObject) {
  auto list = MakeRef<CList<uint8_t>>();
  Ref<IList> untyped = Query<IList>(list);
  ASSERT_TRUE(untyped);
  EXPECT_EQ(untyped->Add(CObject(200)), 0);
  EXPECT_EQ(list->get_Item(0), 200);
  CObject first = untyped->get_Item(0);
  EXPECT_EQ(first.GetKind(), System_Int32);
  EXPECT_EQ(first.ToInteger(), 200);
  untyped->Insert(0, CObject(1));
  EXPECT_EQ(untyped->IndexOf(CObject(200)), 1);
  EXPECT_TRUE(untyped->Contains(CObject(1)));
  untyped->Remove(CObject(1));
  EXPECT_EQ(untyped->Count(), 1);

  // The face shares the list's count and hands the list back as its object.
  EXPECT_EQ(untyped->GetObject(), static_cast<TObject*>(list.get()));
  EXPECT_EQ(list->GetRefCount(), 2);
  untyped = nullptr;
  EXPECT_EQ(list->GetRefCount(), 1);
}

TEST(CList, UntypedCopyToStartsAtTheSourceIndex) {
  auto list = IntsOf({1, 2, 3});
  ObjectArray a(2);
  // The number is where reading starts in the list, not where writing starts in the array: items 1
  // and 2 land in slots 0 and 1.
  list->AsIList()->CopyTo(a, 1);
  EXPECT_EQ(a[0].ToInteger(), 2);
  EXPECT_EQ(a[1].ToInteger(), 3);
  // Copying from index 0 needs three slots, so one is too few.
  ObjectArray small(1);
  EXPECT_THROW(list->AsIList()->CopyTo(small, 0), ArgumentException);
}

TEST(CList, UntypedEnumerationAndCObjectElements) {
  auto list = MakeRef<CList<CObject>>();
  list->Add(CObject(CString(u"x")));
  list->Add(CObject(int64_t{5}));
  Ref<IEnumerator> e = list->AsIList()->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current().ToCString(), CString(u"x"));
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current().ToInt64(), 5);
  EXPECT_FALSE(e->MoveNext());
  // This is a newly made CObject, so it is found by its value.
  EXPECT_TRUE(list->Contains(CObject(int64_t{5})));
}

TEST(CList, UntypedFaceRefusesWrongKinds) {
  auto list = MakeRef<CList<CString>>();
  EXPECT_THROW(list->AsIList()->Add(CObject(5)), InvalidCastException);
  // The conversion fails before anything is stored, so the list stays empty.
  EXPECT_EQ(list->Count(), 0);
  EXPECT_THROW(list->AsIList()->SyncRoot(), NotImplementedException);
}

TEST(CList, SortsCObjectsAndWideIntegers) {
  auto objects = MakeRef<CList<CObject>>();
  for (int32_t v : {3, 1, 2}) objects->Add(CObject(v));
  objects->Sort();
  EXPECT_EQ(objects->get_Item(0).ToInteger(), 1);
  EXPECT_EQ(objects->get_Item(2).ToInteger(), 3);

  auto wide = MakeRef<CList<int64_t>>();
  // The low 32 bits of 2^40 are all zero, so an order on narrowed values would take it for equal
  // to 0.
  for (int64_t v : {int64_t{1} << 40, int64_t{-1}, int64_t{0}}) wide->Add(v);
  wide->Sort();
  EXPECT_EQ(wide->get_Item(0), -1);
  EXPECT_EQ(wide->AsIList()->get_Item(2).GetKind(), System_Int64);
}

}  // namespace
}  // namespace zelqo
