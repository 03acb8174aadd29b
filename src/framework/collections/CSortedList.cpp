/*
 * Stores sorted entries in two parallel arrays and hands out enumerators and live views over them.
 * Lookups and writes by key go through Search, whose negative result carries the place where
 * Insert puts a new entry. Methods that take a position check it against Size_, not against the
 * capacity. Changes to entries are made in both arrays at the same index and advance Version_,
 * which enumerators compare with the value they saved. Views store no entries and send their reads
 * back to the list.
 */
#include "framework/collections/CSortedList.h"

#include <algorithm>
#include <utility>

#include "framework/collections/CDictionaryEntry.h"
#include "framework/collections/ICloneable.h"
#include "framework/collections/Comparer.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo {

namespace internal {

// What an enumerator or view hands out.
enum class SortedListKind { Keys = 1, Values = 2, Entries = 3 };

// Walks the positions from StartIndex_ up to EndIndex_, copying each key and value out of the
// list. The end is fixed at creation, which holds only because CheckVersion refuses to go on once
// an entry has been added or removed.
class SortedListEnumerator final : public Implements<TBaseInterfacedObject, IDictionaryEnumerator, ICloneable> {
 public:
  SortedListEnumerator(Ref<CSortedList> list, int32_t index, int32_t count, SortedListKind kind)
      : List_(std::move(list)),
        Kind_(kind),
        StartIndex_(index),
        EndIndex_(index + count),
        Index_(index),
        Version_(List_->Version_) {}

  bool MoveNext() override {
    CheckVersion();
    if (Index_ < EndIndex_) {
      Key_ = List_->Keys_->Items()[static_cast<size_t>(Index_)];
      Value_ = List_->Values_->Items()[static_cast<size_t>(Index_)];
      ++Index_;
      Current_ = true;
      return true;
    }
    // Index_ stays at EndIndex_, so further calls also return false until Reset. Dropping the
    // copies lets go of the last entry.
    Key_ = CObject();
    Value_ = CObject();
    Current_ = false;
    return false;
  }
  // For Keys and Values this returns the copy made by MoveNext without a version check; for
  // Entries it goes through Entry(), which checks the version first.
  CObject Current() override {
    switch (Kind_) {
      case SortedListKind::Keys:
        if (!Current_) ThrowCantHappen();
        return Key_;
      case SortedListKind::Values:
        if (!Current_) ThrowCantHappen();
        return Value_;
      case SortedListKind::Entries:
        break;
    }
    return CObject(Entry());
  }
  void Reset() override {
    CheckVersion();
    Index_ = StartIndex_;
    Current_ = false;
    Key_ = CObject();
    Value_ = CObject();
  }
  Ref<DictionaryEntry> Entry() override {
    CheckCurrent();
    return MakeRef<CDictionaryEntry>(Key_, Value_);
  }
  CObject Key() override {
    CheckCurrent();
    return Key_;
  }
  CObject Value() override {
    CheckCurrent();
    return Value_;
  }
  CObject Clone() override { internal::AssertionFailed(__FILE__, __LINE__, "Not implemented"); }

 private:
  void CheckVersion() const {
    if (List_->Version_ != Version_)
      ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumFailedVersion);
  }
  void CheckCurrent() const {
    CheckVersion();
    if (!Current_) ThrowCantHappen();
  }
  [[noreturn]] static void ThrowCantHappen() {
    ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumOpCantHappen);
  }

  // Must stay declared before Version_: the constructor has moved its parameter away by then and
  // reads the version through List_.
  Ref<CSortedList> List_;
  SortedListKind Kind_;
  int32_t StartIndex_;
  int32_t EndIndex_;
  int32_t Index_;
  int32_t Version_;
  bool Current_ = false;
  CObject Key_;
  CObject Value_;
};

// The read-only key or value view: a live window onto the list.
class SortedListView final : public Implements<TBaseInterfacedObject, IList, ICollection, IEnumerable> {
 public:
  SortedListView(Ref<CSortedList> list, SortedListKind kind) : List_(std::move(list)), Kind_(kind) {}
  // The body runs before List_ is released, so the list still exists while its pointer is cleared,
  // even when this view is its last holder.
  ~SortedListView() override { (IsKeys() ? List_->KeyList_ : List_->ValueList_) = nullptr; }

  int32_t Count() override { return List_->Size_; }
  bool IsReadOnly() override { return false; }
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override { throw NotImplementedException(); }
  CObject get_Item(int32_t index) override { return IsKeys() ? List_->GetKey(index) : List_->GetByIndex(index); }
  bool Contains(const CObject& value) override {
    return IsKeys() ? List_->Contains(value) : List_->ContainsValue(value);
  }
  int32_t IndexOf(const CObject& value) override {
    return IsKeys() ? List_->IndexOfKey(value) : List_->IndexOfValue(value);
  }
  Ref<IEnumerator> GetEnumerator() override {
    return MakeRef<SortedListEnumerator>(List_, 0, List_->Size_, Kind_);
  }
  void set_Item(int32_t, const CObject&) override {
    ThrowHelper::ThrowNotSupportedException(ExceptionResource::NotSupported_KeyCollectionSet);
  }
  int32_t Add(const CObject&) override { ThrowNestedWrite(); }
  void Clear() override { ThrowNestedWrite(); }
  void Insert(int32_t, const CObject&) override { ThrowNestedWrite(); }
  void Remove(const CObject&) override { ThrowNestedWrite(); }
  void RemoveAt(int32_t) override { ThrowNestedWrite(); }
  void CopyTo(ObjectArray&, int32_t) override { throw NotImplementedException(); }

 private:
  bool IsKeys() const noexcept { return Kind_ == SortedListKind::Keys; }
  // Being noreturn lets Add, which returns int32_t, end in this call without a return statement.
  [[noreturn]] static void ThrowNestedWrite() {
    ThrowHelper::ThrowNotSupportedException(ExceptionResource::NotSupported_SortedListNestedWrite);
  }

  Ref<CSortedList> List_;
  SortedListKind Kind_;
};

}  // namespace internal

namespace {
[[noreturn]] void ThrowNullKey() { throw ArgumentNullException(CString(u"key"), CString(u"ArgumentNull_Key")); }
}  // namespace

CSortedList::CSortedList() : CSortedList(Comparer::Default()) {}

CSortedList::CSortedList(const Ref<IComparer>& comparer)
    : Keys_(CArray::Create(0)), Values_(CArray::Create(0)), Comparer_(comparer) {}

CSortedList::CSortedList(int32_t initialCapacity) : CSortedList() {
  if (initialCapacity < 0)
    throw ArgumentOutOfRangeException(CString(u"initialCapacity"), CString(u"ArgumentOutOfRange_NeedNonNegNum"));
  // The length of the arrays is the capacity. Size_ stays 0, so these places do not count as
  // entries.
  Keys_->SetLength(initialCapacity);
  Values_->SetLength(initialCapacity);
}

// Covers the first Size_ places only, since the spare ones behind them hold no keys. A miss gives
// the complement of the insertion point: with keys 1 and 3, key 2 gives ~1 = -2, and ~(-2) is 1
// again.
int32_t CSortedList::Search(const CObject& key) {
  if (key.IsNull()) ThrowNullKey();
  return CArray::BinarySearch(Keys_.get(), 0, Size_, key, Comparer_);
}

void CSortedList::Add(const CObject& key, const CObject& value) {
  const int32_t i = Search(key);
  if (i >= 0) throw ArgumentException(CString(u"Argument_AddingDuplicate__"));
  Insert(~i, key, value);
}

void CSortedList::set_Item(const CObject& key, const CObject& value) {
  const int32_t i = Search(key);
  if (i >= 0) {
    Values_->Items()[static_cast<size_t>(i)] = value;
    // An enumerator may already hold a copy of the old value, so a replacement counts as a change
    // too.
    ++Version_;
    return;
  }
  Insert(~i, key, value);
}

// The result is also null when the stored value is null; TryGetValue tells the two cases apart.
CObject CSortedList::get_Item(const CObject& key) {
  const int32_t i = IndexOfKey(key);
  return i >= 0 ? Values_->Items()[static_cast<size_t>(i)] : CObject();
}

bool CSortedList::TryGetValue(const CObject& key, CObject& value) {
  const int32_t i = IndexOfKey(key);
  value = i >= 0 ? Values_->Items()[static_cast<size_t>(i)] : CObject();
  return i >= 0;
}

// Flattens every miss to -1, so the insertion point is lost here; Add and set_Item call Search
// themselves because they need it.
int32_t CSortedList::IndexOfKey(const CObject& key) {
  const int32_t i = Search(key);
  return i >= 0 ? i : -1;
}

// The range ends at Size_, so a spare place is not mistaken for an entry with a null value.
int32_t CSortedList::IndexOfValue(const CObject& value) { return CArray::IndexOf(Values_.get(), value, 0, Size_); }

void CSortedList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= Size_)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
}

CObject CSortedList::GetKey(int32_t index) {
  CheckIndex(index);
  return Keys_->Items()[static_cast<size_t>(index)];
}

CObject CSortedList::GetByIndex(int32_t index) {
  CheckIndex(index);
  return Values_->Items()[static_cast<size_t>(index)];
}

void CSortedList::SetByIndex(int32_t index, const CObject& value) {
  CheckIndex(index);
  Values_->Items()[static_cast<size_t>(index)] = value;
  ++Version_;
}

void CSortedList::Remove(const CObject& key) {
  const int32_t i = IndexOfKey(key);
  if (i >= 0) RemoveAt(i);
}

void CSortedList::RemoveAt(int32_t index) {
  CheckIndex(index);
  // Both arrays get the same treatment, or keys and values would no longer match by index.
  for (ObjectArray* items : {&Keys_->Items(), &Values_->Items()}) {
    (*items)[static_cast<size_t>(index)] = CObject();
    // With keys 0, 1, 2, 3 and index 1, keys 2 and 3 move to places 1 and 2, and place 3 is freed.
    // For the last entry the range is empty and nothing moves.
    std::move(items->begin() + index + 1, items->begin() + Size_, items->begin() + index);
    // A moved-from value is not a valid null: reset the freed place explicitly.
    (*items)[static_cast<size_t>(Size_ - 1)] = CObject();
  }
  --Size_;
  ++Version_;
}

void CSortedList::Clear() {
  ++Version_;
  // Only the used places need resetting, because RemoveAt already nulls each place it frees.
  for (ObjectArray* items : {&Keys_->Items(), &Values_->Items()})
    std::fill(items->begin(), items->begin() + Size_, CObject());
  Size_ = 0;
}

// Version_ stays as it is, since no entry changes. Enumerators go through Items() at each step, so
// they survive the resizing.
void CSortedList::SetCapacity(int32_t value) {
  if (value == Capacity()) return;
  if (value < Size_)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::value,
                                                  ExceptionResource::ArgumentOutOfRange_SmallCapacity);
  Keys_->SetLength(value);
  Values_->SetLength(value);
}

// Doubles in 64 bits, because twice a capacity of 2^30 no longer fits an int32_t; the result is
// then capped at INT32_MAX. Inserting a fifth entry at capacity 4 gives 8.
void CSortedList::EnsureCapacity(int32_t min) {
  int64_t capacity = Capacity() == 0 ? 4 : 2 * static_cast<int64_t>(Capacity());
  capacity = std::min<int64_t>(capacity, INT32_MAX);
  SetCapacity(std::max<int32_t>(static_cast<int32_t>(capacity), min));
}

// The index must be the insertion point found by Search; nothing here checks the order again.
void CSortedList::Insert(int32_t index, const CObject& key, const CObject& value) {
  if (Size_ == Capacity()) EnsureCapacity(Size_ + 1);
  // Taken after the growth above, which can replace the storage.
  ObjectArray& keys = Keys_->Items();
  ObjectArray& values = Values_->Items();
  if (index < Size_) {
    // Moved, not copied: no element gains or loses a reference.
    std::move_backward(keys.begin() + index, keys.begin() + Size_, keys.begin() + Size_ + 1);
    std::move_backward(values.begin() + index, values.begin() + Size_, values.begin() + Size_ + 1);
  }
  keys[static_cast<size_t>(index)] = key;
  values[static_cast<size_t>(index)] = value;
  ++Size_;
  ++Version_;
}

Ref<IList> CSortedList::GetKeyList() {
  // Retain adds a reference for the caller, as the stored pointer holds none. A counted pointer
  // here would form a cycle with the view's List_, and neither would be freed.
  if (KeyList_) return Ref<IList>::Retain(KeyList_);
  auto view = MakeRef<internal::SortedListView>(Ref<CSortedList>::Retain(this), internal::SortedListKind::Keys);
  KeyList_ = view.get();
  return view;
}

Ref<IList> CSortedList::GetValueList() {
  if (ValueList_) return Ref<IList>::Retain(ValueList_);
  auto view = MakeRef<internal::SortedListView>(Ref<CSortedList>::Retain(this), internal::SortedListKind::Values);
  ValueList_ = view.get();
  return view;
}

Ref<ICollection> CSortedList::Keys() { return GetKeyList(); }
Ref<ICollection> CSortedList::Values() { return GetValueList(); }

void CSortedList::CopyTo(ObjectArray&, int32_t) { internal::AssertionFailed(__FILE__, __LINE__, "Not implemented"); }

TObject* CSortedList::SyncRoot() { throw NotImplementedException(); }

Ref<IEnumerator> CSortedList::InternalGetEnumerator() {
  return MakeRef<internal::SortedListEnumerator>(Ref<CSortedList>::Retain(this), 0, Size_,
                                                 internal::SortedListKind::Entries);
}

}  // namespace zelqo
