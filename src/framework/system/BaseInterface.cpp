/*
 * Gives the object model its default hash, text, equality and interface lookup. Hash and text come
 * from the object's address and run-time class. Instance equality compares hashes, so a class that
 * overrides GetHashCode also changes what it equals. The static comparisons settle nulls first,
 * two nulls being equal, before they touch either object.
 */
#include "framework/system/BaseInterface.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Type.h"
#include "framework/system/TypeInfo.h"

namespace zelqo {

int32_t TObject::GetHashCode() { return HashAddress(this); }

CString TObject::ToString() { return ClassName(); }

CString TObject::ClassName() const { return CString(ClassTypeInfo(typeid(*this))->Name); }

TBaseInterfacedObject::~TBaseInterfacedObject() {
  // 0: released by its last reference. 1: never adopted (its constructor threw). More means
  // someone deleted an object that references still point at: stop before they dangle.
  if (RefCount_.Current() > 1) {
    std::fputs("TBaseInterfacedObject destroyed while still referenced\n", stderr);
    std::abort();
  }
}

Ref<IInterface> TBaseInterfacedObject::QueryInterface(const GUID& iid) {
  if (iid == IBaseInterface::IID) return Ref<IInterface>::Retain(static_cast<IBaseInterface*>(this));
  if (iid == IInterface::IID) return Ref<IInterface>::Retain(static_cast<IInterface*>(this));
  return nullptr;
}

int32_t TBaseInterfacedObject::GetHashCode() { return TObject::GetHashCode(); }

Type TBaseInterfacedObject::GetType() { return Type::FromObject(this); }

bool TBaseInterfacedObject::Equals(const CObject& other) {
  if (other.IsNull()) return false;
  // Any value with the same hash counts as equal, even a boxed integer that holds this object's
  // hash.
  return GetHashCode() == other.GetHashCode();
}

CString TBaseInterfacedObject::ToString() { return ClassName(); }

bool TBaseInterfacedObject::Equals(const CObject& objA, const CObject& objB) {
  if (objA.IsNull() || objB.IsNull()) return objA.IsNull() && objB.IsNull();
  return CObject::Equals(objA, objB);
}

bool TBaseInterfacedObject::Equals(IBaseInterface* objA, IBaseInterface* objB) {
  if (!objA || !objB) return !objA && !objB;
  return objA->Equals(CObject(Ref<IBaseInterface>::Retain(objB)));
}

bool TBaseInterfacedObject::ReferenceEquals(IBaseInterface* a, IBaseInterface* b) {
  if (!a || !b) return !a && !b;
  // Pointers to two interfaces of one object can differ, so the object behind each is compared.
  return a->GetObject() == b->GetObject();
}

bool TBaseInterfacedObject::ReferenceEquals(const CObject& obj1, const CObject& obj2) {
  if (obj1.IsNull() || obj2.IsNull()) return obj1.IsNull() && obj2.IsNull();
  // An object and an interface of that same object differ in type and stop here. Equal plain
  // values, such as two boxed 1s, fall through to the final false.
  if (!(obj1.GetType() == obj2.GetType())) return false;
  if (obj1.GetKind() == System_Object && obj2.GetKind() == System_Object) return obj1.ToObject() == obj2.ToObject();
  if (obj1.GetKind() == System_Interface && obj2.GetKind() == System_Interface)
    return obj1.ToInterface()->GetObject() == obj2.ToInterface()->GetObject();
  return false;
}

}  // namespace zelqo
