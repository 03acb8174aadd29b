// TResourceList: the application's resources, an observable list (CObject values holding
// IResource) that reports every change and passes on its resources' property changes.
#pragma once

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

class TResourceList : public Implements<ObservableCollectionEx, IResourceList, IAddingNew> {
 public:
  // Null when the item is no resource.
  Ref<IResource> get_Item_resource(int32_t index) override;
  void set_Item_resource(int32_t index, const Ref<IResource>& value) override;
  Ref<IResource> Lookup(const CObject& id) override;
  // A new resource from the installed factory with a null ID, not added.
  CObject AddingNew() override;
  // A new list from the installed factory holding a clone of every resource; a resource
  // that cannot be cloned raises InvalidCastException.
  CObject Clone() override;
};

}  // namespace zelqo
