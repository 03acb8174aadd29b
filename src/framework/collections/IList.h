// Indexed collections: IList, and ArrayList, the interface of the growable list CArrayList
// and of the domain lists derived from it.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/collections/ICollection.h"

namespace zelqo {

class IComparer;

class IList : public virtual ICollection {
 public:
  static constexpr GUID IID = Guid("{772A79B4-39EE-4CE3-934E-8D48DC666BCF}");

  virtual bool IsReadOnly() = 0;
  virtual CObject get_Item(int32_t index) = 0;
  virtual void set_Item(int32_t index, const CObject& value) = 0;
  // The new element's position.
  virtual int32_t Add(const CObject& value) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const CObject& value) = 0;
  virtual int32_t IndexOf(const CObject& value) = 0;
  virtual void Insert(int32_t index, const CObject& value) = 0;
  virtual void RemoveAt(int32_t index) = 0;
  virtual void Remove(const CObject& value) = 0;

 protected:
  ~IList() = default;
};

class ArrayList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{2EBEF78D-7CA0-4750-A033-F4A68FCDFBE9}");

  using IList::IndexOf;

  virtual void AddRange(const Ref<ICollection>& c) = 0;
  // The position of value, or the complement of its insertion point; a missing comparer
  // means Comparer::Default.
  virtual int32_t BinarySearch(const CObject& value) = 0;
  virtual int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) = 0;
  virtual int32_t BinarySearch(int32_t index, int32_t count, const CObject& value,
                               const Ref<IComparer>& comparer) = 0;
  virtual CObject Clone() = 0;
  virtual int32_t IndexOf(const CObject& value, int32_t startIndex) = 0;
  virtual int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) = 0;
  virtual void InsertRange(int32_t index, const Ref<ICollection>& c) = 0;
  virtual void RemoveRange(int32_t index, int32_t count) = 0;
  virtual void Reverse() = 0;
  virtual void Reverse(int32_t index, int32_t count) = 0;
  virtual void Sort() = 0;
  virtual void Sort(const Ref<IComparer>& comparer) = 0;
  virtual void Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) = 0;

 protected:
  ~ArrayList() = default;
};

}  // namespace zelqo
