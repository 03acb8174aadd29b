// The typed collection interfaces of CList<T> and CDictionary<K,V>.
//
// Their .NET names (IEnumerable<T>, ICollection<T>, IList<T>, IDictionary<K,V>) are taken by
// the untyped interfaces in C++, so the typed ones carry "Of": IEnumerableOf<T>,
// ICollectionOf<T>, IListOf<T>, IDictionaryOf<K,V>, IEnumeratorOf<T>. List<T>,
// Dictionary<K,V>, KeyValuePair<K,V>, KeyCollection<K,V> and ValueCollection<K,V> keep
// theirs. Elements of interface type are Ref<I>; an element of class type is T*.
//
//   Ref<List<Ref<ITask>>> tasks = MakeRef<CList<Ref<ITask>>>();
//   for (Ref<IEnumeratorOf<Ref<ITask>>> e = tasks->GetEnumerator(); e->MoveNext();) Use(e->Current());
//
// An untyped face (IList, IDictionary of CObject) is asked for with Query<IList>(list).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Forward.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

template <class T>
class IComparerOf;

// No interface id: an enumerator is only ever received.
template <class T>
class IEnumeratorOf : public virtual IBaseInterface {
 public:
  virtual T Current() = 0;
  virtual bool MoveNext() = 0;
  virtual void Reset() = 0;

 protected:
  ~IEnumeratorOf() = default;
};

template <class T>
class IEnumerableOf : public virtual IBaseInterface {
 public:
  virtual Ref<IEnumeratorOf<T>> GetEnumerator() = 0;

 protected:
  ~IEnumerableOf() = default;
};

// The same id for every T: a query names the interface family, and Query<> then checks the
// C++ type, so an ICollectionOf<int> is never mistaken for an ICollectionOf<CString>.
template <class T>
class ICollectionOf : public virtual IEnumerableOf<T> {
 public:
  static constexpr GUID IID = Guid("{23A3EF94-56D6-4A48-85DE-354740386A3D}");

  virtual int32_t Count() = 0;
  virtual bool IsReadOnly() = 0;
  virtual void Add(const T& item) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const T& item) = 0;
  // Copies every element into array from arrayIndex; array must be large enough
  // (ArgumentException "Arg_ArrayPlusOffTooSmall" otherwise; array is never resized).
  virtual void CopyTo(std::vector<T>& array, int32_t arrayIndex) = 0;
  virtual bool Remove(const T& item) = 0;

 protected:
  ~ICollectionOf() = default;
};

template <class T>
class IListOf : public virtual ICollectionOf<T> {
 public:
  virtual T get_Item(int32_t index) = 0;
  virtual void set_Item(int32_t index, const T& value) = 0;
  virtual int32_t IndexOf(const T& item) = 0;
  virtual void Insert(int32_t index, const T& item) = 0;
  virtual void RemoveAt(int32_t index) = 0;

 protected:
  ~IListOf() = default;
};

template <class T>
class List : public virtual IListOf<T> {
 public:
  static constexpr GUID IID = Guid("{2A43E757-7C40-4089-8A95-CD6FDAFE21A1}");

  virtual void AddRange(const Ref<IEnumerableOf<T>>& collection) = 0;
  virtual void InsertRange(int32_t index, const Ref<IEnumerableOf<T>>& collection) = 0;
  // The position of item, or the complement of its insertion point; a missing comparer
  // means the default ordering of T.
  virtual int32_t BinarySearch(const T& item) = 0;
  virtual int32_t BinarySearch(const T& item, const Ref<IComparerOf<T>>& comparer) = 0;
  virtual int32_t BinarySearch(int32_t index, int32_t count, const T& item, const Ref<IComparerOf<T>>& comparer) = 0;
  virtual void Sort() = 0;
  virtual void Sort(const Ref<IComparerOf<T>>& comparer) = 0;
  virtual void Sort(int32_t index, int32_t count, const Ref<IComparerOf<T>>& comparer) = 0;

 protected:
  ~List() = default;
};

template <class K, class V>
class KeyValuePair : public virtual IInterface {
 public:
  virtual K Key() = 0;
  virtual V Value() = 0;

 protected:
  ~KeyValuePair() = default;
};

template <class K, class V>
class KeyCollection : public virtual ICollectionOf<K> {
 protected:
  ~KeyCollection() = default;
};

template <class K, class V>
class ValueCollection : public virtual ICollectionOf<V> {
 protected:
  ~ValueCollection() = default;
};

template <class K, class V>
class IDictionaryOf : public virtual ICollectionOf<Ref<KeyValuePair<K, V>>> {
 public:
  // KeyNotFoundException when key is absent.
  virtual V get_Item(const K& key) = 0;
  // Adds or replaces.
  virtual void set_Item(const K& key, const V& value) = 0;
  virtual Ref<KeyCollection<K, V>> Keys() = 0;
  virtual Ref<ValueCollection<K, V>> Values() = 0;
  // ArgumentException "Argument_AddingDuplicate" when key is present.
  virtual void Add(const K& key, const V& value) = 0;
  virtual bool ContainsKey(const K& key) = 0;
  virtual bool Remove(const K& key) = 0;
  virtual bool TryGetValue(const K& key, V& value) = 0;

  using ICollectionOf<Ref<KeyValuePair<K, V>>>::Add;
  using ICollectionOf<Ref<KeyValuePair<K, V>>>::Remove;

 protected:
  ~IDictionaryOf() = default;
};

// One place of a dictionary's entry array; hashCode -1 marks a free place.
template <class K, class V>
struct Entry {
  int32_t hashCode = -1;
  K key{};
  int32_t next = -1;
  V value{};
};

template <class K, class V>
class Dictionary : public virtual IDictionaryOf<K, V> {
 public:
  virtual Entry<K, V> get_Entry(int32_t index) = 0;
  virtual int32_t GetVersion() = 0;
  virtual CObject KeyToObject(const K& key) = 0;
  virtual CObject ValueToObject(const V& value) = 0;
  virtual bool ContainsValue(const V& value) = 0;

 protected:
  ~Dictionary() = default;
};

}  // namespace zelqo
