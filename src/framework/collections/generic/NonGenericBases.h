// The untyped faces of the typed collections: CNonGenericListBase makes a CList<T> usable
// as an IList of CObject values, CNonGenericictionaryBase (spelled so) a CDictionary<K,V> as
// an IDictionary, DictionaryEnumeratorBase gives a dictionary enumerator its untyped face.
//
//   Ref<IList> untyped = Query<IList>(typedList);   // or typedList->AsIList()
//   untyped->Add(CObject(5));                        // ReverseCast, then the typed Add
//
// Each base only maps the untyped interface onto abstract operations that the typed class
// supplies; it has no behaviour of its own. The list and dictionary faces are embedded in
// the collection and share its count (see internal/TearOff.h): a query for IList,
// ICollection or IEnumerable (IDictionary for dictionaries) answers the face.
#pragma once

#include <cstdint>

#include "framework/collections/ICollection.h"
#include "framework/collections/IDictionary.h"
#include "framework/collections/IEnumerable.h"
#include "framework/collections/IList.h"
#include "framework/collections/generic/internal/TearOff.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class CNonGenericListBase;
class CNonGenericictionaryBase;

namespace internal {

class NonGenericListFace final : public TearOff<IList, ICollection, IEnumerable> {
 public:
  explicit NonGenericListFace(CNonGenericListBase& list);

  Ref<IEnumerator> GetEnumerator() override;
  int32_t Count() override;
  bool IsSynchronized() override;
  TObject* SyncRoot() override;
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  bool IsReadOnly() override;
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  int32_t Add(const CObject& value) override;
  void Clear() override;
  bool Contains(const CObject& value) override;
  int32_t IndexOf(const CObject& value) override;
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  void Remove(const CObject& value) override;

 private:
  CNonGenericListBase& List_;
};

class NonGenericDictionaryFace final : public TearOff<IDictionary, ICollection, IEnumerable> {
 public:
  explicit NonGenericDictionaryFace(CNonGenericictionaryBase& dictionary);

  Ref<IEnumerator> GetEnumerator() override;
  int32_t Count() override;
  bool IsSynchronized() override;
  TObject* SyncRoot() override;
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  CObject get_Item(const CObject& key) override;
  void set_Item(const CObject& key, const CObject& value) override;
  Ref<ICollection> Keys() override;
  Ref<ICollection> Values() override;
  void Add(const CObject& key, const CObject& value) override;
  void Clear() override;
  bool ContainsKey(const CObject& key) override;
  void Remove(const CObject& key) override;
  bool TryGetValue(const CObject& key, CObject& value) override;

 private:
  CNonGenericictionaryBase& Dictionary_;
};

}  // namespace internal

class CNonGenericListBase : public TBaseInterfacedObject {
 public:
  CNonGenericListBase() : Face_(*this) {}

  // IList, ICollection and IEnumerable answer the untyped face.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  Ref<IList> AsIList() { return Ref<IList>::Retain(&Face_); }

  virtual int32_t get_Count() = 0;
  virtual bool get_IsReadOnly() = 0;
  virtual void Clear() = 0;
  virtual CObject get_Item_Object(int32_t index) = 0;
  virtual void set_Item_Object(int32_t index, const CObject& value) = 0;
  virtual int32_t Add_Object(const CObject& value) = 0;
  virtual bool Contains_Object(const CObject& value) = 0;
  virtual int32_t IndexOf_Object(const CObject& value) = 0;
  virtual void Insert_Object(int32_t index, const CObject& value) = 0;
  virtual void Remove_Object(const CObject& value) = 0;
  virtual void RemoveAt(int32_t index) = 0;
  virtual void CopyTo_Object(ObjectArray& a, int32_t arrayIndex) = 0;
  virtual bool get_IsSynchronized() = 0;
  virtual TObject* get_SyncRoot() = 0;
  virtual Ref<IEnumerator> GetObjectEnumerator() = 0;

 private:
  internal::NonGenericListFace Face_;
};

class CNonGenericictionaryBase : public TBaseInterfacedObject {
 public:
  CNonGenericictionaryBase() : Face_(*this) {}

  // IDictionary, ICollection and IEnumerable answer the untyped face.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  Ref<IDictionary> AsIDictionary() { return Ref<IDictionary>::Retain(&Face_); }

  virtual void Clear() = 0;
  virtual int32_t get_Count() = 0;
  virtual bool get_IsSynchronized() = 0;
  virtual TObject* get_SyncRoot() = 0;
  virtual bool get_IsReadOnly() = 0;
  virtual void CopyTo_Object(ObjectArray& a, int32_t arrayIndex) = 0;
  virtual CObject get_Item_Object(const CObject& key) = 0;
  virtual void set_Item_Object(const CObject& key, const CObject& value) = 0;
  virtual Ref<ICollection> get_Keys_Object() = 0;
  virtual Ref<ICollection> get_Values_Object() = 0;
  virtual void Add_Object(const CObject& key, const CObject& value) = 0;
  virtual bool ContainsKey_Object(const CObject& key) = 0;
  virtual void Remove_Object(const CObject& key) = 0;
  virtual bool TryGetValue_Object(const CObject& key, CObject& value) = 0;
  virtual Ref<IEnumerator> GetObjectEnumerator() = 0;

 private:
  internal::NonGenericDictionaryFace Face_;
};

class DictionaryEnumeratorBase : public Implements<TBaseInterfacedObject, IDictionaryEnumerator> {
 public:
  CObject Current() override { return get_Current(); }
  Ref<DictionaryEntry> Entry() override { return get_Entry(); }
  CObject Key() override { return get_Key(); }
  CObject Value() override { return get_Value(); }

  virtual Ref<DictionaryEntry> get_Entry() = 0;
  virtual CObject get_Current() = 0;
  virtual CObject get_Key() = 0;
  virtual CObject get_Value() = 0;
};

}  // namespace zelqo
