// Key/value collections: IDictionary with its enumerator and entry, and the interfaces of
// the hash table (Hashtable) and the sorted list (SortedList).
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/collections/ICollection.h"
#include "framework/collections/IEnumerable.h"

namespace zelqo {

class IList;

// One key/value pair, as dictionary enumerators hand them out.
class DictionaryEntry : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{37934EC3-5332-4EA2-AB2C-2E09A5F39903}");

  virtual CObject Key() = 0;
  virtual void SetKey(const CObject& key) = 0;
  virtual CObject Value() = 0;
  virtual void SetValue(const CObject& value) = 0;

 protected:
  ~DictionaryEntry() = default;
};

class IDictionaryEnumerator : public virtual IEnumerator {
 public:
  static constexpr GUID IID = Guid("{589E1AF5-4873-4FF4-A27B-6E685418D5CC}");

  virtual Ref<DictionaryEntry> Entry() = 0;
  virtual CObject Key() = 0;
  virtual CObject Value() = 0;

 protected:
  ~IDictionaryEnumerator() = default;
};

class IDictionary : public virtual IEnumerable {
 public:
  static constexpr GUID IID = Guid("{A95ED1EE-47B1-489A-AEB1-80369D3F5B61}");

  virtual int32_t Count() = 0;
  // The value of key, or the null CObject when absent.
  virtual CObject get_Item(const CObject& key) = 0;
  // Adds or replaces.
  virtual void set_Item(const CObject& key, const CObject& value) = 0;
  virtual Ref<ICollection> Keys() = 0;
  virtual Ref<ICollection> Values() = 0;
  // Raises "Argument_AddingDuplicate__" when key is present.
  virtual void Add(const CObject& key, const CObject& value) = 0;
  virtual void Clear() = 0;
  virtual bool ContainsKey(const CObject& key) = 0;
  virtual void Remove(const CObject& key) = 0;
  virtual bool TryGetValue(const CObject& key, CObject& value) = 0;

 protected:
  ~IDictionary() = default;
};

class Hashtable : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{A7348A4C-CA6A-4CF6-90D6-5680D372983F}");

 protected:
  ~Hashtable() = default;
};

class SortedList : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{0BB72A32-77B6-4A47-A8FA-39A19E1D3226}");

  virtual bool ContainsValue(const CObject& value) = 0;
  virtual void CopyTo(ObjectArray& a, int32_t arrayIndex) = 0;
  virtual CObject GetByIndex(int32_t index) = 0;
  virtual CObject GetKey(int32_t index) = 0;
  virtual Ref<IList> GetKeyList() = 0;
  virtual Ref<IList> GetValueList() = 0;
  // -1 when absent (never an insertion point).
  virtual int32_t IndexOfKey(const CObject& key) = 0;
  virtual int32_t IndexOfValue(const CObject& value) = 0;
  virtual void SetByIndex(int32_t index, const CObject& value) = 0;

 protected:
  ~SortedList() = default;
};

}  // namespace zelqo
