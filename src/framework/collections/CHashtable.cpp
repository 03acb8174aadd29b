/*
 * Inserts into, removes from, rebuilds and enumerates an open-addressed table held in two parallel
 * vectors: buckets has the hash bits and state, entries the key and value at the same index. An
 * operation on a key masks its hash to 31 bits and walks from StartBucket in steps of ProbeStep
 * until it finds the key or a bucket that proves it absent. Insert grows or rebuilds before
 * probing, because a new size changes where probes start and step. Enumerators and views read the
 * vectors under a counted reference; the version tells an enumerator that it is stale.
 */
#include "framework/collections/CHashtable.h"

#include <cstdint>
#include <utility>

#include "framework/collections/CDictionaryEntry.h"
#include "framework/collections/HashHelpers.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo {

namespace {

// The sign bit alone, so hash_coll >= 0 means that the collision bit is clear, and OR-ing it in
// leaves the 31 hash bits as they were.
constexpr int32_t kCollision = INT32_MIN;  // bit 31 of hash_coll

}  // namespace

namespace internal {

// What an enumerator hands out as Current.
enum class HashtableKind { Keys = 1, Values = 2, Entries = 3 };

// Holds copies of the current pair, so Key, Value and Entry still answer after the table changes;
// MoveNext and Reset are the calls that compare versions.
class HashtableEnumerator final : public Implements<TBaseInterfacedObject, IDictionaryEnumerator, ICloneable> {
 public:
  // Table_ is declared first and so is set first: the later initialisers read it, not the
  // moved-from table. Bucket_ starts one past the last index.
  HashtableEnumerator(Ref<CHashtable> table, HashtableKind kind)
      : Table_(std::move(table)), Kind_(kind), Bucket_(Table_->BucketCount()), Version_(Table_->version) {}

  bool MoveNext() override {
    CheckVersion();
    while (Bucket_ > 0) {
      --Bucket_;
      const auto i = static_cast<size_t>(Bucket_);
      if (Table_->buckets[i].state == CHashtable::kUsed) {
        CurrentKey_ = Table_->entries[i].key;
        CurrentValue_ = Table_->entries[i].val;
        Current_ = true;
        return true;
      }
    }
    Current_ = false;
    return false;
  }
  CObject Current() override {
    if (!Current_) ThrowCantHappen();
    switch (Kind_) {
      case HashtableKind::Keys:
        return CurrentKey_;
      case HashtableKind::Values:
        return CurrentValue_;
      case HashtableKind::Entries:
        break;
    }
    return CObject(Entry());
  }
  void Reset() override {
    CheckVersion();
    Current_ = false;
    Bucket_ = Table_->BucketCount();
    CurrentKey_ = CObject();
    CurrentValue_ = CObject();
  }
  Ref<DictionaryEntry> Entry() override {
    if (!Current_) ThrowCantHappen();
    return MakeRef<CDictionaryEntry>(CurrentKey_, CurrentValue_);
  }
  CObject Key() override {
    if (!Current_) ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumNotStarted);
    return CurrentKey_;
  }
  CObject Value() override {
    if (!Current_) ThrowCantHappen();
    return CurrentValue_;
  }
  // A fresh enumerator over the same table, before its first entry. It is handed out by
  // its interface, so the value keeps it alive.
  CObject Clone() override {
    // The constructor reads the table's version anew, so even a stale enumerator yields a working
    // clone.
    return CObject(Ref<IBaseInterface>(MakeRef<HashtableEnumerator>(Table_, Kind_)));
  }

 private:
  void CheckVersion() const {
    if (Table_->version != Version_)
      ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumFailedVersion);
  }
  [[noreturn]] static void ThrowCantHappen() {
    ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumOpCantHappen);
  }

  Ref<CHashtable> Table_;
  HashtableKind Kind_;
  int32_t Bucket_;
  int32_t Version_;
  bool Current_ = false;
  CObject CurrentKey_;
  CObject CurrentValue_;
};

// The Keys or Values view: a live window onto the table.
class HashtableView final : public Implements<TBaseInterfacedObject, ICollection, IEnumerable> {
 public:
  HashtableView(Ref<CHashtable> table, HashtableKind kind) : Table_(std::move(table)), Kind_(kind) {}
  // The body runs before Table_ is released, so the table is still there to have its pointer
  // cleared, even when this view holds its last reference.
  ~HashtableView() override { (Kind_ == HashtableKind::Keys ? Table_->KeyView_ : Table_->ValueView_) = nullptr; }

  int32_t Count() override { return Table_->count; }
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override { return nullptr; }
  Ref<IEnumerator> GetEnumerator() override { return MakeRef<HashtableEnumerator>(Table_, Kind_); }

  // The keys (or values) walking the buckets from the last to the first, stored at
  // a[arrayIndex], a[arrayIndex + 1], ...; a is not resized.
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override {
    if (a.empty()) ThrowHelper::ThrowArgumentNullException(ExceptionArgument::array);
    if (arrayIndex < 0)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::arrayIndex,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (static_cast<int64_t>(a.size()) - arrayIndex < Table_->count)
      ThrowHelper::ThrowArgumentException(ExceptionResource::Arg_ArrayPlusOffTooSmall);
    for (size_t i = Table_->buckets.size(); i-- > 0;) {
      if (Table_->buckets[i].state != CHashtable::kUsed) continue;
      const CHashtable::Entry& e = Table_->entries[i];
      a[static_cast<size_t>(arrayIndex++)] = Kind_ == HashtableKind::Keys ? e.key : e.val;
    }
  }

 private:
  Ref<CHashtable> Table_;
  HashtableKind Kind_;
};

}  // namespace internal

CHashtable::CHashtable() : CHashtable(0, 1.0f) {}

CHashtable::CHashtable(const Ref<IEqualityComparer>& comparer) : CHashtable(0, 1.0f) { keycomparer_ = comparer; }

CHashtable::CHashtable(int32_t capacity, float loadFactor) {
  if (capacity < 0)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::capacity,
                                                  ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
  // The negated form also rejects NaN, which fails both comparisons.
  if (!(loadFactor >= 0.1f && loadFactor <= 1.0f))
    throw ArgumentOutOfRangeException(CString(u"loadFactor"), CString(u"ArgumentOutOfRange_HashtableLoadFactor"));
  this->loadFactor = 0.72f * loadFactor;
  // Buckets needed so that capacity entries stay within the load size: 5 / 0.72 = 6.9 gives the
  // minimum of 11, 100 / 0.72 = 138.9 goes to GetPrime as 138. The range check precedes the cast,
  // which is undefined for a double beyond int32_t.
  const double rawsize = capacity / static_cast<double>(this->loadFactor);
  if (rawsize > 2147483647.0) throw ArgumentException(CString(u"Arg_HTCapacityOverflow"));
  const int32_t hashsize = rawsize > 11 ? HashHelpers::GetPrime(static_cast<int32_t>(rawsize)) : 11;
  buckets.resize(static_cast<size_t>(hashsize));
  entries.resize(static_cast<size_t>(hashsize));
  SetDivisors(static_cast<uint32_t>(hashsize));
  loadsize = static_cast<int32_t>(this->loadFactor * static_cast<double>(hashsize));
}

void CHashtable::ThrowNullKey() { throw ArgumentNullException(CString(u"key"), CString(u"ArgumentNull_Key")); }

void CHashtable::SetDivisors(uint32_t hashsize) {
  ModSize_ = FastMod(hashsize);
  ModStep_ = FastMod(hashsize - 1);
}

// The caller has checked that the bucket is not in use. Its hash bits are then 0, which the OR
// below needs: a marker 0x80000000 taking hash 11 becomes 0x8000000B.
void CHashtable::Write(uint32_t bucket, const CObject& key, const CObject& nvalue, uint32_t hashcode) {
  Entry& e = entries[bucket];
  e.val = nvalue;
  e.key = key;
  Bucket& b = buckets[bucket];
  b.state = kUsed;
  b.hash_coll |= static_cast<int32_t>(hashcode);  // a collision bit already set stays
  ++count;
  ++version;
}

void CHashtable::Insert(const CObject& key, const CObject& nvalue, bool add) {
  if (key.IsNull()) ThrowNullKey();
  // Runs before the key is looked up, so set_Item on a present key can also grow or rebuild the
  // table; hashsize and the probe are taken afterwards because both depend on the size.
  if (count >= loadsize)
    Expand();
  else if (occupancy > loadsize && count > 100)
    Rehash(BucketCount());

  const auto hashsize = static_cast<uint32_t>(buckets.size());
  const uint32_t hashcode = InitHash(key);
  const uint32_t incr = ProbeStep(hashcode);
  constexpr uint32_t kNone = UINT32_MAX;
  uint32_t reusable = kNone;
  uint32_t bucketNumber = StartBucket(hashcode);
  for (uint32_t ntry = 0; ntry < hashsize; ++ntry) {
    Bucket& b = buckets[bucketNumber];
    // The first marker on the path is remembered, not taken at once: the key may still sit further
    // along, and writing here would store it twice.
    if (reusable == kNone && b.state == kRemoved && b.hash_coll < 0) reusable = bucketNumber;
    if (b.state == kFree || (b.state == kRemoved && b.hash_coll >= 0)) {
      Write(reusable != kNone ? reusable : bucketNumber, key, nvalue, hashcode);
      return;
    }
    if ((static_cast<uint32_t>(b.hash_coll) & kHashMask) == hashcode && b.state == kUsed &&
        KeyEquals(bucketNumber, key)) {
      if (add) throw ArgumentException(CString(u"Argument_AddingDuplicate__"));
      entries[bucketNumber].val = nvalue;  // the first key object stays
      ++version;
      return;
    }
    // Once a marker is chosen the new key will not pass the buckets after it, so their bits stay
    // as they are. occupancy counts a bucket just once, when its bit first goes on.
    if (reusable == kNone && b.hash_coll >= 0) {
      b.hash_coll |= kCollision;
      ++occupancy;
    }
    bucketNumber = NextBucket(bucketNumber, incr, hashsize);
  }
  if (reusable != kNone) {
    Write(reusable, key, nvalue, hashcode);
    return;
  }
  throw InvalidOperationException(CString(u"InvalidOperation_HashInsertFailed"));
}

void CHashtable::Expand() {
  const int64_t doubled = 2 * static_cast<int64_t>(buckets.size());
  if (doubled > INT32_MAX) throw ArgumentException(CString(u"Arg_HTCapacityOverflow"));
  Rehash(HashHelpers::GetPrime(static_cast<int32_t>(doubled)));
}

// Moves an entry into vectors that hold no markers and no equal key, so the first free bucket will
// do and keys are not compared. SetDivisors must already have the new size. The endless loop ends
// because the load size is below the bucket count.
void CHashtable::PutEntry(std::vector<Bucket>& newBuckets, std::vector<Entry>& newEntries, Entry&& entry,
                          uint32_t hashcode) {
  const auto newsize = static_cast<uint32_t>(newBuckets.size());
  const uint32_t incr = ProbeStep(hashcode);
  uint32_t bucketNumber = StartBucket(hashcode);
  for (;;) {
    Bucket& b = newBuckets[bucketNumber];
    if (b.state == kFree) {
      newEntries[bucketNumber] = std::move(entry);
      b.state = kUsed;
      b.hash_coll |= static_cast<int32_t>(hashcode);
      return;
    }
    if (b.hash_coll >= 0) {
      b.hash_coll |= kCollision;
      ++occupancy;
    }
    bucketNumber = NextBucket(bucketNumber, incr, newsize);
  }
}

void CHashtable::Rehash(int32_t newsize) {
  // Both allocations come before a member changes, so a failure here leaves the table as it was.
  std::vector<Bucket> newBuckets(static_cast<size_t>(newsize));
  std::vector<Entry> newEntries(static_cast<size_t>(newsize));
  // Nothing below allocates or throws: the table is never left half moved.
  occupancy = 0;
  SetDivisors(static_cast<uint32_t>(newsize));
  // The stored hash bits are reused, so neither comparer nor key is asked for a hash again; old
  // collision bits and markers are left behind.
  for (size_t i = 0; i < buckets.size(); ++i)
    if (buckets[i].state == kUsed)
      PutEntry(newBuckets, newEntries, std::move(entries[i]), static_cast<uint32_t>(buckets[i].hash_coll) & kHashMask);
  buckets.swap(newBuckets);
  entries.swap(newEntries);
  loadsize = static_cast<int32_t>(loadFactor * static_cast<double>(newsize));
  ++version;
}

void CHashtable::Remove(const CObject& key) {
  if (key.IsNull()) ThrowNullKey();
  const auto hashsize = static_cast<uint32_t>(buckets.size());
  const uint32_t hashcode = InitHash(key);
  const uint32_t incr = ProbeStep(hashcode);
  uint32_t bucketNumber = StartBucket(hashcode);
  for (uint32_t ntry = 0; ntry < hashsize; ++ntry) {
    Bucket& b = buckets[bucketNumber];
    if ((static_cast<uint32_t>(b.hash_coll) & kHashMask) == hashcode && b.state == kUsed &&
        KeyEquals(bucketNumber, key)) {
      // Only the collision bit survives. If set, later keys may lie beyond and the bucket becomes
      // a marker; if not, it is free. occupancy keeps counting the marker's bit.
      b.hash_coll &= kCollision;
      b.state = b.hash_coll != 0 ? kRemoved : kFree;
      entries[bucketNumber] = Entry();
      --count;
      ++version;
      return;
    }
    if (b.hash_coll >= 0) return;
    bucketNumber = NextBucket(bucketNumber, incr, hashsize);
  }
}

void CHashtable::Clear() {
  // A table emptied by Remove keeps its markers and collision bits here.
  if (count == 0) return;
  for (Bucket& b : buckets) b = Bucket();
  for (Entry& e : entries) e = Entry();
  count = 0;
  occupancy = 0;
  ++version;
}

Ref<ICollection> CHashtable::Keys() {
  // Retain takes a counted reference on a view that is still alive; its destructor would have set
  // the pointer to null.
  if (KeyView_) return Ref<ICollection>::Retain(KeyView_);
  auto view = MakeRef<internal::HashtableView>(Ref<CHashtable>::Retain(this), internal::HashtableKind::Keys);
  KeyView_ = view.get();
  return view;
}

Ref<ICollection> CHashtable::Values() {
  if (ValueView_) return Ref<ICollection>::Retain(ValueView_);
  auto view = MakeRef<internal::HashtableView>(Ref<CHashtable>::Retain(this), internal::HashtableKind::Values);
  ValueView_ = view.get();
  return view;
}

void CHashtable::CopyTo(ObjectArray&, int32_t) {}

TObject* CHashtable::SyncRoot() { throw NotImplementedException(); }

Ref<IEnumerator> CHashtable::InternalGetEnumerator() {
  return MakeRef<internal::HashtableEnumerator>(Ref<CHashtable>::Retain(this), internal::HashtableKind::Entries);
}

}  // namespace zelqo
