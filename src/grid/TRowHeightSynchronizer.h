// TRowHeightSynchronizer: the form component that holds one row-height collection, so that a
// tree/grid and a Gantt chart on a form share it (RowHeights = RowHeightSynchronizer1). A
// query of the component for IRowHeightCollection answers the collection, and the collection
// carries the component as its component reference, so the form reader resolves the
// reference to the shared collection and the form writer writes the component's name back.
//
//   auto* sync = new TRowHeightSynchronizer(form);
//   Ref<IRowHeightCollection> heights = sync->get_Synchronizer();
//
// Lifetime: owned by its owner component. The collection outlives it while controls hold
// it: freeing the component only takes its reference off the collection. Thread rules: GUI
// thread only.
#pragma once

#include "data/ComponentReference.h"
#include "grid/TRowHeightCollection.h"
#include "platform/TComponent.h"

namespace zelqo {

class TRowHeightSynchronizer : public platform::TComponent, public TObject, public virtual IInterface {
 public:
  explicit TRowHeightSynchronizer(platform::TComponent* owner) : platform::TComponent(owner) {}
  ~TRowHeightSynchronizer() override;

  // Created on first read, with this component as its component reference.
  Ref<IRowHeightCollection> get_Synchronizer();

  // IRowHeightCollection answers the collection, IInterfaceComponentReference this
  // component; no counting.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }

 private:
  ComponentReference Reference_{this};
  Ref<IRowHeightCollection> Synchronizer_;
};

}  // namespace zelqo
