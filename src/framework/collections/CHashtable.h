// CHashtable: the dictionary of the whole system. CObject keys map to CObject values by
// open addressing with double hashing over a prime number of buckets.
//
//   Ref<CHashtable> table = MakeRef<CHashtable>();
//   table->Add(CString(u"a"), 1);
//   CObject v = table->get_Item(CString(u"a"));   // 1; an absent key gives null
//
// Keys compare by CObject equality and hash by CObject::GetHashCode unless the table was
// made with an IEqualityComparer. A new table has 11 buckets and grows to
// GetPrime(2 x buckets) when an insertion finds Count at the load size (0.72 x load factor x
// buckets): 11, 23, 47, 107, 239, ... Each bucket keeps a collision bit, set when another
// key's probe passed over it, so a search can stop at the first bucket without it; removed
// entries leave a marker while their collision bit is set, and a table that has gathered
// more collision bits than its load size (with over 100 entries) is rebuilt at the same size
// on its next insertion.
//
// Every change increments a version; enumerators (entries in descending bucket order) fail
// at their next step after a change. Enumerators and the Keys/Values views keep the table
// alive; the table keeps a view only while someone else holds it.
//
// Thread rules: none; callers serialise access (IsSynchronized is false).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Forward.h"
#include "framework/collections/EnumerableObject.h"
#include "framework/collections/ICollection.h"
#include "framework/collections/IDictionary.h"
#include "framework/system/CObject.h"
#include "framework/system/IComparer.h"

namespace zelqo {

namespace internal {
class HashtableEnumerator;
class HashtableView;
}  // namespace internal

class CHashtable : public Implements<EnumerableObject, Hashtable, IDictionary, ICollection> {
 public:
  // 11 buckets, load factor 1.0.
  CHashtable();
  // As CHashtable(), comparing and hashing keys with comparer.
  explicit CHashtable(const Ref<IEqualityComparer>& comparer);
  // Room for capacity entries before the first growth; loadFactor lies in 0.1 .. 1.0.
  CHashtable(int32_t capacity, float loadFactor);

  int32_t Count() override { return count; }
  // Nothing (not even the version) changes for an empty table; buckets stay.
  void Clear() override;
  // Raises Argument_AddingDuplicate__ when key is present.
  void Add(const CObject& key, const CObject& value) override { Insert(key, value, true); }
  // get_Item and TryGetValue are final and inline: a caller holding the table by its class
  // pays no virtual call and no call at all. The task dictionary answers ContainsKey itself.
  bool ContainsKey(const CObject& key) override { return FindEntry(key) >= 0; }
  bool TryGetValue(const CObject& key, CObject& value) final;

  // Null when absent.
  CObject get_Item(const CObject& key) final;
  // Adds, or replaces the value and keeps the first key.
  void set_Item(const CObject& key, const CObject& value) override { Insert(key, value, false); }
  Ref<ICollection> Keys() override;
  Ref<ICollection> Values() override;
  // An absent key changes nothing.
  void Remove(const CObject& key) override;
  // Has no behaviour: a leaves untouched. Copy through Keys or Values.
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  bool IsSynchronized() override { return false; }
  // NotImplementedException.
  TObject* SyncRoot() override;

  int32_t BucketCount() const noexcept { return static_cast<int32_t>(buckets.size()); }
  int32_t LoadSize() const noexcept { return loadsize; }
  int32_t Version() const noexcept { return version; }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

  // The probe state of one bucket. It is kept apart from the bucket's key and value, so a
  // probe walks a dense array and touches an entry only when the hash bits match.
  struct Bucket {
    // Bits 0-30 the key's hash, bit 31 the collision bit.
    int32_t hash_coll = 0;
    uint8_t state = kFree;
  };
  // Free: never used or cleared (a probe may stop here). Removed: the removed marker, left
  // when an entry went while its collision bit was set.
  static constexpr uint8_t kFree = 0, kUsed = 1, kRemoved = 2;
  static constexpr uint32_t kHashMask = 0x7FFFFFFF;
  // The key and value of the bucket with the same index: one cache line.
  struct alignas(64) Entry {
    CObject key;
    CObject val;
  };

  // The key's hash (comparer or CObject), 31 bits: the seed of its probe sequence.
  uint32_t InitHash(const CObject& key) const { return static_cast<uint32_t>(GetHash(key)) & kHashMask; }
  // The probe starts at seed mod the bucket count and steps by
  // 1 + ((seed >> 5) + 1) mod (bucket count - 1): never 0, and a prime bucket count makes
  // every bucket reachable.
  uint32_t StartBucket(uint32_t seed) const noexcept { return ModSize_(seed); }
  uint32_t ProbeStep(uint32_t seed) const noexcept { return 1 + ModStep_((seed >> 5) + 1); }
  // Without a comparer no virtual call is paid: CObject answers the common kinds inline.
  int32_t GetHash(const CObject& key) const {
    return keycomparer_ ? keycomparer_->GetHashCode(key) : key.GetHashCode();
  }
  // The key of a used bucket equals key.
  bool KeyEquals(uint32_t bucket, const CObject& key) const {
    const CObject& item = entries[bucket].key;
    return keycomparer_ ? keycomparer_->Equals(item, key) : CObject::Equals(item, key);
  }
  // The bucket holding key, or -1.
  inline int32_t FindEntry(const CObject& key) const;
  // The next bucket of a probe: step is below hashsize, so one subtraction replaces the modulo.
  static uint32_t NextBucket(uint32_t bucketNumber, uint32_t step, uint32_t hashsize) noexcept {
    bucketNumber += step;
    return bucketNumber >= hashsize ? bucketNumber - hashsize : bucketNumber;
  }
  [[noreturn]] static void ThrowNullKey();
  void Insert(const CObject& key, const CObject& nvalue, bool add);

  int32_t loadsize = 0;
  int32_t count = 0;
  std::vector<Bucket> buckets;
  std::vector<Entry> entries;
  Ref<IEqualityComparer> keycomparer_;
  // 0.72 x the load factor given to the constructor.
  float loadFactor = 0;
  // Buckets whose collision bit is set.
  int32_t occupancy = 0;
  int32_t version = 0;

 private:
  friend class internal::HashtableEnumerator;
  friend class internal::HashtableView;

  void Expand();
  void Rehash(int32_t newsize);
  void PutEntry(std::vector<Bucket>& newBuckets, std::vector<Entry>& newEntries, Entry&& entry, uint32_t hashcode);
  void Write(uint32_t bucket, const CObject& key, const CObject& nvalue, uint32_t hashcode);
  void SetDivisors(uint32_t hashsize);

  // a mod Divisor by two multiplications (Lemire's fastmod): a lookup would otherwise pay
  // up to two integer divisions, more than the rest of the search.
  struct FastMod {
    FastMod() = default;
    explicit FastMod(uint32_t divisor) : Divisor(divisor), Multiplier(UINT64_MAX / divisor + 1) {}
    uint32_t operator()(uint32_t a) const noexcept {
      return static_cast<uint32_t>((static_cast<unsigned __int128>(Multiplier * a) * Divisor) >> 64);
    }
    uint32_t Divisor = 1;
    uint64_t Multiplier = 0;
  };
  FastMod ModSize_;
  FastMod ModStep_;

  // Not counted: each view clears its pointer when it goes, and holds the table meanwhile.
  internal::HashtableView* KeyView_ = nullptr;
  internal::HashtableView* ValueView_ = nullptr;
};

inline int32_t CHashtable::FindEntry(const CObject& key) const {
  if (key.IsNull()) ThrowNullKey();
  const auto hashsize = static_cast<uint32_t>(buckets.size());
  const uint32_t hashcode = InitHash(key);
  uint32_t bucketNumber = StartBucket(hashcode);
  uint32_t incr = 0;  // most searches end at the first bucket: the step is made on demand
  for (uint32_t ntry = 0; ntry < hashsize; ++ntry) {
    const Bucket& b = buckets[bucketNumber];
    if (b.state == kFree) return -1;
    if ((static_cast<uint32_t>(b.hash_coll) & kHashMask) == hashcode && b.state == kUsed &&
        KeyEquals(bucketNumber, key))
      return static_cast<int32_t>(bucketNumber);
    if (b.hash_coll >= 0) return -1;  // no other key ever probed past this bucket
    if (incr == 0) incr = ProbeStep(hashcode);
    bucketNumber = NextBucket(bucketNumber, incr, hashsize);
  }
  return -1;
}

inline CObject CHashtable::get_Item(const CObject& key) {
  const int32_t at = FindEntry(key);
  return at >= 0 ? entries[static_cast<size_t>(at)].val : CObject();
}

inline bool CHashtable::TryGetValue(const CObject& key, CObject& value) {
  const int32_t at = FindEntry(key);
  if (at < 0) {
    value = CObject();
    return false;
  }
  value = entries[static_cast<size_t>(at)].val;
  return true;
}

}  // namespace zelqo
