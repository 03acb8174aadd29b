// CArrayList: the framework's growable list of CObject values and the base class of most
// lists of the system (the observable collection and the domain lists derive from it and
// override set_Item, Add, Clear, Insert, RemoveAt and a few more).
//
//   Ref<CArrayList> list = MakeRef<CArrayList>();
//   list->Add(3);
//   list->Add(CObject());                    // null sorts first
//   list->Sort();                            // [null, 3]
//
// Every change increments a version; an enumerator fails with
// InvalidOperation_EnumFailedVersion at the next MoveNext after a change, and keeps the list
// alive while it exists. Capacity grows 0 -> 4 -> 8 -> 16 ... and never shrinks by itself.
// Calls between the list's own operations go through the virtual operations, so a
// descendant's override is reached from them (constructors excepted: C++ constructors do
// not dispatch to a descendant; a descendant that overrides AddRange fills itself).
//
// Thread rules: none; callers serialise access (IsSynchronized is false).
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/collections/CArray.h"
#include "framework/collections/Comparer.h"
#include "framework/collections/EnumerableObject.h"
#include "framework/collections/ICloneable.h"
#include "framework/collections/IList.h"
#include "framework/system/CObject.h"

namespace zelqo {

class CArrayList : public Implements<EnumerableObject, ArrayList, IList, ICollection, ICloneable> {
 public:
  // Empty, capacity 0.
  CArrayList();
  // Empty, with that capacity (ArgumentOutOfRange_SmallCapacity when negative).
  explicit CArrayList(int32_t capacity);
  // A copy of the elements of c (ArgumentNull_Collection when c is missing).
  explicit CArrayList(const Ref<ICollection>& c);

  virtual CObject get_Item(int32_t index) override;
  virtual void set_Item(int32_t index, const CObject& value) override;
  virtual int32_t Count() override { return Size_; }
  virtual bool IsReadOnly() override { return false; }

  // A new CArrayList (always of this class) sharing the elements, as a CObject holding its
  // IList.
  virtual CObject Clone() override;
  virtual void AddRange(const Ref<ICollection>& c) override { InsertRange(Size_, c); }
  // Resizes a to Count - arrayIndex elements and fills it from arrayIndex on.
  virtual void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  virtual int32_t Add(const CObject& value) override;
  virtual void Clear() override;
  virtual bool Contains(const CObject& value) override;
  virtual int32_t IndexOf(const CObject& value) override;
  virtual int32_t IndexOf(const CObject& value, int32_t startIndex) override;
  virtual int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) override;
  virtual void Insert(int32_t index, const CObject& value) override;
  // The elements of c are taken before anything moves, so c may be this list.
  virtual void InsertRange(int32_t index, const Ref<ICollection>& c) override;
  virtual void Remove(const CObject& value) override;
  virtual void RemoveAt(int32_t index) override;
  virtual void RemoveRange(int32_t index, int32_t count) override;
  virtual void Reverse() override { Reverse(0, Count()); }
  virtual void Reverse(int32_t index, int32_t count) override;
  // Comparer::Default.
  virtual void Sort() override { Sort(0, Count(), Comparer::Default()); }
  virtual void Sort(const Ref<IComparer>& comparer) override { Sort(0, Count(), comparer); }
  // The framework's median-of-three quick sort (not stable); a missing comparer means
  // Comparer::Default.
  virtual void Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) override;

  int32_t BinarySearch(const CObject& value) override { return BinarySearch(0, Count(), value, nullptr); }
  int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) override {
    return BinarySearch(0, Count(), value, comparer);
  }
  int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) override;

  int32_t Capacity() const noexcept { return Items_->Length(); }
  // Below Count raises ArgumentOutOfRange_SmallCapacity; 0 on an empty list gives 4.
  void SetCapacity(int32_t value);
  bool IsSynchronized() override { return false; }
  // NotImplementedException.
  TObject* SyncRoot() override;

  int32_t Tag() const noexcept { return Tag_; }
  void SetTag(int32_t value) noexcept { Tag_ = value; }
  int32_t Version() const noexcept { return Version_; }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

  void EnsureCapacity(int32_t min);
  // Range checks shared by RemoveRange, Reverse, Sort and BinarySearch.
  void CheckRange(int32_t index, int32_t count) const;

  // The backing store; its Length is the capacity, places from Size_ on hold null.
  Ref<CArray> Items_;
  int32_t Size_ = 0;
  int32_t Version_ = 0;
  int32_t Tag_ = 0;
};

}  // namespace zelqo
