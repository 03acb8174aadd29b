/*
 * Checks the dictionary by its public calls and pins down exact sizes, bucket orders, version
 * steps and error messages. A typed suite runs the bulk cases on five key kinds; plain tests then
 * take small tables whose bucket positions can be worked out by hand. The typed tests build the
 * key again for each lookup, so a match rests on hash and equality, not on keeping the first key
 * at hand. Where tracked objects are used, the live count has to come back to 0, which shows that
 * buckets, views and arrays let go of what they held.
 */
#include "framework/collections/CHashtable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/collections/ICloneable.h"
#include "framework/collections/internal/TrackedObject.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/IComparer.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing::Tracked;
using testing::TrackedObject;
using testing::TrackedValue;
using testing_exceptions::MessageOf;

// The temporary view dies at the end of the for initialiser; the enumerator holds its own
// reference to the table, so the walk goes on. Keys come out from the last bucket to the first.
std::vector<CObject> EnumeratedKeys(const Ref<CHashtable>& table) {
  std::vector<CObject> keys;
  for (Ref<IEnumerator> e = table->Keys()->GetEnumerator(); e->MoveNext();) keys.push_back(e->Current());
  return keys;
}

// Key kinds a table holds: the hashes of each take a different path.
struct Int32Keys {
  // The largest i used is 19999, and 19999 * 7919 = 158372081 fits in int32_t.
  static CObject Make(int32_t i) { return CObject(i * 7919); }
};
// The low half is 5 in every key and only the high half differs: i = 1 gives 0x200000005. A hash
// of the low half alone would put all keys in one chain.
struct Int64Keys {
  // Past the 32-bit range, so the hash folds both halves.
  static CObject Make(int32_t i) { return CObject(static_cast<int64_t>(i) << 33 | 5); }
};
struct StringKeys {
  // i = 12 gives the text key #12 in a new string, so lookups have to compare text, not storage.
  static CObject Make(int32_t i) { return CObject(CString(u"key " + std::u16string(1, u'#') + Digits(i))); }
  static std::u16string Digits(int32_t i) {
    std::u16string s;
    do s.insert(s.begin(), static_cast<char16_t>(u'0' + i % 10));
    while ((i /= 10) > 0);
    return s;
  }
};
struct DoubleKeys {
  // Neighbours lie 1.5e15 apart, far more than rounding can close, so keys stay distinct even
  // where the 0.25 is lost. From i = 6149 the values pass 2^63.
  static CObject Make(int32_t i) { return CObject(i * 1.5e15 + 0.25); }
};
struct TrackedKeys {
  static CObject Make(int32_t i) { return Tracked(i); }
};

template <class K>
class CHashtableTyped : public ::testing::Test {
 protected:
  // Runs after the test body, when its local table and keys are gone.
  void TearDown() override { EXPECT_EQ(TrackedObject::Live, 0) << "leaked or double-released keys"; }
};
using KeyKinds = ::testing::Types<Int32Keys, Int64Keys, StringKeys, DoubleKeys, TrackedKeys>;
TYPED_TEST_SUITE(CHashtableTyped, KeyKinds);

TYPED_TEST(CHashtableTyped, FindsEveryKeyThroughGrowthAndRemoval) {
  constexpr int32_t n = 2000;
  auto table = MakeRef<CHashtable>();
  for (int32_t i = 0; i < n; ++i) table->Add(TypeParam::Make(i), i);
  ASSERT_EQ(table->Count(), n);
  for (int32_t i = 0; i < n; i += 2) table->Remove(TypeParam::Make(i));
  EXPECT_EQ(table->Count(), n / 2);
  for (int32_t i = 0; i < n; ++i) {
    CObject value;
    const bool found = table->TryGetValue(TypeParam::Make(i), value);
    ASSERT_EQ(found, i % 2 == 1) << i;
    if (found) {
      EXPECT_EQ(value, CObject(i)) << i;
    }
  }
  // Removed buckets are reused.
  for (int32_t i = 0; i < n; i += 2) table->set_Item(TypeParam::Make(i), -i);
  EXPECT_EQ(table->Count(), n);
  EXPECT_EQ(table->get_Item(TypeParam::Make(4)), CObject(-4));
}

TYPED_TEST(CHashtableTyped, ChurnAtSteadySizeDoesNotGrowTheTable) {
  // 150 entries (over the 100 that allow a same-size rebuild) replaced many times over:
  // collision bits and removed markers pile up and must be cleared, not grown out of.
  auto table = MakeRef<CHashtable>();
  for (int32_t i = 0; i < 150; ++i) table->Add(TypeParam::Make(i), i);
  // 150 entries sit in 239 buckets with load size 172, so the count alone cannot bring on growth
  // here; a rebuild comes once over 172 collision bits are set, and keeps the size.
  const int32_t buckets = table->BucketCount();
  for (int32_t i = 150; i < 20000; ++i) {
    // A window of 150 keys slides along: i = 150 drops key 0 before adding key 150, so an
    // insertion finds 149 entries.
    table->Remove(TypeParam::Make(i - 150));
    table->Add(TypeParam::Make(i), i);
  }
  EXPECT_EQ(table->BucketCount(), buckets);
  EXPECT_EQ(table->Count(), 150);
  for (int32_t i = 20000 - 150; i < 20000; ++i) ASSERT_TRUE(table->ContainsKey(TypeParam::Make(i))) << i;
  EXPECT_FALSE(table->ContainsKey(TypeParam::Make(0)));
}

TYPED_TEST(CHashtableTyped, ClearReleasesEverything) {
  auto table = MakeRef<CHashtable>();
  for (int32_t i = 0; i < 100; ++i) table->Add(TypeParam::Make(i), Tracked(i));
  table->Clear();
  EXPECT_EQ(table->Count(), 0);
  // The table itself is still alive, so it is Clear that must have released the keys and values,
  // not the destructor.
  EXPECT_EQ(TrackedObject::Live, 0);
  EXPECT_FALSE(table->ContainsKey(TypeParam::Make(1)));
}

TEST(CHashtable, SizingFollowsThePrimeTable) {
  auto table = MakeRef<CHashtable>();
  EXPECT_EQ(table->BucketCount(), 11);
  EXPECT_EQ(table->LoadSize(), 7);  // trunc(0.72 x 11)
  // sizes[k] is the bucket count after Add number k + 1.
  std::vector<int32_t> sizes;
  for (int32_t i = 1; i <= 17; ++i) {
    table->Add(i, i);
    sizes.push_back(table->BucketCount());
  }
  // The 8th Add finds 7 entries (the load size) and grows to 23 first; the 17th finds 16.
  EXPECT_EQ(sizes[6], 11);
  EXPECT_EQ(sizes[7], 23);
  EXPECT_EQ(sizes[15], 23);
  EXPECT_EQ(sizes[16], 47);
  EXPECT_EQ(table->LoadSize(), 33);
}

TEST(CHashtable, CreateWithCapacityAndLoadFactor) {
  // rawsize = 100 / 0.72 = 138.9 -> GetPrime(138) = 163 buckets, loadsize trunc(0.72 x 163).
  auto table = MakeRef<CHashtable>(100, 1.0f);
  EXPECT_EQ(table->BucketCount(), 163);
  EXPECT_EQ(table->LoadSize(), 117);
  EXPECT_EQ(MakeRef<CHashtable>(5, 1.0f)->BucketCount(), 11);  // small requests keep 11

  EXPECT_EQ(MessageOf([] { (void)MakeRef<CHashtable>(0, 0.05f); }),
            "ArgumentOutOfRange_HashtableLoadFactor - loadFactor");
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CHashtable>(0, 1.5f); }),
            "ArgumentOutOfRange_HashtableLoadFactor - loadFactor");
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CHashtable>(-1, 1.0f); }),
            "ArgumentOutOfRange_NeedNonNegNum - capacity");
  // 2000000000 / 0.072 is about 2.8e10, past the int32_t limit, and raises before anything is
  // allocated.
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CHashtable>(2000000000, 0.1f); }), "Arg_HTCapacityOverflow");
}

TEST(CHashtable, AddOfAPresentKeyRaisesAndSetItemReplaces) {
  auto table = MakeRef<CHashtable>();
  const CString first(u"key");
  table->Add(first, 1);
  const int32_t version = table->Version();
  EXPECT_EQ(MessageOf([&] { table->Add(CString(u"key"), 2); }), "Argument_AddingDuplicate__");
  // The refused Add has found the key before any write, so the version stands still.
  EXPECT_EQ(table->Version(), version);
  table->set_Item(CString(u"key"), 3);  // equal text, another storage
  EXPECT_EQ(table->Version(), version + 1);
  EXPECT_EQ(table->Count(), 1);
  EXPECT_EQ(table->get_Item(first), CObject(3));
  // The first key object stays.
  EXPECT_EQ(EnumeratedKeys(table).at(0).ToCString().Data(), first.Data());
}

TEST(CHashtable, AbsentKeys) {
  auto table = MakeRef<CHashtable>();
  table->Add(1, 1);
  EXPECT_TRUE(table->get_Item(2) == nullptr);
  // Starts as 99 so that the null seen below must come from TryGetValue, which resets value on a
  // miss.
  CObject value = 99;
  EXPECT_FALSE(table->TryGetValue(2, value));
  EXPECT_TRUE(value == nullptr);
  const int32_t version = table->Version();
  table->Remove(2);
  EXPECT_EQ(table->Version(), version);
  EXPECT_EQ(table->Count(), 1);
}

TEST(CHashtable, NullKeysRaise) {
  auto table = MakeRef<CHashtable>();
  // Six public calls reach three separate null checks: in Insert, FindEntry and Remove.
  const std::function<void()> calls[] = {
      [&] { table->Add(CObject(), 1); },      [&] { table->set_Item(CObject(), 1); },
      [&] { table->get_Item(CObject()); },    [&] { table->ContainsKey(CObject()); },
      [&] { CObject v; table->TryGetValue(CObject(), v); },
      [&] { table->Remove(CObject()); },
  };
  for (const auto& call : calls) EXPECT_EQ(MessageOf(call), "ArgumentNull_Generic");
}

TEST(CHashtable, RemovedEntryUnderACollisionKeepsLaterKeysReachable) {
  // 0, 11 and 22 start at bucket 0 of 11 and step by 2: 0 lands in bucket 0, 11 in 2, 22 in 4,
  // setting the collision bits of buckets 0 and 2 on the way.
  auto table = MakeRef<CHashtable>();
  // The step for 22 is 1 + ((22 >> 5) + 1) mod 10 = 2, and the same for 0 and 11.
  for (int32_t k : {0, 11, 22}) table->Add(k, k);
  ASSERT_EQ(table->BucketCount(), 11);
  table->Remove(11);  // bucket 2 keeps its collision bit: a removed marker
  // The search passes bucket 0 and the marker in 2, whose collision bits are set, and finds 22 in
  // bucket 4.
  EXPECT_TRUE(table->ContainsKey(22));
  EXPECT_EQ(table->get_Item(22), CObject(22));
  // This search crosses the marker too and stops at bucket 4, whose collision bit is clear.
  EXPECT_FALSE(table->ContainsKey(11));
  // Re-adding 11 probes 0, 2 (marker, remembered), 4, 6 (free) and takes bucket 2 again:
  // entries come out in descending bucket order.
  table->Add(11, 11);
  EXPECT_THAT(EnumeratedKeys(table), ::testing::ElementsAre(CObject(22), CObject(11), CObject(0)));
}

TEST(CHashtable, ClearOfAnEmptyTableIsNoChange) {
  auto table = MakeRef<CHashtable>();
  table->Clear();
  EXPECT_EQ(table->Version(), 0);
  table->Add(1, 1);
  Ref<IEnumerator> e = table->GetEnumerator();
  table->Clear();
  EXPECT_EQ(MessageOf([&] { e->MoveNext(); }), "InvalidOperation_EnumFailedVersion");
  EXPECT_EQ(table->BucketCount(), 11);
}

TEST(CHashtable, ChangeDuringEnumerationFails) {
  auto table = MakeRef<CHashtable>();
  // Five entries leave room below the load size of 7, so the Add of a sixth fails the enumerator
  // by its version step and not by a rebuild.
  for (int32_t i = 0; i < 5; ++i) table->Add(i, i);
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"Add", [&] { table->Add(100, 0); }},
      {"set_Item of a present key", [&] { table->set_Item(1, 5); }},
      {"Remove", [&] { table->Remove(2); }},
  };
  for (const auto& c : cases) {
    // A new enumerator for each case, as the one before is stale for good.
    Ref<IEnumerator> e = table->GetEnumerator();
    ASSERT_TRUE(e->MoveNext());
    c.change();
    EXPECT_EQ(MessageOf([&] { e->MoveNext(); }), "InvalidOperation_EnumFailedVersion") << c.name;
    EXPECT_EQ(MessageOf([&] { e->Reset(); }), "InvalidOperation_EnumFailedVersion") << c.name;
  }
}

TEST(CHashtable, EnumeratorStates) {
  auto table = MakeRef<CHashtable>();
  for (int32_t k : {1, 2, 3}) table->Add(k, k * 10);
  Ref<IEnumerator> e = table->GetEnumerator();
  auto d = Query<IDictionaryEnumerator>(dynamic_cast<IBaseInterface*>(e.get()));
  ASSERT_TRUE(d);
  EXPECT_EQ(MessageOf([&] { d->Key(); }), "InvalidOperation_EnumNotStarted");
  EXPECT_EQ(MessageOf([&] { d->Current(); }), "InvalidOperation_EnumOpCantHappen");
  EXPECT_EQ(MessageOf([&] { d->Value(); }), "InvalidOperation_EnumOpCantHappen");
  EXPECT_EQ(MessageOf([&] { d->Entry(); }), "InvalidOperation_EnumOpCantHappen");
  std::vector<int32_t> keys;
  while (d->MoveNext()) {
    EXPECT_EQ(d->Value(), CObject(d->Key().ToInteger() * 10));
    Ref<DictionaryEntry> entry = Query<DictionaryEntry>(d->Current().ToInterface());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Key(), d->Key());
    keys.push_back(d->Key().ToInteger());
  }
  EXPECT_THAT(keys, ::testing::ElementsAre(3, 2, 1));  // buckets 3, 2, 1 of 11, descending
  // The failed MoveNext cleared Current_, so the end gives the same error as the start.
  EXPECT_EQ(MessageOf([&] { d->Current(); }), "InvalidOperation_EnumOpCantHappen");
  d->Reset();
  EXPECT_TRUE(d->MoveNext());
  EXPECT_EQ(d->Key(), CObject(3));
}

TEST(CHashtable, EnumeratorCloneStartsOverAndIsCounted) {
  auto table = MakeRef<CHashtable>();
  table->Add(1, 1);
  Ref<IEnumerator> e = table->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  auto cloneable = Query<ICloneable>(dynamic_cast<IBaseInterface*>(e.get()));
  ASSERT_TRUE(cloneable);
  CObject copy = cloneable->Clone();
  auto other = Query<IDictionaryEnumerator>(copy.ToInterface());
  ASSERT_TRUE(other);
  // The original stands on key 1, but the clone has its own position before the first entry.
  EXPECT_EQ(MessageOf([&] { other->Key(); }), "InvalidOperation_EnumNotStarted");
  EXPECT_TRUE(other->MoveNext());
  EXPECT_EQ(other->Key(), CObject(1));
}

TEST(CHashtable, ViewsAreLiveAndKeepTheTableAlive) {
  Ref<ICollection> keys, values;
  {
    auto table = MakeRef<CHashtable>();
    // From here on the views hold the table; when the block ends they are its only owners.
    keys = table->Keys();
    EXPECT_EQ(table->Keys(), keys);  // the same view while it is held
    values = table->Values();
    table->Add(Tracked(1), Tracked(10));
    table->Add(Tracked(2), Tracked(20));
  }
  EXPECT_EQ(keys->Count(), 2);
  ObjectArray a(3);
  values->CopyTo(a, 1);
  std::vector<int32_t> got{TrackedValue(a[1]), TrackedValue(a[2])};
  std::sort(got.begin(), got.end());
  EXPECT_THAT(got, ::testing::ElementsAre(10, 20));
  EXPECT_TRUE(a[0] == nullptr);
  // The array holds copies of the values and is emptied first; the last view to go then takes the
  // table and its entries with it.
  a.clear();
  keys = nullptr;
  values = nullptr;
  EXPECT_EQ(TrackedObject::Live, 0);
}

TEST(CHashtable, ViewCopyToChecks) {
  auto table = MakeRef<CHashtable>();
  table->Add(1, 1);
  table->Add(2, 2);
  Ref<ICollection> keys = table->Keys();
  ObjectArray empty, small(2), enough(2);
  EXPECT_EQ(MessageOf([&] { keys->CopyTo(empty, 0); }), "array");
  EXPECT_EQ(MessageOf([&] { keys->CopyTo(small, -1); }), "ArgumentOutOfRange_NeedNonNegNum - arrayIndex");
  // 2 slots less index 1 leave 1 for 2 entries.
  EXPECT_EQ(MessageOf([&] { keys->CopyTo(small, 1); }), "Arg_ArrayPlusOffTooSmall");
  keys->CopyTo(enough, 0);
  EXPECT_THAT(enough, ::testing::ElementsAre(CObject(2), CObject(1)));  // last bucket first
}

TEST(CHashtable, CopyToOfTheTableLeavesTheArrayAlone) {
  auto table = MakeRef<CHashtable>();
  table->Add(1, 1);
  ObjectArray a(1);
  table->CopyTo(a, 0);
  EXPECT_TRUE(a[0] == nullptr);
}

TEST(CHashtable, DoubleKeysOutsideTheIntegerRangeHashSafely) {
  // Values whose truncation has no 32-bit (or even 64-bit) result: each is its own key.
  const double keys[] = {1e300,
                         -1e300,
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         9223372036854775808.0,  // 2^63
                         4294967296.5,           // 2^32 + 0.5
                         -2147483649.0,
                         std::numeric_limits<double>::denorm_min()};
  auto table = MakeRef<CHashtable>();
  // Each value is the key's index, so a lookup that reached another key would show; two keys taken
  // as equal would already raise in Add.
  for (size_t i = 0; i < std::size(keys); ++i) table->Add(keys[i], static_cast<int32_t>(i));
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(table->get_Item(keys[i]), CObject(static_cast<int32_t>(i)));
  // A NaN key hashes like 0.0, and a NaN equals every double: the two are one key.
  auto withNaN = MakeRef<CHashtable>();
  withNaN->Add(std::nan(""), 1);
  // Plain comparison never finds NaN equal to itself, so this rests on the equality of CObject.
  EXPECT_EQ(withNaN->get_Item(std::nan("")), CObject(1));
  EXPECT_EQ(MessageOf([&] { withNaN->Add(0.0, 2); }), "Argument_AddingDuplicate__");
}

TEST(CHashtable, EqualKeysOfDifferentKindsAreDifferentKeys) {
  auto table = MakeRef<CHashtable>();
  table->Add(5, 1);
  table->Add(static_cast<int64_t>(5), 2);  // same hash, other kind
  EXPECT_EQ(table->Count(), 2);
  // Both keys start at bucket 5. The hash matches there but KeyEquals does not, so the search
  // steps by 2 to bucket 7.
  EXPECT_EQ(table->get_Item(static_cast<int64_t>(5)), CObject(2));
}

// Equal by the last decimal digit.
class LastDigitComparer final : public TBaseInterfacedObject, public virtual IEqualityComparer {
 public:
  // Equal keys must hash alike or a probe would start elsewhere and miss: 3, 13 and 23 all have
  // hash 3.
  bool Equals(const CObject& a, const CObject& b) override { return a.ToInteger() % 10 == b.ToInteger() % 10; }
  int32_t GetHashCode(const CObject& v) override { return v.ToInteger() % 10; }
  using TBaseInterfacedObject::Equals;
  using TBaseInterfacedObject::GetHashCode;
};

TEST(CHashtable, AnEqualityComparerDecidesWhatIsOneKey) {
  auto table = MakeRef<CHashtable>(Ref<IEqualityComparer>(MakeRef<LastDigitComparer>()));
  table->Add(3, CString(u"three"));
  EXPECT_EQ(MessageOf([&] { table->Add(13, 0); }), "Argument_AddingDuplicate__");
  EXPECT_EQ(table->get_Item(23), CObject(u"three"));
  // 43 equals the stored 3 under the comparer, so Remove takes that entry out.
  table->Remove(43);
  EXPECT_EQ(table->Count(), 0);
}

TEST(CHashtable, AnsweredThroughItsInterfaces) {
  auto table = MakeRef<CHashtable>();
  EXPECT_TRUE(Query<Hashtable>(table.get()));
  EXPECT_TRUE(Query<IDictionary>(table.get()));
  EXPECT_TRUE(Query<ICollection>(table.get()));
  EXPECT_TRUE(Query<IEnumerable>(table.get()));
  EXPECT_THROW(table->SyncRoot(), NotImplementedException);
}

}  // namespace
}  // namespace zelqo
