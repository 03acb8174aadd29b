/*
 * Passes each untyped call on the embedded list and dictionary faces to the matching abstract
 * operation of the collection that owns the face, and answers interface queries for the untyped
 * ids with that face. The faces keep no element state, so typed and untyped callers work on the
 * same elements. Conversion between CObject and the element type is left to the owner's _Object
 * operations.
 */
#include "framework/collections/generic/NonGenericBases.h"

namespace zelqo {

namespace internal {

// Both the TearOff base and List_ refer to the same owner: the base for counting and identity,
// List_ for the list operations. The owner is still under construction here, so the constructor
// may only bind references; the operations are pure virtual at this point and must not be called.
NonGenericListFace::NonGenericListFace(CNonGenericListBase& list) : TearOff(list), List_(list) {}

Ref<IEnumerator> NonGenericListFace::GetEnumerator() { return List_.GetObjectEnumerator(); }
int32_t NonGenericListFace::Count() { return List_.get_Count(); }
bool NonGenericListFace::IsSynchronized() { return List_.get_IsSynchronized(); }
TObject* NonGenericListFace::SyncRoot() { return List_.get_SyncRoot(); }
void NonGenericListFace::CopyTo(ObjectArray& a, int32_t arrayIndex) { List_.CopyTo_Object(a, arrayIndex); }
bool NonGenericListFace::IsReadOnly() { return List_.get_IsReadOnly(); }
CObject NonGenericListFace::get_Item(int32_t index) { return List_.get_Item_Object(index); }
void NonGenericListFace::set_Item(int32_t index, const CObject& value) { List_.set_Item_Object(index, value); }
int32_t NonGenericListFace::Add(const CObject& value) { return List_.Add_Object(value); }
// Clear and RemoveAt carry no element, so they need no _Object variant and go straight to the
// owner's own operation.
void NonGenericListFace::Clear() { List_.Clear(); }
bool NonGenericListFace::Contains(const CObject& value) { return List_.Contains_Object(value); }
int32_t NonGenericListFace::IndexOf(const CObject& value) { return List_.IndexOf_Object(value); }
void NonGenericListFace::Insert(int32_t index, const CObject& value) { List_.Insert_Object(index, value); }
void NonGenericListFace::RemoveAt(int32_t index) { List_.RemoveAt(index); }
void NonGenericListFace::Remove(const CObject& value) { List_.Remove_Object(value); }

NonGenericDictionaryFace::NonGenericDictionaryFace(CNonGenericictionaryBase& dictionary)
    : TearOff(dictionary), Dictionary_(dictionary) {}

Ref<IEnumerator> NonGenericDictionaryFace::GetEnumerator() { return Dictionary_.GetObjectEnumerator(); }
int32_t NonGenericDictionaryFace::Count() { return Dictionary_.get_Count(); }
bool NonGenericDictionaryFace::IsSynchronized() { return Dictionary_.get_IsSynchronized(); }
TObject* NonGenericDictionaryFace::SyncRoot() { return Dictionary_.get_SyncRoot(); }
void NonGenericDictionaryFace::CopyTo(ObjectArray& a, int32_t arrayIndex) { Dictionary_.CopyTo_Object(a, arrayIndex); }
CObject NonGenericDictionaryFace::get_Item(const CObject& key) { return Dictionary_.get_Item_Object(key); }
void NonGenericDictionaryFace::set_Item(const CObject& key, const CObject& value) {
  Dictionary_.set_Item_Object(key, value);
}
Ref<ICollection> NonGenericDictionaryFace::Keys() { return Dictionary_.get_Keys_Object(); }
Ref<ICollection> NonGenericDictionaryFace::Values() { return Dictionary_.get_Values_Object(); }
void NonGenericDictionaryFace::Add(const CObject& key, const CObject& value) { Dictionary_.Add_Object(key, value); }
void NonGenericDictionaryFace::Clear() { Dictionary_.Clear(); }
bool NonGenericDictionaryFace::ContainsKey(const CObject& key) { return Dictionary_.ContainsKey_Object(key); }
void NonGenericDictionaryFace::Remove(const CObject& key) { Dictionary_.Remove_Object(key); }
// value is handed through by reference, so what the caller finds in it after a miss is decided by
// the owner's TryGetValue_Object.
bool NonGenericDictionaryFace::TryGetValue(const CObject& key, CObject& value) {
  return Dictionary_.TryGetValue_Object(key, value);
}

}  // namespace internal


// Retaining a face pointer raises the list's own count, because the face forwards _AddRef to its
// owner. Ids the face does not know arrive here from TearOff::QueryInterface, so the fallback must
// go to the base class; asking Face_ again would recurse without end.
Ref<IInterface> CNonGenericListBase::QueryInterface(const GUID& iid) {
  if (iid == IList::IID) return Ref<IInterface>::Retain(static_cast<IList*>(&Face_));
  if (iid == ICollection::IID) return Ref<IInterface>::Retain(static_cast<ICollection*>(&Face_));
  if (iid == IEnumerable::IID) return Ref<IInterface>::Retain(static_cast<IEnumerable*>(&Face_));
  return TBaseInterfacedObject::QueryInterface(iid);
}

// Same scheme as the list, with IDictionary in place of IList. A query for ICollection or
// IEnumerable reaches the dictionary's face, not the collections returned by Keys or Values.
Ref<IInterface> CNonGenericictionaryBase::QueryInterface(const GUID& iid) {
  if (iid == IDictionary::IID) return Ref<IInterface>::Retain(static_cast<IDictionary*>(&Face_));
  if (iid == ICollection::IID) return Ref<IInterface>::Retain(static_cast<ICollection*>(&Face_));
  if (iid == IEnumerable::IID) return Ref<IInterface>::Retain(static_cast<IEnumerable*>(&Face_));
  return TBaseInterfacedObject::QueryInterface(iid);
}

}  // namespace zelqo
