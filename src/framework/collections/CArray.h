// CArray: a fixed-length array of CObject, and the class operations (search, reverse, sort,
// copy) on which the growable list and the sorted list are built.
//
//   Ref<CArray> a = CArray::Create(3);        // three null elements
//   a->set_Item(0, 5);
//   CArray::Sort(a.get(), 0, 3, Comparer::Default());
//
// Indexing is checked (ArgumentOutOfRange_Index); the IList members that would change the
// length raise NotSupported_FixedSizeCollection. Writing Length resizes, keeping the first
// elements. Enumerators see changes as they happen (no version) and keep the array alive.
//
// Thread rules: none; callers serialise access.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/collections/ArraySort.h"
#include "framework/collections/ICloneable.h"
#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class CArray : public Implements<TBaseInterfacedObject, IList, ICollection, IEnumerable, ICloneable> {
 public:
  // An array of initialCapacity null elements.
  explicit CArray(int32_t initialCapacity = 0);
  static Ref<CArray> Create(int32_t initialCapacity) { return MakeRef<CArray>(initialCapacity); }

  virtual CObject get_Item(int32_t index) override;
  virtual void set_Item(int32_t index, const CObject& value) override;

  int32_t Length() const noexcept { return static_cast<int32_t>(Items_.size()); }
  // Keeps the first elements; new places are null. A shorter length gives the rest of the
  // storage back.
  void SetLength(int32_t value);

  // ICollection
  int32_t Count() override { return Length(); }
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override { return this; }
  // Elements arrayIndex .. Length-1 into a[0] ..; a is not resized and must be large enough.
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  // IEnumerable
  Ref<IEnumerator> GetEnumerator() override;
  // IList
  bool IsReadOnly() override { return false; }
  int32_t Add(const CObject& value) override;
  // Sets every element to null.
  void Clear() override;
  bool Contains(const CObject& value) override { return IndexOf(value) >= 0; }
  int32_t IndexOf(const CObject& value) override { return IndexOf(this, value, 0, Length()); }
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  void Remove(const CObject& value) override;
  // ICloneable: not supported (assertion failure "Not implemented").
  CObject Clone() override;

  // Sorts the whole array.
  void Sort(const Ref<IComparer>& comparer);

  // The element storage, for the lists built on this array.
  ObjectArray& Items() noexcept { return Items_; }
  const ObjectArray& Items() const noexcept { return Items_; }

  // Class operations. A missing array raises ArgumentNullException; ranges are checked
  // before anything changes.

  // Sets length elements from index to null.
  static void Clear(CArray* array, int32_t index, int32_t length);
  // Copies length elements; overlapping ranges of one array are copied as if through a
  // temporary.
  static void Copy(CArray* sourceArray, int32_t sourceIndex, CArray* destinationArray, int32_t destinationIndex,
                   int32_t length);
  static constexpr int32_t GetMedian(int32_t low, int32_t hi) { return zelqo::GetMedian(low, hi); }
  // Compares (element, value); a missing comparer means Comparer::Default. Returns the
  // position, or the complement of the insertion point. A failing comparer raises
  // InvalidOperation_IComparerFailed.
  static int32_t BinarySearch(CArray* array, int32_t index, int32_t count, const CObject& value,
                              const Ref<IComparer>& comparer);
  // The first position from startIndex whose element equals value (two nulls are equal).
  static int32_t IndexOf(CArray* array, const CObject& value, int32_t startIndex, int32_t count);
  static void Reverse(CArray* array, int32_t index, int32_t length);
  // Median-of-three quick sort, not stable; a missing comparer means Comparer::Default.
  // Failures of the comparer: IndexOutOfRangeException becomes Arg_BogusIComparer, other
  // framework exceptions InvalidOperation_IComparerFailed; a comparer without any order
  // raises Arg_BogusIComparer. A failed sort keeps every element.
  static void Sort(CArray* array, int32_t index, int32_t length, const Ref<IComparer>& comparer);
  // As above, moving items[k] with keys[k].
  static void Sort(CArray* keys, CArray* items, int32_t index, int32_t length, const Ref<IComparer>& comparer);

 private:
  void CheckIndex(int32_t index) const;

  ObjectArray Items_;
};

}  // namespace zelqo
