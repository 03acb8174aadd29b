/*
 * Creates one row-height collection on first request, by the getter or by a query, and hands the
 * same one to each later caller. The collection points back at the component until the destructor
 * clears that link.
 */
#include "grid/TRowHeightSynchronizer.h"

namespace zelqo {

TRowHeightSynchronizer::~TRowHeightSynchronizer() {
  // The controls may keep the collection after the component is gone.
  if (Synchronizer_) Query<IRemoteQueryControllerSupport>(Synchronizer_)->set_InterfaceComponentReference(nullptr);
}

Ref<IRowHeightCollection> TRowHeightSynchronizer::get_Synchronizer() {
  if (!Synchronizer_) {
    Ref<TRowHeightCollection> collection = MakeRef<TRowHeightCollection>();
    // The collection receives the address of a member of this component, which is why the
    // destructor has to reset it.
    collection->set_InterfaceComponentReference(&Reference_);
    Synchronizer_ = collection;
  }
  return Synchronizer_;
}

Ref<IInterface> TRowHeightSynchronizer::QueryInterface(const GUID& iid) {
  if (iid == IRowHeightCollection::IID) return get_Synchronizer();
  if (iid == IInterfaceComponentReference::IID) return Reference_.QueryInterface(iid);
  if (iid == IInterface::IID) return Ref<IInterface>::Retain(static_cast<IInterface*>(this));
  return nullptr;
}

}  // namespace zelqo
