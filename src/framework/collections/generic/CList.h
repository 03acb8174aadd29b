// CList<T>: the framework's growable typed list, with the typed face List<T> and, through
// CNonGenericListBase, the untyped face IList of CObject values (converted by CObjectCast<T>).
//
//   Ref<CList<Ref<ITask>>> tasks = MakeRef<CList<Ref<ITask>>>();
//   tasks->Add(task);
//   for (const Ref<ITask>& t : *tasks) Use(t);       // direct, no virtual call per item
//   Ref<IList> untyped = tasks->AsIList();            // the same list, as CObject values
//
// Equality (Contains, IndexOf, Remove) and the default order of Sort/BinarySearch are those
// of GenericComparers.h. Sorting is the framework's one quick sort (ArraySort.h).
//
// Enumerators do not check the version: a change made during an enumeration is seen as it
// happens (begin()/end() pointers, like any array's, are invalidated by growth).
//
// Lifetime and threads: a counted object (MakeRef); not safe for concurrent use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/collections/ArraySort.h"
#include "framework/collections/generic/CObjectCast.h"
#include "framework/collections/generic/GenericComparers.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "framework/collections/generic/NonGenericBases.h"
#include "framework/collections/generic/internal/ObjectCollection.h"
#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo {

template <class T>
class Enumerator;

template <class T>
class CList : public Implements<CNonGenericListBase, List<T>, ICollectionOf<T>> {
 public:
  CList() : ObjectCastInterface_(CObjectCast<T>::Default()) {}
  // A copy of collection's items (ArgumentNullException "collection" when missing).
  explicit CList(const Ref<IEnumerableOf<T>>& collection) : CList() {
    if (!collection) ThrowHelper::ThrowArgumentNullException(ExceptionArgument::collection);
    if (Ref<ICollectionOf<T>> c = Query<ICollectionOf<T>>(collection)) {
      const int32_t n = c->Count();
      std::vector<T> copy(static_cast<size_t>(n));
      c->CopyTo(copy, 0);
      SetCapacity(n);
      std::move(copy.begin(), copy.end(), Items_.get());
      Size_ = n;
    } else {
      SetCapacity(4);
      for (Ref<IEnumeratorOf<T>> e = collection->GetEnumerator(); e->MoveNext();) Add(e->Current());
    }
  }

  // Direct access for loops over the items.
  T* begin() noexcept { return Items_.get(); }
  T* end() noexcept { return Items_.get() + Size_; }
  const T* begin() const noexcept { return Items_.get(); }
  const T* end() const noexcept { return Items_.get() + Size_; }
  // Unchecked element access; index must lie in 0..Count-1.
  const T& operator[](int32_t index) const noexcept { return Items_[index]; }

  int32_t Capacity() const noexcept { return Capacity_; }
  // Only grows: a smaller value is ignored.
  void SetCapacity(int32_t value) {
    if (value <= Capacity_) return;
    auto items = std::make_unique<T[]>(static_cast<size_t>(value));
    std::move(Items_.get(), Items_.get() + Size_, items.get());
    Items_ = std::move(items);
    Capacity_ = value;
  }

  // ICollectionOf<T>
  Ref<IEnumeratorOf<T>> GetEnumerator() override;
  int32_t Count() override { return Size_; }
  bool IsReadOnly() override { return false; }
  void Add(const T& item) override {
    if (Size_ == Capacity_) EnsureCapacity(Size_ + 1);
    Items_[Size_++] = item;
    ++Version_;
  }
  void Clear() override {
    if (Size_ > 0) {
      std::fill(Items_.get(), Items_.get() + Size_, T());
      Size_ = 0;
    }
    ++Version_;
  }
  bool Contains(const T& item) override { return IndexOf(item) >= 0; }
  void CopyTo(std::vector<T>& array, int32_t arrayIndex) override {
    if (arrayIndex < 0)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::arrayIndex,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (static_cast<int64_t>(array.size()) - arrayIndex < Size_)
      ThrowHelper::ThrowArgumentException(ExceptionResource::Arg_ArrayPlusOffTooSmall);
    std::copy(begin(), end(), array.begin() + arrayIndex);
  }
  bool Remove(const T& item) override {
    const int32_t index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  // IListOf<T>
  T get_Item(int32_t index) override {
    CheckIndex(index);
    return Items_[index];
  }
  // Replaces the item; the version stays (running enumerations go on).
  void set_Item(int32_t index, const T& value) override {
    CheckIndex(index);
    Items_[index] = value;
  }
  int32_t IndexOf(const T& item) override {
    for (int32_t i = 0; i < Size_; ++i)
      if (DefaultEquality<T>::Equals(Items_[i], item)) return i;
    return -1;
  }
  void Insert(int32_t index, const T& item) override {
    if (index < 0 || index > Size_)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                    ExceptionResource::ArgumentOutOfRange_ListInsert);
    T copy = item;  // item may live in this list
    if (Size_ == Capacity_) EnsureCapacity(Size_ + 1);
    std::move_backward(Items_.get() + index, Items_.get() + Size_, Items_.get() + Size_ + 1);
    Items_[index] = std::move(copy);
    ++Size_;
    ++Version_;
  }
  void RemoveAt(int32_t index) override {
    if (index < 0 || index >= Size_)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                    ExceptionResource::ArgumentOutOfRange_Index);
    std::move(Items_.get() + index + 1, Items_.get() + Size_, Items_.get() + index);
    --Size_;
    Items_[Size_] = T();
    ++Version_;
  }

  // List<T>
  void AddRange(const Ref<IEnumerableOf<T>>& collection) override { InsertRange(Size_, collection); }
  void InsertRange(int32_t index, const Ref<IEnumerableOf<T>>& collection) override {
    if (!collection) ThrowHelper::ThrowArgumentNullException(ExceptionArgument::collection);
    if (index < 0 || index > Size_)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                    ExceptionResource::ArgumentOutOfRange_Index);
    if (Ref<ICollectionOf<T>> c = Query<ICollectionOf<T>>(collection)) {
      const int32_t n = c->Count();
      if (n > 0) {
        std::vector<T> copy;
        const bool self = c.get() == static_cast<ICollectionOf<T>*>(this);
        if (!self) {
          copy.resize(static_cast<size_t>(n));
          c->CopyTo(copy, 0);
        }
        EnsureCapacity(Size_ + n);
        T* items = Items_.get();
        std::move_backward(items + index, items + Size_, items + Size_ + n);
        if (self) {
          // The list's content before the call: the items before index, then the moved ones.
          std::copy(items, items + index, items + index);
          std::copy(items + index + n, items + Size_ + n, items + 2 * index);
        } else {
          std::move(copy.begin(), copy.end(), items + index);
        }
        Size_ += n;
      }
    } else {
      for (Ref<IEnumeratorOf<T>> e = collection->GetEnumerator(); e->MoveNext();) Insert(index++, e->Current());
    }
    ++Version_;
  }
  int32_t BinarySearch(const T& item) override { return BinarySearch(0, Size_, item, nullptr); }
  int32_t BinarySearch(const T& item, const Ref<IComparerOf<T>>& comparer) override {
    return BinarySearch(0, Size_, item, comparer);
  }
  // No range checks: the caller passes a valid range.
  int32_t BinarySearch(int32_t index, int32_t count, const T& item, const Ref<IComparerOf<T>>& comparer) override {
    if (!comparer) return BinarySearchRange(Items_.get(), index, count, item, &DefaultOrder<T>::Compare);
    return BinarySearchRange(Items_.get(), index, count, item,
                             [&](const T& a, const T& b) { return comparer->Compare(a, b); });
  }
  void Sort() override { Sort(0, Size_, nullptr); }
  void Sort(const Ref<IComparerOf<T>>& comparer) override { Sort(0, Size_, comparer); }
  void Sort(int32_t index, int32_t count, const Ref<IComparerOf<T>>& comparer) override {
    if (index < 0)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (count < 0)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (Size_ - index < count) ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_InvalidOffLen);
    if (!comparer) {
      SortRange(Items_.get(), index, count, &DefaultOrder<T>::Compare);
    } else {
      IComparerOf<T>* c = comparer.get();
      SortRange(Items_.get(), index, count, [c](const T& a, const T& b) { return c->Compare(a, b); });
    }
    ++Version_;
  }

  // The untyped face (CNonGenericListBase).
  int32_t get_Count() override { return Size_; }
  bool get_IsReadOnly() override { return false; }
  CObject get_Item_Object(int32_t index) override { return ObjectCastInterface_->Cast(get_Item(index)); }
  void set_Item_Object(int32_t index, const CObject& value) override {
    set_Item(index, ObjectCastInterface_->ReverseCast(value));
  }
  int32_t Add_Object(const CObject& value) override {
    Add(ObjectCastInterface_->ReverseCast(value));
    return Size_ - 1;
  }
  bool Contains_Object(const CObject& value) override { return Contains(ObjectCastInterface_->ReverseCast(value)); }
  int32_t IndexOf_Object(const CObject& value) override { return IndexOf(ObjectCastInterface_->ReverseCast(value)); }
  void Insert_Object(int32_t index, const CObject& value) override {
    Insert(index, ObjectCastInterface_->ReverseCast(value));
  }
  void Remove_Object(const CObject& value) override { Remove(ObjectCastInterface_->ReverseCast(value)); }
  // a[i] = item arrayIndex + i, for every item from arrayIndex on; a is not resized (too
  // small an array raises ArgumentException "Arg_ArrayPlusOffTooSmall").
  void CopyTo_Object(ObjectArray& a, int32_t arrayIndex) override {
    if (arrayIndex < 0)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::arrayIndex,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (arrayIndex >= Size_) return;
    if (a.size() < static_cast<size_t>(Size_ - arrayIndex))
      ThrowHelper::ThrowArgumentException(ExceptionResource::Arg_ArrayPlusOffTooSmall);
    for (int32_t i = arrayIndex; i < Size_; ++i) a[static_cast<size_t>(i - arrayIndex)] = ObjectCastInterface_->Cast(Items_[i]);
  }
  bool get_IsSynchronized() override { return false; }
  TObject* get_SyncRoot() override { throw NotImplementedException(); }
  Ref<IEnumerator> GetObjectEnumerator() override {
    return MakeRef<internal::CastingEnumerator<T>>(GetEnumerator(), ObjectCastInterface_);
  }

  int32_t Version() const noexcept { return Version_; }

 private:
  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= Size_) ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index);
  }
  void EnsureCapacity(int32_t min) {
    if (Capacity_ >= min) return;
    int64_t grown = Capacity_ == 0 ? 4 : int64_t{Capacity_} * 2;
    if (grown > INT32_MAX) grown = INT32_MAX;
    SetCapacity(std::max(static_cast<int32_t>(grown), min));
  }

  std::unique_ptr<T[]> Items_;
  int32_t Capacity_ = 0;
  int32_t Size_ = 0;
  int32_t Version_ = 0;
  Ref<IObjectCast<T>> ObjectCastInterface_;
};

// Walks a list by index; sees the list's changes as they happen.
template <class T>
class Enumerator final : public TBaseInterfacedObject, public virtual IEnumeratorOf<T> {
 public:
  explicit Enumerator(Ref<IListOf<T>> list) : List_(std::move(list)) {}

  T Current() override { return Current_; }
  bool MoveNext() override {
    if (Index_ < List_->Count()) {
      Current_ = List_->get_Item(Index_);
      ++Index_;
      return true;
    }
    Current_ = T();
    return false;
  }
  void Reset() override {
    Index_ = 0;
    Current_ = T();
  }

 private:
  Ref<IListOf<T>> List_;
  T Current_{};
  int32_t Index_ = 0;
};

template <class T>
Ref<IEnumeratorOf<T>> CList<T>::GetEnumerator() {
  return MakeRef<Enumerator<T>>(Ref<IListOf<T>>::Retain(this));
}

}  // namespace zelqo
