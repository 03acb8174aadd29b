/*
 * Lets framework code that holds only an interface query a form component, read its name and type,
 * and store its framework-typed properties.
 */
#include "forms/TBaseInterfacedComponent.h"

#include "framework/serialization/CTypeSerializer.h"
#include "framework/system/Type.h"

namespace zelqo {

Ref<IInterface> TBaseInterfacedComponent::QueryInterface(const GUID& iid) {
  if (iid == IBaseInterface::IID) return Ref<IInterface>::Retain(static_cast<IBaseInterface*>(this));
  if (iid == IInterfaceComponentReference::IID)
    return Ref<IInterface>::Retain(static_cast<IInterfaceComponentReference*>(this));
  // Same base as for IBaseInterface above, so both queries answer the same pointer.
  if (iid == IInterface::IID) return Ref<IInterface>::Retain(static_cast<IBaseInterface*>(this));
  // An unsupported interface gives a null reference, which callers have to test.
  return nullptr;
}

Type TBaseInterfacedComponent::GetType() { return Type::FromObject(this); }

bool TBaseInterfacedComponent::Equals(const CObject&) { return false; }

CString TBaseInterfacedComponent::ToString() { return CString(Name()); }

void TBaseInterfacedComponent::DefineProperties(platform::TFiler& filer) {
  platform::TComponent::DefineProperties(filer);
  DefineSerializableProperties(*this, filer);
}

}  // namespace zelqo
