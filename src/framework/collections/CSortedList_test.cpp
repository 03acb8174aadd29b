/*
 * Exercises the list through its public methods, its views and its interfaces. Tests of ownership
 * store tracked objects, whose live count shows whether entries were released. Tests of failures
 * turn the raised exception into text with MessageOf and often compare Version() before and after,
 * to show that a refused call changed nothing.
 */
#include "framework/collections/CSortedList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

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

// Reads by position instead of through an enumerator, so checks of the key order do not depend on
// enumeration.
std::vector<CObject> Keys(const Ref<CSortedList>& list) {
  std::vector<CObject> keys;
  for (int32_t i = 0; i < list->Count(); ++i) keys.push_back(list->GetKey(i));
  return keys;
}

// TearDown runs after the locals of the test body are gone, so every list, view and enumerator
// must have let go of its entries by then. A list kept as a fixture member would still be alive
// here and break the check.
class CSortedListTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(TrackedObject::Live, 0) << "leaked or double-released entries"; }
};

TEST_F(CSortedListTest, KeysComeOutInOrder) {
  auto list = MakeRef<CSortedList>();
  // The text follows the key: 3 gives "d", 1 gives "b" and 2 gives "c". That is why position 0
  // holds "b" at the end, which shows that values moved along with their keys.
  for (int32_t k : {3, 1, 2}) list->Add(k, CString(std::u16string(1, static_cast<char16_t>(u'a' + k))));
  EXPECT_THAT(Keys(list), ::testing::ElementsAre(CObject(1), CObject(2), CObject(3)));
  std::vector<CObject> enumerated;
  for (Ref<IEnumerator> e = list->GetEnumerator(); e->MoveNext();) {
    Ref<DictionaryEntry> entry = Query<DictionaryEntry>(e->Current().ToInterface());
    ASSERT_TRUE(entry);
    enumerated.push_back(entry->Key());
  }
  EXPECT_THAT(enumerated, ::testing::ElementsAre(CObject(1), CObject(2), CObject(3)));
  EXPECT_EQ(list->GetByIndex(0), CObject(u"b"));
}

TEST_F(CSortedListTest, ManyRandomKeysStayOrderedAndFindable) {
  // The fixed seed gives the same keys on each run, so a failure can be repeated.
  std::mt19937 rng(21);
  auto list = MakeRef<CSortedList>();
  std::vector<int32_t> added;
  while (added.size() < 1000) {
    const auto k = static_cast<int32_t>(rng() % 100000);
    // Keys come from a range of 100000 and can repeat; skipping repeats keeps Add from raising and
    // makes added hold 1000 distinct keys.
    if (list->ContainsKey(k)) continue;
    list->Add(k, Tracked(k));
    added.push_back(k);
  }
  for (int32_t i = 1; i < list->Count(); ++i) ASSERT_LT(list->GetKey(i - 1).ToInteger(), list->GetKey(i).ToInteger());
  for (int32_t k : added) ASSERT_EQ(TrackedValue(list->get_Item(k)), k);
  // Takes every second key in the order of insertion, so removals hit scattered positions of the
  // sorted arrays. Of 1000 entries 500 remain, and the live count must agree, or a removed value
  // was kept.
  for (size_t i = 0; i < added.size(); i += 2) list->Remove(added[i]);
  EXPECT_EQ(list->Count(), 500);
  EXPECT_EQ(TrackedObject::Live, 500);
}

TEST_F(CSortedListTest, DuplicatesAndReplacement) {
  auto list = MakeRef<CSortedList>();
  const CString first(u"k");
  list->Add(first, 1);
  EXPECT_EQ(MessageOf([&] { list->Add(CString(u"k"), 2); }), "Argument_AddingDuplicate__");
  const int32_t version = list->Version();
  list->set_Item(CString(u"k"), 3);
  EXPECT_EQ(list->Version(), version + 1);
  EXPECT_EQ(list->get_Item(first), CObject(3));
  // Compares the addresses of the character data, because the two keys have equal text and
  // comparing that would prove nothing.
  EXPECT_EQ(list->GetKey(0).ToCString().Data(), first.Data());  // the first key object stays
}

// Orders Int32 keys by their last decimal digit.
class LastDigitOrder final : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  // Both remainders lie between -9 and 9, so the subtraction cannot overflow.
  int32_t Compare(const CObject& a, const CObject& b) override { return a.ToInteger() % 10 - b.ToInteger() % 10; }
};

TEST_F(CSortedListTest, KeysTheComparerFindsEqualAreDuplicates) {
  auto list = MakeRef<CSortedList>(Ref<IComparer>(MakeRef<LastDigitOrder>()));
  list->Add(13, 0);
  list->Add(4, 0);
  EXPECT_EQ(MessageOf([&] { list->Add(23, 0); }), "Argument_AddingDuplicate__");
  // 33 was never added, but its last digit 3 matches that of 13 at position 0.
  EXPECT_EQ(list->IndexOfKey(33), 0);
  // 13 comes before 4 because 3 is less than 4; by plain number the order would be the reverse.
  EXPECT_THAT(Keys(list), ::testing::ElementsAre(CObject(13), CObject(4)));
}

TEST_F(CSortedListTest, AbsentKeys) {
  auto list = MakeRef<CSortedList>();
  list->Add(2, 20);
  EXPECT_EQ(list->IndexOfKey(1), -1);  // never an insertion point
  // The case that tells a plain miss from an insertion point: the search ends behind key 2 at
  // position 1, whose complement is -2. For key 1 the complement of 0 happens to be -1 as well.
  EXPECT_EQ(list->IndexOfKey(3), -1);
  EXPECT_TRUE(list->get_Item(3) == nullptr);
  // Starts as non-null, so the null found below shows that a failed lookup overwrites the output.
  CObject v = 5;
  EXPECT_FALSE(list->TryGetValue(3, v));
  EXPECT_TRUE(v == nullptr);
  const int32_t version = list->Version();
  list->Remove(3);
  EXPECT_EQ(list->Version(), version);
}

TEST_F(CSortedListTest, ChecksBeforeAnyChange) {
  auto list = MakeRef<CSortedList>();
  // One entry is needed for the last case: a key of another kind fails only when it is compared
  // with an existing key. It also makes capacity 0 too small.
  list->Add(1, 1);
  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"Add null", [&] { list->Add(CObject(), 1); }, "ArgumentNull_Generic"},
      {"set null", [&] { list->set_Item(CObject(), 1); }, "ArgumentNull_Generic"},
      {"get null", [&] { list->get_Item(CObject()); }, "ArgumentNull_Generic"},
      {"ContainsKey null", [&] { list->ContainsKey(CObject()); }, "ArgumentNull_Generic"},
      {"Remove null", [&] { list->Remove(CObject()); }, "ArgumentNull_Generic"},
      {"GetKey 1", [&] { list->GetKey(1); }, "ArgumentOutOfRange_Index - index"},
      {"GetByIndex -1", [&] { list->GetByIndex(-1); }, "ArgumentOutOfRange_Index - index"},
      {"SetByIndex 1", [&] { list->SetByIndex(1, 0); }, "ArgumentOutOfRange_Index - index"},
      {"RemoveAt 1", [&] { list->RemoveAt(1); }, "ArgumentOutOfRange_Index - index"},
      {"Capacity 0", [&] { list->SetCapacity(0); }, "ArgumentOutOfRange_SmallCapacity - value"},
      {"Add of another kind", [&] { list->Add(CString(u"a"), 1); }, "InvalidOperation_IComparerFailed"},
  };
  for (const auto& c : cases) {
    // Read anew for each case, so a change is reported under the name of the call that caused it.
    const int32_t version = list->Version();
    EXPECT_EQ(MessageOf(c.call), c.message) << c.name;
    EXPECT_EQ(list->Version(), version) << c.name;
    EXPECT_EQ(list->Count(), 1) << c.name;
  }
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CSortedList>(-1); }),
            "ArgumentOutOfRange_NeedNonNegNum - initialCapacity");
  // Only part of the text is matched, since the assertion is also given the file and line.
  EXPECT_THAT(MessageOf([&] { ObjectArray a; list->CopyTo(a, 0); }), ::testing::HasSubstr("Not implemented"));
  EXPECT_THROW(list->SyncRoot(), NotImplementedException);
}

TEST_F(CSortedListTest, RemoveAtClosesTheGapAndReleases) {
  auto list = MakeRef<CSortedList>();
  for (int32_t k = 0; k < 4; ++k) list->Add(k, Tracked(k));
  list->RemoveAt(1);
  EXPECT_THAT(Keys(list), ::testing::ElementsAre(CObject(0), CObject(2), CObject(3)));
  EXPECT_EQ(TrackedObject::Live, 3);
  // Replacing the value at position 0 leaves 7, 2 and 3, so the tracked 3 is found at position 2
  // below.
  list->SetByIndex(0, 7);
  EXPECT_EQ(list->GetByIndex(0), CObject(7));
  EXPECT_EQ(list->IndexOfValue(Tracked(3)), 2);  // values compare by equality
  EXPECT_TRUE(list->ContainsValue(7));
}

TEST_F(CSortedListTest, ClearOfAnEmptyListStillCountsAsAChange) {
  auto list = MakeRef<CSortedList>();
  // Created before Clear, so it has saved the older version. There is no entry to lose, yet its
  // next step must fail.
  Ref<IEnumerator> e = list->GetEnumerator();
  list->Clear();
  EXPECT_EQ(MessageOf([&] { e->MoveNext(); }), "InvalidOperation_EnumFailedVersion");
}

TEST_F(CSortedListTest, CapacityGrowsFromFourAndCanBeDropped) {
  auto list = MakeRef<CSortedList>();
  EXPECT_EQ(list->Capacity(), 0);
  list->Add(1, 1);
  EXPECT_EQ(list->Capacity(), 4);
  // Keys 2 to 4 fill the four places, and the fifth entry doubles the capacity to 8.
  for (int32_t k = 2; k <= 5; ++k) list->Add(k, k);
  EXPECT_EQ(list->Capacity(), 8);
  list->Clear();
  EXPECT_EQ(list->Capacity(), 8);
  // Allowed because the list is empty after Clear. The next Add then starts again from 4.
  list->SetCapacity(0);
  EXPECT_EQ(list->Capacity(), 0);
  list->Add(1, 1);
  EXPECT_EQ(list->Capacity(), 4);
  EXPECT_EQ(MakeRef<CSortedList>(6)->Capacity(), 6);
}

TEST_F(CSortedListTest, ViewsAreLiveAndReadOnly) {
  auto list = MakeRef<CSortedList>();
  // Both views are taken while the list is empty, so whatever they show later must be read from
  // the list at the time of the call.
  Ref<IList> keys = list->GetKeyList();
  Ref<IList> values = list->GetValueList();
  EXPECT_EQ(list->GetKeyList(), keys);  // the same view while it is held
  list->Add(2, CString(u"b"));
  // Goes in front of key 2 and pushes "b" to position 1, where the value view must find it.
  list->Add(1, CString(u"a"));
  ASSERT_EQ(keys->Count(), 2);
  EXPECT_EQ(keys->get_Item(0), CObject(1));
  EXPECT_EQ(values->get_Item(1), CObject(u"b"));
  EXPECT_EQ(keys->IndexOf(2), 1);
  EXPECT_EQ(values->IndexOf(CObject(u"a")), 0);
  EXPECT_TRUE(keys->Contains(1));
  EXPECT_TRUE(values->Contains(CObject(u"b")));
  std::vector<CObject> enumerated;
  for (Ref<IEnumerator> e = values->GetEnumerator(); e->MoveNext();) enumerated.push_back(e->Current());
  EXPECT_THAT(enumerated, ::testing::ElementsAre(CObject(u"a"), CObject(u"b")));

  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } writes[] = {
      {"set_Item", [&] { keys->set_Item(0, 5); }, "NotSupported_KeyCollectionSet"},
      {"value set_Item", [&] { values->set_Item(0, 5); }, "NotSupported_KeyCollectionSet"},
      {"Add", [&] { keys->Add(3); }, "NotSupported_SortedListNestedWrite"},
      {"Clear", [&] { values->Clear(); }, "NotSupported_SortedListNestedWrite"},
      {"Insert", [&] { keys->Insert(0, 3); }, "NotSupported_SortedListNestedWrite"},
      {"Remove", [&] { keys->Remove(1); }, "NotSupported_SortedListNestedWrite"},
      {"RemoveAt", [&] { values->RemoveAt(0); }, "NotSupported_SortedListNestedWrite"},
  };
  // Each call must raise its own message; the count checked afterwards shows that no write reached
  // the list.
  for (const auto& w : writes) EXPECT_EQ(MessageOf(w.call), w.message) << w.name;
  EXPECT_EQ(list->Count(), 2);
  EXPECT_THROW({ ObjectArray a; keys->CopyTo(a, 0); }, NotImplementedException);
}

TEST_F(CSortedListTest, ViewsAndEnumeratorsKeepTheListAlive) {
  Ref<IList> keys;
  Ref<IEnumerator> e;
  {
    auto list = MakeRef<CSortedList>();
    list->Add(Tracked(1), Tracked(2));
    keys = list->GetKeyList();
    // From the end of this block only the view and the enumerator hold the list.
    e = list->GetEnumerator();
  }
  EXPECT_EQ(TrackedValue(keys->get_Item(0)), 1);
  ASSERT_TRUE(e->MoveNext());
  // The view goes first and clears its pointer in a list that the enumerator still holds; dropping
  // the enumerator then frees the list. TearDown checks that the tracked key and value went with
  // it.
  keys = nullptr;
  e = nullptr;
}

TEST_F(CSortedListTest, EnumeratorStates) {
  auto list = MakeRef<CSortedList>();
  list->Add(1, 10);
  Ref<IEnumerator> e = list->GetEnumerator();
  auto d = Query<IDictionaryEnumerator>(dynamic_cast<IBaseInterface*>(e.get()));
  ASSERT_TRUE(d);
  // Before the first MoveNext there is no current entry, and the same holds once MoveNext has
  // returned false.
  EXPECT_EQ(MessageOf([&] { d->Key(); }), "InvalidOperation_EnumOpCantHappen");
  EXPECT_EQ(MessageOf([&] { d->Current(); }), "InvalidOperation_EnumOpCantHappen");
  ASSERT_TRUE(d->MoveNext());
  EXPECT_EQ(d->Key(), CObject(1));
  EXPECT_EQ(d->Value(), CObject(10));
  EXPECT_EQ(d->Entry()->Value(), CObject(10));
  EXPECT_FALSE(d->MoveNext());
  EXPECT_EQ(MessageOf([&] { d->Value(); }), "InvalidOperation_EnumOpCantHappen");
  d->Reset();
  ASSERT_TRUE(d->MoveNext());
  // Replacing a value leaves the count and the positions alone, but it still advances the version.
  list->SetByIndex(0, 11);
  // After a change even the current entry is refused.
  EXPECT_EQ(MessageOf([&] { d->Key(); }), "InvalidOperation_EnumFailedVersion");
  EXPECT_EQ(MessageOf([&] { d->Reset(); }), "InvalidOperation_EnumFailedVersion");
}

TEST_F(CSortedListTest, AnsweredThroughItsInterfaces) {
  auto list = MakeRef<CSortedList>();
  EXPECT_TRUE(Query<SortedList>(list.get()));
  EXPECT_TRUE(Query<IDictionary>(list.get()));
  EXPECT_TRUE(Query<ICollection>(list.get()));
  Ref<IDictionary> d = Query<IDictionary>(list.get());
  d->set_Item(1, 2);
  // The view is a temporary that ends with this statement, while the list lives on and has its
  // pointer cleared.
  EXPECT_EQ(d->Keys()->Count(), 1);
}

}  // namespace
}  // namespace zelqo
