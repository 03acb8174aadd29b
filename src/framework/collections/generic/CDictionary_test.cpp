/*
 * Tests CDictionary from its typed methods through its key and value views to its untyped
 * IDictionary face. Each test builds its own dictionary, so no state passes between them.
 * MessageOf turns a thrown framework exception into its message text, which lets a test compare
 * the exact resource name and not just the exception type. KeysOf flattens the key view into a
 * vector so that enumeration order can be compared.
 */
#include "framework/collections/generic/CDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/collections/IDictionary.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using IntMap = CDictionary<int32_t, CString>;

// Only CException is caught; any other exception escapes and fails the test. When f does not
// throw, the marker text comes back, so a comparison with an expected message fails readably.
CString MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CException& e) {
    return e.GetMessage();
  }
  return CString(u"(no exception)");
}

std::vector<int32_t> KeysOf(IntMap& d) {
  std::vector<int32_t> keys;
  for (Ref<IEnumeratorOf<int32_t>> e = d.Keys()->GetEnumerator(); e->MoveNext();) keys.push_back(e->Current());
  return keys;
}

TEST(CDictionary, BucketsGrowThroughPrimes) {
  auto d = MakeRef<IntMap>();
  EXPECT_EQ(d->BucketCount(), 0);  // nothing allocated before the first addition
  d->Add(1, CString(u"a"));
  EXPECT_EQ(d->BucketCount(), 3);
  d->Add(2, CString(u"b"));
  d->Add(3, CString(u"c"));
  EXPECT_EQ(d->BucketCount(), 3);
  d->Add(4, CString(u"d"));  // the entry array is full: GetPrime(2 * 3) = 7
  EXPECT_EQ(d->BucketCount(), 7);
  // Growing changes the number of buckets, so the keys added before it are looked up again as
  // well.
  for (int32_t k : {1, 2, 3, 4}) EXPECT_TRUE(d->ContainsKey(k)) << k;
}

TEST(CDictionary, ClearThenAddStartsFromThreePlaces) {
  auto d = MakeRef<IntMap>(10, nullptr);
  const int32_t emptyVersion = d->GetVersion();
  d->Clear();
  EXPECT_EQ(d->GetVersion(), emptyVersion);  // clearing nothing changes nothing
  d->Add(1, CString(u"a"));
  d->Clear();
  EXPECT_EQ(d->Count(), 0);
  d->Add(2, CString(u"b"));
  // The dictionary was made for 10 items, yet has 3 buckets here: Clear on a filled dictionary
  // drops the larger storage, and the next addition starts afresh.
  EXPECT_EQ(d->BucketCount(), 3);
  EXPECT_EQ(d->get_Item(2), CString(u"b"));
}

TEST(CDictionary, MissingAndDuplicateKeys) {
  auto d = MakeRef<IntMap>();
  d->Add(1, CString(u"a"));
  EXPECT_THROW(d->get_Item(2), KeyNotFoundException);
  EXPECT_EQ(MessageOf([&] { d->Add(1, CString(u"b")); }), u"Argument_AddingDuplicate");
  // set_Item replaces the value of a present key and adds a missing one, so after key 1 is
  // replaced and key 2 added the count is 2.
  d->set_Item(1, CString(u"b"));
  d->set_Item(2, CString(u"c"));
  EXPECT_EQ(d->get_Item(1), CString(u"b"));
  EXPECT_EQ(d->Count(), 2);
  EXPECT_THROW(MakeRef<IntMap>(-1, nullptr), ArgumentOutOfRangeException);
}

TEST(CDictionary, RemoveAndTryGetValueBehaveAsADictionary) {
  auto d = MakeRef<IntMap>();
  for (int32_t k = 0; k < 5; ++k) d->Add(k, CString(std::u16string(1, static_cast<char16_t>(u'a' + k))));
  CString value;
  EXPECT_TRUE(d->TryGetValue(3, value));
  EXPECT_EQ(value, CString(u"d"));
  EXPECT_TRUE(d->Remove(3));
  EXPECT_FALSE(d->Remove(3));
  // value still holds "d" from the first lookup, so the null check that follows shows that a
  // failed lookup resets the output.
  EXPECT_FALSE(d->TryGetValue(3, value));
  EXPECT_TRUE(value.IsNull());
  EXPECT_EQ(d->Count(), 4);
  // The freed place is reused by the next addition, so enumeration order follows places.
  d->Add(9, CString(u"z"));
  // Keys 0 to 4 took places 0 to 4. Removing 3 freed the fourth place, so 9 now comes between 2
  // and 4.
  EXPECT_EQ(KeysOf(*d), (std::vector<int32_t>{0, 1, 2, 9, 4}));
  EXPECT_EQ(d->Count(), 5);
}

TEST(CDictionary, PairsAreFoundByKeyAndValue) {
  auto d = MakeRef<IntMap>();
  d->Add(1, CString(u"a"));
  using Pair = IntMap::Pair;
  Pair same = MakeRef<CKeyValuePair<int32_t, CString>>(1, CString(u"a"));
  Pair other = MakeRef<CKeyValuePair<int32_t, CString>>(1, CString(u"b"));
  EXPECT_TRUE(d->Contains(same));
  EXPECT_FALSE(d->Contains(other));
  // The key matches but the value does not, so nothing is removed. Removal by pair needs both to
  // be equal.
  EXPECT_FALSE(d->Remove(other));
  EXPECT_TRUE(d->Remove(same));
  // Adding key 1 again succeeds only because the pair was really removed; otherwise this would
  // throw as a duplicate.
  d->Add(other);
  EXPECT_EQ(d->get_Item(1), CString(u"b"));
}

TEST(CDictionary, EnumerationFailsAfterAChange) {
  auto d = MakeRef<IntMap>();
  d->Add(1, CString(u"a"));
  d->Add(2, CString(u"b"));
  Ref<IEnumeratorOf<IntMap::Pair>> e = d->GetEnumerator();
  EXPECT_EQ(MessageOf([&] { e->Current(); }), u"InvalidOperation_EnumOpCantHappen");
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current()->Key(), 1);
  // Replacing a value counts as a change even though the count stays the same, so the running
  // enumerator becomes invalid, and Reset cannot revive it.
  d->set_Item(1, CString(u"x"));
  EXPECT_EQ(MessageOf([&] { e->MoveNext(); }), u"InvalidOperation_EnumFailedVersion");
  EXPECT_EQ(MessageOf([&] { e->Reset(); }), u"InvalidOperation_EnumFailedVersion");

  // An enumerator obtained after the change starts from the current version and works normally.
  Ref<IEnumeratorOf<CString>> values = d->Values()->GetEnumerator();
  ASSERT_TRUE(values->MoveNext());
  EXPECT_EQ(values->Current(), CString(u"x"));
  ASSERT_TRUE(values->MoveNext());
  EXPECT_FALSE(values->MoveNext());
  EXPECT_EQ(MessageOf([&] { values->Current(); }), u"InvalidOperation_EnumOpCantHappen");
}

TEST(CDictionary, ViewsAreReadOnlyFacesOfTheDictionary) {
  auto d = MakeRef<IntMap>();
  d->Add(1, CString(u"a"));
  Ref<KeyCollection<int32_t, CString>> keys = d->Keys();
  EXPECT_EQ(keys.get(), d->Keys().get());  // made once, kept
  // One reference is the local d, the other is held by the key view.
  EXPECT_EQ(d->GetRefCount(), 2);          // and it keeps the dictionary alive
  EXPECT_TRUE(keys->IsReadOnly());
  EXPECT_TRUE(keys->Contains(1));
  EXPECT_TRUE(d->Values()->Contains(CString(u"a")));
  EXPECT_EQ(MessageOf([&] { keys->Add(2); }), u"NotSupported_KeyCollectionSet");
  EXPECT_THROW(keys->Clear(), NotSupportedException);
  std::vector<int32_t> copy(3);
  keys->CopyTo(copy, 2);
  EXPECT_EQ(copy[2], 1);
  // Index 3 equals the array size, so it passes the range check but leaves 3 - 3 = 0 places for
  // one key. Index 4 lies past the end and fails the range check instead.
  EXPECT_EQ(MessageOf([&] { keys->CopyTo(copy, 3); }), u"Arg_ArrayPlusOffTooSmall");
  EXPECT_EQ(MessageOf([&] { keys->CopyTo(copy, 4); }), u"ArgumentOutOfRange_NeedNonNegNum - index");
}

TEST(CDictionary, CopyToMakesNewPairs) {
  auto d = MakeRef<IntMap>();
  d->Add(1, CString(u"a"));
  d->Add(2, CString(u"b"));
  std::vector<IntMap::Pair> pairs(3);
  d->CopyTo(pairs, 1);
  EXPECT_EQ(pairs[0], nullptr);
  EXPECT_EQ(pairs[2]->Key(), 2);
  EXPECT_EQ(pairs[2]->Value(), CString(u"b"));
  // From index 2 only one of the three places is left for two pairs.
  EXPECT_THROW(d->CopyTo(pairs, 2), ArgumentException);
}

TEST(CDictionary, InterfaceKeysUseTheirEquality) {
  class TKey final : public TBaseInterfacedObject {};
  auto d = MakeRef<CDictionary<Ref<IBaseInterface>, int32_t>>();
  Ref<IBaseInterface> a = MakeRef<TKey>();
  Ref<IBaseInterface> b = MakeRef<TKey>();
  d->Add(a, 1);
  d->Add(b, 2);
  EXPECT_EQ(d->get_Item(a), 1);
  EXPECT_EQ(d->get_Item(b), 2);
  d->Clear();
  // Only the local reference remains, so Clear must release the stored keys and not merely reset
  // the count.
  EXPECT_EQ(a->GetRefCount(), 1);
}

TEST(CDictionary, CustomComparerDecidesKeyEquality) {
  class Parity final : public TBaseInterfacedObject, public virtual IEqualityComparerOf<int32_t> {
   public:
    // Keys that compare equal must also hash alike, so both methods use the same remainder. 1, 3
    // and 5 are one key here, while -1 gives remainder -1 and differs from 1.
    bool Equals(const int32_t& a, const int32_t& b) override { return a % 2 == b % 2; }
    int32_t GetHashCode(const int32_t& v) override { return v % 2; }
  };
  auto d = MakeRef<CDictionary<int32_t, int32_t>>(0, MakeRef<Parity>());
  d->Add(1, 10);
  EXPECT_EQ(d->get_Item(3), 10);
  EXPECT_THROW(d->Add(5, 0), ArgumentException);
}

TEST(CDictionary, UntypedFaceChecksKeysAndValues) {
  auto d = MakeRef<IntMap>();
  Ref<IDictionary> untyped = Query<IDictionary>(d);
  ASSERT_TRUE(untyped);
  untyped->Add(CObject(1), CObject(CString(u"a")));
  EXPECT_EQ(d->get_Item(1), CString(u"a"));
  EXPECT_EQ(MessageOf([&] { untyped->Add(CObject(), CObject(CString(u"b"))); }), u"key");
  EXPECT_EQ(MessageOf([&] { untyped->Add(CObject(CString(u"2")), CObject(CString(u"b"))); }),
            u"Arg_WrongType - key");
  EXPECT_EQ(MessageOf([&] { untyped->Add(CObject(2), CObject(2)); }), u"Arg_WrongType - value");
  // The rejected additions left nothing behind, including the one whose key was valid and only its
  // value had the wrong type.
  EXPECT_EQ(d->Count(), 1);

  EXPECT_EQ(untyped->get_Item(CObject(1)).ToCString(), CString(u"a"));
  // Unlike the typed get_Item, the untyped one returns null for a missing key, and likewise for a
  // key of the wrong type.
  EXPECT_TRUE(untyped->get_Item(CObject(7)).IsNull());
  EXPECT_TRUE(untyped->get_Item(CObject(CString(u"1"))).IsNull());
  CObject value;
  EXPECT_TRUE(untyped->TryGetValue(CObject(1), value));
  EXPECT_TRUE(untyped->ContainsKey(CObject(1)));
  untyped->Remove(CObject(1));
  EXPECT_FALSE(untyped->ContainsKey(CObject(1)));
}

TEST(CDictionary, UntypedEnumerationGivesPairsAndEntries) {
  auto d = MakeRef<IntMap>();
  d->Add(7, CString(u"q"));
  Ref<IEnumerator> e = d->AsIDictionary()->GetEnumerator();
  auto de = Query<IDictionaryEnumerator>(e);
  ASSERT_TRUE(de);
  EXPECT_THROW(de->Key(), InvalidOperationException);
  ASSERT_TRUE(de->MoveNext());
  EXPECT_EQ(de->Key().ToInteger(), 7);
  EXPECT_EQ(de->Value().ToCString(), CString(u"q"));
  EXPECT_EQ(de->Entry()->Key().ToInteger(), 7);
  CObject current = de->Current();
  // The enumerator's Current holds a typed pair, not a DictionaryEntry. pair is a raw pointer, so
  // current must stay in scope while it is used.
  auto pair = dynamic_cast<KeyValuePair<int32_t, CString>*>(current.ToInterface().get());
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->Value(), CString(u"q"));
  EXPECT_FALSE(de->MoveNext());

  ObjectArray keys(1);
  d->AsIDictionary()->Keys()->CopyTo(keys, 0);
  EXPECT_EQ(keys[0].ToInteger(), 7);
  ObjectArray entries(1);
  // Copying through ICollection yields DictionaryEntry objects, unlike Current above.
  Query<ICollection>(d)->CopyTo(entries, 0);
  EXPECT_EQ(Query<DictionaryEntry>(entries[0].ToInterface())->Value().ToCString(), CString(u"q"));
}

TEST(CDictionary, CObjectKeysAndValues) {
  auto d = MakeRef<CDictionary<CObject, CObject>>();
  d->Add(CObject(int64_t{5}), CObject(CString(u"five")));
  d->set_Item(CObject(CString(u"k")), CObject());
  EXPECT_EQ(d->get_Item(CObject(int64_t{5})).ToCString(), CString(u"five"));
  EXPECT_TRUE(d->ContainsKey(CObject(CString(u"k"))));
  // A null value is stored like any other, so key "k" is present and null can be found as a value.
  EXPECT_TRUE(d->ContainsValue(CObject()));
  EXPECT_THROW(d->Add(CObject(int64_t{5}), CObject()), ArgumentException);
  EXPECT_TRUE(d->Remove(CObject(int64_t{5})));
  EXPECT_EQ(d->Count(), 1);
}

}  // namespace
}  // namespace zelqo
