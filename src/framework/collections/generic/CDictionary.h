// CDictionary<K,V>: the framework's typed hash dictionary (chained buckets over one entry
// array), with the typed face Dictionary<K,V> and, through CNonGenericictionaryBase, the
// untyped face IDictionary of CObject values (converted by CObjectCast<K> and <V>).
//
//   Ref<CDictionary<Ref<ITask>, int32_t>> counts = MakeRef<CDictionary<Ref<ITask>, int32_t>>();
//   counts->set_Item(task, 3);
//   int32_t n;
//   if (counts->TryGetValue(task, n)) ...
//
// Sizing: nothing is allocated until the first addition, which makes 3 buckets; when the
// entry array is full it grows to the prime at or above twice the count (HashHelpers), and
// every entry is linked again. Removed places go to a free list that later additions reuse.
// Keys hash through the given IEqualityComparerOf<K>, or the default equality of K
// (GenericComparers.h), which is called directly.
//
// Enumeration (the dictionary's, its key and value views') runs in entry order and fails
// with InvalidOperationException "InvalidOperation_EnumFailedVersion" after any addition,
// replacement, removal or non-empty Clear.
//
// Lifetime and threads: a counted object (MakeRef); the Keys and Values views live inside
// the dictionary and share its count. Not safe for concurrent use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/collections/CDictionaryEntry.h"
#include "framework/collections/HashHelpers.h"
#include "framework/collections/generic/CObjectCast.h"
#include "framework/collections/generic/GenericComparers.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "framework/collections/generic/NonGenericBases.h"
#include "framework/collections/generic/internal/ObjectCollection.h"
#include "framework/collections/generic/internal/TearOff.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo {

// Holds its own copies of key and value, so a pair already handed out stays as it was when the
// dictionary later replaces or removes the entry.
template <class K, class V>
class CKeyValuePair final : public TBaseInterfacedObject, public virtual KeyValuePair<K, V> {
 public:
  CKeyValuePair(K key, V value) : Key_(std::move(key)), Value_(std::move(value)) {}
  K Key() override { return Key_; }
  V Value() override { return Value_; }

 private:
  K Key_;
  V Value_;
};

// Every used entry hangs in exactly one chain: a bucket holds the place of the first entry, or -1,
// and next leads on until -1. Searches by key go through Hash and KeyEquals, which have to agree:
// keys that are equal must have equal hash codes, or an entry will not be found. The typed methods
// do the work; those ending in _Object convert CObject values and build on them.
template <class K, class V>
class CDictionary : public Implements<CNonGenericictionaryBase, ICollectionOf<Ref<KeyValuePair<K, V>>>>,
                    public virtual Dictionary<K, V> {
 public:
  using Pair = Ref<KeyValuePair<K, V>>;

  CDictionary() : CDictionary(0, nullptr) {}
  // capacity < 0 raises ArgumentOutOfRangeException "capacity"; a missing comparer means the
  // default equality of K.
  CDictionary(int32_t capacity, Ref<IEqualityComparerOf<K>> comparer)
      : KeyCastInterface_(CObjectCast<K>::Default()),
        ValueCastInterface_(CObjectCast<V>::Default()),
        Keys_(*this),
        Values_(*this) {
    if (capacity < 0) ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::capacity);
    // GetPrime rounds up, so a capacity of 100 makes 107 buckets and as many entry places.
    if (capacity > 0) Initialize(capacity);
    // Read before the move below, after which comparer may be empty. The flag sends Hash and
    // KeyEquals straight to DefaultEquality without a virtual call.
    DefaultComparer_ = !comparer;
    Comparer_ = comparer ? std::move(comparer) : EqualityComparerOf<K>::Default();
  }

  // IDictionaryOf<K,V>
  V get_Item(const K& key) override {
    const int32_t i = FindEntry(key);
    // The untyped get_Item_Object answers the null CObject in this case instead of raising.
    if (i < 0) ThrowHelper::ThrowKeyNotFoundException();
    return Entries_[static_cast<size_t>(i)].value;
  }
  void set_Item(const K& key, const V& value) override { Insert(key, value, false); }
  Ref<KeyCollection<K, V>> Keys() override { return Ref<KeyCollection<K, V>>::Retain(&Keys_); }
  Ref<ValueCollection<K, V>> Values() override { return Ref<ValueCollection<K, V>>::Retain(&Values_); }
  void Add(const K& key, const V& value) override { Insert(key, value, true); }
  bool ContainsKey(const K& key) override { return FindEntry(key) >= 0; }
  // Unlinks the key's entry and frees its place for the next addition.
  bool Remove(const K& key) override {
    // Without buckets the modulus below would divide by zero.
    if (Buckets_.empty()) return false;
    const int32_t hash = Hash(key);
    const size_t bucket = static_cast<size_t>(hash) % Buckets_.size();
    int32_t last = -1;
    // last trails one step behind i. It is still -1 when the match is the head of the chain, and
    // then the bucket itself has to be redirected.
    for (int32_t i = Buckets_[bucket]; i >= 0; last = i, i = Entries_[static_cast<size_t>(i)].next) {
      Entry<K, V>& e = Entries_[static_cast<size_t>(i)];
      if (e.hashCode == hash && KeyEquals(e.key, key)) {
        if (last < 0)
          Buckets_[bucket] = e.next;
        else
          Entries_[static_cast<size_t>(last)].next = e.next;
        // -1 marks the place as free, a value Hash cannot yield. From here on next links the free
        // list instead of the chain, and the default key and value let go of what the entry held.
        // Removing places 0 and then 2 leaves FreeList_ at 2 with next 0, so the next addition
        // takes place 2. Count_ stays as it is, because the place still lies within the scanned
        // range.
        e.hashCode = -1;
        e.next = FreeList_;
        e.key = K();
        e.value = V();
        FreeList_ = i;
        ++FreeCount_;
        ++Version_;
        return true;
      }
    }
    return false;
  }
  bool TryGetValue(const K& key, V& value) override {
    const int32_t i = FindEntry(key);
    if (i < 0) {
      // The output is set on this path too, so nothing old is left in it after false.
      value = V();
      return false;
    }
    value = Entries_[static_cast<size_t>(i)].value;
    return true;
  }

  // ICollectionOf<KeyValuePair<K,V>>
  Ref<IEnumeratorOf<Pair>> GetEnumerator() override { return MakeRef<PairEnumerator>(Ref<CDictionary>::Retain(this)); }
  int32_t Count() override { return Count_ - FreeCount_; }
  bool IsReadOnly() override { return false; }
  void Add(const Pair& item) override {
    CheckPair(item);
    Add(item->Key(), item->Value());
  }
  void Clear() override {
    // Count_ includes freed places, so a dictionary emptied by Remove alone still passes this test
    // and gets a new version.
    if (Count_ <= 0) return;
    std::fill(Buckets_.begin(), Buckets_.end(), -1);
    // The buckets keep their number while the entry array drops to size 0. The next Insert
    // therefore skips Initialize, finds Count_ equal to the entry size and calls Resize, which
    // sets both arrays to 3.
    Entries_.clear();
    Entries_.shrink_to_fit();
    FreeList_ = -1;
    Count_ = 0;
    FreeCount_ = 0;
    ++Version_;
  }
  // The key is present with an equal value.
  bool Contains(const Pair& item) override {
    CheckPair(item);
    const int32_t i = FindEntry(item->Key());
    // The key is matched by the dictionary's comparer, but the value by the default equality of V,
    // whichever comparer was given.
    return i >= 0 && DefaultEquality<V>::Equals(Entries_[static_cast<size_t>(i)].value, item->Value());
  }
  // A new pair for every entry, in entry order, from array[index] on.
  void CopyTo(std::vector<Pair>& array, int32_t index) override {
    CheckCopyTarget(array.size(), index);
    // index is this method's own copy and advances for used entries only, so freed places leave no
    // gaps in the array.
    ForEachEntry([&](const Entry<K, V>& e) { array[static_cast<size_t>(index++)] = MakePair(e); });
  }
  // Removes the key when it is present with an equal value.
  bool Remove(const Pair& item) override {
    CheckPair(item);
    const int32_t i = FindEntry(item->Key());
    if (i < 0 || !DefaultEquality<V>::Equals(Entries_[static_cast<size_t>(i)].value, item->Value())) return false;
    // This searches the chain again, because unlinking needs the preceding entry, which FindEntry
    // does not report.
    return Remove(item->Key());
  }

  // Dictionary<K,V>
  Entry<K, V> get_Entry(int32_t index) override {
    // index is a place in the entry array, not the position among the live pairs. Freed places
    // below Count_ are answered as well, with hashCode -1 and a default key and value, so a caller
    // that walks the places has to skip them.
    if (index < 0 || index >= Count_) ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index);
    return Entries_[static_cast<size_t>(index)];
  }
  int32_t GetVersion() override { return Version_; }
  CObject KeyToObject(const K& key) override { return KeyCastInterface_->Cast(key); }
  CObject ValueToObject(const V& value) override { return ValueCastInterface_->Cast(value); }
  bool ContainsValue(const V& value) override {
    for (int32_t i = 0; i < Count_; ++i) {
      const Entry<K, V>& e = Entries_[static_cast<size_t>(i)];
      // Values have no index, so every place up to Count_ is read. Without the hashCode test a
      // freed place would match a search for the default value, such as 0 for an integer V.
      if (e.hashCode >= 0 && DefaultEquality<V>::Equals(e.value, value)) return true;
    }
    return false;
  }

  // The number of buckets (0 before the first addition).
  int32_t BucketCount() const noexcept { return static_cast<int32_t>(Buckets_.size()); }

  // The untyped face (CNonGenericictionaryBase).
  int32_t get_Count() override { return Count(); }
  bool get_IsSynchronized() override { return false; }
  TObject* get_SyncRoot() override { throw NotImplementedException(); }
  bool get_IsReadOnly() override { return false; }
  // A DictionaryEntry value for every entry, from a[arrayIndex] on.
  void CopyTo_Object(ObjectArray& a, int32_t arrayIndex) override {
    CheckCopyTarget(a.size(), arrayIndex);
    ForEachEntry([&](const Entry<K, V>& e) {
      a[static_cast<size_t>(arrayIndex++)] =
          CObject(MakeRef<CDictionaryEntry>(KeyCastInterface_->Cast(e.key), ValueCastInterface_->Cast(e.value)));
    });
  }
  // The null value when the key is absent or not a K.
  CObject get_Item_Object(const CObject& key) override {
    K k;
    // A key that does not convert to K cannot be present, so it counts as absent and raises
    // nothing.
    if (!TryKey(key, k)) return CObject();
    const int32_t i = FindEntry(k);
    return i < 0 ? CObject() : ValueCastInterface_->Cast(Entries_[static_cast<size_t>(i)].value);
  }
  void set_Item_Object(const CObject& key, const CObject& value) override {
    // The key is converted in a statement of its own, so a bad key is reported before a bad value.
    K k = CheckedKey(key);
    set_Item(k, CheckedValue(value));
  }
  Ref<ICollection> get_Keys_Object() override {
    // Each call makes a new wrapper, but around the one key view that lives in the dictionary.
    return MakeRef<internal::ObjectCollection<K>>(Ref<ICollectionOf<K>>(Keys()), KeyCastInterface_);
  }
  Ref<ICollection> get_Values_Object() override {
    return MakeRef<internal::ObjectCollection<V>>(Ref<ICollectionOf<V>>(Values()), ValueCastInterface_);
  }
  // A null key raises ArgumentNullException "key"; a key or value of another type the
  // wrong-type ArgumentException.
  void Add_Object(const CObject& key, const CObject& value) override {
    K k = CheckedKey(key);
    Add(k, CheckedValue(value));
  }
  bool ContainsKey_Object(const CObject& key) override {
    K k;
    return TryKey(key, k) && ContainsKey(k);
  }
  void Remove_Object(const CObject& key) override {
    K k;
    // A null key or one of another type is passed over without an exception.
    if (TryKey(key, k)) Remove(k);
  }
  bool TryGetValue_Object(const CObject& key, CObject& value) override {
    K k;
    V v;
    if (TryKey(key, k) && TryGetValue(k, v)) {
      value = ValueCastInterface_->Cast(v);
      return true;
    }
    value = CObject();
    return false;
  }
  Ref<IEnumerator> GetObjectEnumerator() override {
    return MakeRef<ObjectEnumerator>(Ref<CDictionary>::Retain(this), ObjectEnumerator::KindPairs);
  }

 private:
  // The walk shared by every enumerator: entry places in ascending order, free ones skipped.
  struct Cursor {
    // Version is read through the member, since d has been moved from; this works because
    // Dictionary is declared first and so is initialised first.
    explicit Cursor(Ref<CDictionary> d) : Dictionary(std::move(d)), Version(Dictionary->Version_) {}
    void CheckVersion() const {
      if (Version != Dictionary->Version_)
        ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumFailedVersion);
    }
    // The entry moved to, or null at the end.
    const Entry<K, V>* Next() {
      // The check comes before any access to Entries_, which a change may have moved or emptied.
      // For the same reason the pointer answered holds only until the next change, and the callers
      // copy from it at once.
      CheckVersion();
      while (Index < Dictionary->Count_) {
        const Entry<K, V>& e = Dictionary->Entries_[static_cast<size_t>(Index++)];
        if (e.hashCode >= 0) return &e;
      }
      // Index equals Count_ while the last entry may be current, so the end needs a value of its
      // own: with three places, 3 still allows Current and 4 does not.
      Index = Dictionary->Count_ + 1;
      return nullptr;
    }
    void CheckCurrent() const {
      // Only the position is tested here, not the version, because the enumerators answer Current
      // from their own copies and not from the entry array.
      if (Index == 0 || Index == Dictionary->Count_ + 1)
        ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumOpCantHappen);
    }
    void Reset() {
      CheckVersion();
      Index = 0;
    }
    Ref<CDictionary> Dictionary;
    int32_t Version;
    // The next place to look at; 0 before the first step and after Reset.
    int32_t Index = 0;
  };

  class PairEnumerator final : public TBaseInterfacedObject, public virtual IEnumeratorOf<Pair> {
   public:
    explicit PairEnumerator(Ref<CDictionary> d) : Cursor_(std::move(d)) {}
    Pair Current() override {
      Cursor_.CheckCurrent();
      return Current_;
    }
    bool MoveNext() override {
      const Entry<K, V>* e = Cursor_.Next();
      // Made once for each step, so repeated calls of Current answer the same pair object.
      Current_ = e ? MakePair(*e) : nullptr;
      return e != nullptr;
    }
    void Reset() override {
      Cursor_.Reset();
      Current_ = nullptr;
    }

   private:
    Cursor Cursor_;
    Pair Current_;
  };

  // Walks the entries for the untyped face. Key and value are kept as K and V and become CObject
  // values only when asked for, through the dictionary's converters; Kind_ decides which kind of
  // object Current wraps.
  class ObjectEnumerator final : public DictionaryEnumeratorBase {
   public:
    enum Kind { KindEntries = 1, KindPairs = 2 };
    ObjectEnumerator(Ref<CDictionary> d, Kind kind) : Cursor_(std::move(d)), Kind_(kind) {}
    Ref<DictionaryEntry> get_Entry() override {
      Cursor_.CheckCurrent();
      return MakeRef<CDictionaryEntry>(get_Key(), get_Value());
    }
    CObject get_Current() override {
      Cursor_.CheckCurrent();
      // A key/value pair object for this kind, otherwise the DictionaryEntry of get_Entry; either
      // is built anew on each call.
      if (Kind_ == KindPairs) return CObject(Ref<IBaseInterface>(MakeRef<CKeyValuePair<K, V>>(Key_, Value_)));
      return CObject(get_Entry());
    }
    CObject get_Key() override {
      Cursor_.CheckCurrent();
      return Cursor_.Dictionary->KeyCastInterface_->Cast(Key_);
    }
    CObject get_Value() override {
      Cursor_.CheckCurrent();
      return Cursor_.Dictionary->ValueCastInterface_->Cast(Value_);
    }
    bool MoveNext() override {
      const ::zelqo::Entry<K, V>* e = Cursor_.Next();
      // Copies are taken because an addition could move the entry array while this entry is
      // current. At the end both fall back to default values.
      Key_ = e ? e->key : K();
      Value_ = e ? e->value : V();
      return e != nullptr;
    }
    void Reset() override {
      Cursor_.Reset();
      Key_ = K();
      Value_ = V();
    }

   private:
    Cursor Cursor_;
    Kind Kind_;
    K Key_{};
    V Value_{};
  };

  // The key and value views: faces of this dictionary (they share its count).
  template <class Item, class ViewInterface, bool IsKeys>
  class View final : public internal::TearOff<ViewInterface> {
   public:
    // The views are built while the dictionary is itself still under construction, so this may
    // bind the reference but must not call anything on d.
    explicit View(CDictionary& d) : internal::TearOff<ViewInterface>(d), Dictionary_(d) {}

    Ref<IEnumeratorOf<Item>> GetEnumerator() override {
      // The enumerator holds a counted reference to the dictionary, which therefore outlives the
      // walk even if the caller drops everything else.
      return MakeRef<ViewEnumerator>(Ref<CDictionary>::Retain(&Dictionary_));
    }
    int32_t Count() override { return Dictionary_.Count(); }
    bool IsReadOnly() override { return true; }
    void Add(const Item&) override { ReadOnly(); }
    void Clear() override { ReadOnly(); }
    bool Remove(const Item&) override { ReadOnly(); }
    bool Contains(const Item& item) override {
      // A key is found through its bucket, while a value needs a scan over all places.
      if constexpr (IsKeys)
        return Dictionary_.ContainsKey(item);
      else
        return Dictionary_.ContainsValue(item);
    }
    void CopyTo(std::vector<Item>& array, int32_t index) override {
      Dictionary_.CheckCopyTarget(array.size(), index);
      Dictionary_.ForEachEntry([&](const Entry<K, V>& e) { array[static_cast<size_t>(index++)] = Of(e); });
    }

   private:
    static const Item& Of(const Entry<K, V>& e) {
      if constexpr (IsKeys)
        return e.key;
      else
        return e.value;
    }
    // Being marked noreturn lets Remove, which has a bool result, end in this call without a
    // return statement.
    [[noreturn]] static void ReadOnly() {
      ThrowHelper::ThrowNotSupportedException(ExceptionResource::NotSupported_KeyCollectionSet);
    }

    class ViewEnumerator final : public TBaseInterfacedObject, public virtual IEnumeratorOf<Item> {
     public:
      explicit ViewEnumerator(Ref<CDictionary> d) : Cursor_(std::move(d)) {}
      Item Current() override {
        Cursor_.CheckCurrent();
        return Current_;
      }
      bool MoveNext() override {
        const Entry<K, V>* e = Cursor_.Next();
        Current_ = e ? Of(*e) : Item();
        return e != nullptr;
      }
      void Reset() override {
        Cursor_.Reset();
        Current_ = Item();
      }

     private:
      Cursor Cursor_;
      Item Current_{};
    };

    // Not counted: the view is a member of the dictionary, and a counted reference from within
    // would keep it alive for ever.
    CDictionary& Dictionary_;
  };

  static Pair MakePair(const Entry<K, V>& e) { return MakeRef<CKeyValuePair<K, V>>(e.key, e.value); }
  static void CheckPair(const Pair& item) {
    if (!item) ThrowHelper::ThrowArgumentNullException(ExceptionArgument::obj);
  }

  // Clears the sign bit, so that -1 stays reserved for freed places and the conversion to size_t
  // before a modulus keeps the value. A hash code of -5, for example, becomes 2147483643.
  int32_t Hash(const K& key) {
    const int32_t h = DefaultComparer_ ? DefaultEquality<K>::GetHashCode(key) : Comparer_->GetHashCode(key);
    return h & 0x7FFFFFFF;
  }
  bool KeyEquals(const K& a, const K& b) {
    return DefaultComparer_ ? DefaultEquality<K>::Equals(a, b) : Comparer_->Equals(a, b);
  }

  // Gives both arrays the same prime length; a capacity of 0 makes 3. No chain leads to a new
  // entry place until Insert has filled it.
  void Initialize(int32_t capacity) {
    const int32_t size = HashHelpers::GetPrime(capacity);
    Buckets_.assign(static_cast<size_t>(size), -1);
    Entries_.resize(static_cast<size_t>(size));
    FreeList_ = -1;
  }

  // Answers a place in Entries_, or -1. The stored hash is compared first, which spares KeyEquals
  // for most other keys in the same chain: with 3 buckets, hashes 1 and 4 both land in bucket 1
  // but differ here.
  int32_t FindEntry(const K& key) {
    if (Buckets_.empty()) return -1;
    const int32_t hash = Hash(key);
    for (int32_t i = Buckets_[static_cast<size_t>(hash) % Buckets_.size()]; i >= 0;) {
      const Entry<K, V>& e = Entries_[static_cast<size_t>(i)];
      if (e.hashCode == hash && KeyEquals(e.key, key)) return i;
      i = e.next;
    }
    return -1;
  }

  // The common path of Add and set_Item; add matters only when the key is already present.
  void Insert(const K& key, const V& value, bool add) {
    if (Buckets_.empty()) Initialize(0);
    const int32_t hash = Hash(key);
    size_t bucket = static_cast<size_t>(hash) % Buckets_.size();
    for (int32_t i = Buckets_[bucket]; i >= 0;) {
      Entry<K, V>& e = Entries_[static_cast<size_t>(i)];
      if (e.hashCode == hash && KeyEquals(e.key, key)) {
        // Raised before the entry or the version is touched, so running enumerators can go on.
        if (add) ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_AddingDuplicate);
        // The stored key stays in place, even if the given one is equal without being identical.
        // Running enumerators fail all the same, as the version changes.
        e.value = value;
        ++Version_;
        return;
      }
      i = e.next;
    }
    int32_t index;
    // Freed places are used up first, so the array grows only when it has no holes; Resize depends
    // on this.
    if (FreeCount_ > 0) {
      index = FreeList_;
      FreeList_ = Entries_[static_cast<size_t>(index)].next;
      --FreeCount_;
    } else {
      if (Count_ == static_cast<int32_t>(Entries_.size())) {
        Resize();
        // The number of buckets has changed: a hash of 10 belongs to bucket 1 of 3, but to bucket
        // 3 of 7. With the old value the entry would hang in the wrong chain and not be found.
        bucket = static_cast<size_t>(hash) % Buckets_.size();
      }
      index = Count_++;
    }
    Entry<K, V>& e = Entries_[static_cast<size_t>(index)];
    e.hashCode = hash;
    // The new entry becomes the head of its chain. It has to take over the old head before the
    // bucket is overwritten below, or the rest of the chain would be lost.
    e.next = Buckets_[bucket];
    e.key = key;
    e.value = value;
    Buckets_[bucket] = index;
    ++Version_;
  }

  void Resize() {
    // Doubled in 64 bits and capped, since an int32_t would overflow from 2^30 entries on. From
    // the first addition the sizes run 3, 7, 17, 37, being the primes at or above 6, 14 and 34.
    const int32_t newSize = HashHelpers::GetPrime(static_cast<int32_t>(std::min<int64_t>(int64_t{Count_} * 2, INT32_MAX)));
    Buckets_.assign(static_cast<size_t>(newSize), -1);
    Entries_.resize(static_cast<size_t>(newSize));
    for (int32_t i = 0; i < Count_; ++i) {
      Entry<K, V>& e = Entries_[static_cast<size_t>(i)];
      // No place is free when this runs, so every hashCode is a real, non-negative hash. Using the
      // stored value means that no key is hashed again; only its bucket changes.
      const size_t bucket = static_cast<size_t>(e.hashCode) % Buckets_.size();
      e.next = Buckets_[bucket];
      Buckets_[bucket] = i;
    }
  }

  void CheckCopyTarget(size_t length, int32_t index) {
    // An index equal to length passes, so an empty dictionary can be copied to the very end. The
    // test also keeps the subtraction below from wrapping around.
    if (index < 0 || static_cast<size_t>(index) > length)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    // With length 5 and index 3 two places remain, so three entries raise.
    if (length - static_cast<size_t>(index) < static_cast<size_t>(Count()))
      ThrowHelper::ThrowArgumentException(ExceptionResource::Arg_ArrayPlusOffTooSmall);
  }
  // f receives a reference into the entry array, so it must not add to the dictionary or clear it;
  // no version check guards this loop.
  template <class F>
  void ForEachEntry(F f) {
    for (int32_t i = 0; i < Count_; ++i)
      if (Entries_[static_cast<size_t>(i)].hashCode >= 0) f(Entries_[static_cast<size_t>(i)]);
  }

  // The key as a K, or false for a null key or one of another type.
  bool TryKey(const CObject& key, K& k) {
    if (key.IsNull()) return false;
    try {
      // A failed conversion arrives as an exception and is turned into false, which leaves it to
      // the caller whether a key of the wrong type is an error.
      k = KeyCastInterface_->ReverseCast(key);
      return true;
    } catch (const Exception&) {
      return false;
    }
  }
  K CheckedKey(const CObject& key) {
    // Tested first because TryKey also answers false for null, which would then be reported as a
    // wrong type.
    if (key.IsNull()) ThrowHelper::ThrowArgumentNullException(ExceptionArgument::key);
    K k;
    if (!TryKey(key, k)) ThrowHelper::ThrowWrongKeyTypeArgumentException(key, Type(System_Unknown));
    return k;
  }
  V CheckedValue(const CObject& value) {
    try {
      // There is no null test as in CheckedKey; whether null can become a V is left to the
      // converter.
      return ValueCastInterface_->ReverseCast(value);
    } catch (const Exception&) {
      ThrowHelper::ThrowWrongValueTypeArgumentException(value, Type(System_Unknown));
    }
  }

  // As long as Entries_, except after Clear, when the entry array is empty and each bucket holds
  // -1.
  std::vector<int32_t> Buckets_;
  std::vector<Entry<K, V>> Entries_;
  Ref<IEqualityComparerOf<K>> Comparer_;
  bool DefaultComparer_ = true;
  // Places taken from the front of Entries_, freed ones included; the live pairs number Count_ -
  // FreeCount_.
  int32_t Count_ = 0;
  int32_t FreeCount_ = 0;
  // The place freed last, from which next leads to those freed earlier; -1 when there is none.
  int32_t FreeList_ = -1;
  // Each Cursor compares this with the value it saw at its creation, so every change to the
  // contents has to raise it.
  int32_t Version_ = 0;
  Ref<IObjectCast<K>> KeyCastInterface_;
  Ref<IObjectCast<V>> ValueCastInterface_;
  View<K, KeyCollection<K, V>, true> Keys_;
  View<V, ValueCollection<K, V>, false> Values_;
};

}  // namespace zelqo
