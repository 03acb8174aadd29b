// TResourceClassSelection: what a requirement's "ResourceSelection" hands a picker: the
// requirement's resource and class in one value. It has no interface of its own; asked for
// IS95ResourceClass it hands out its class, asked for IResource its resource.
//
//   CObject sel = requirement->get_ResourceSelection();
//   Query<IS95ResourceClass>(sel.ToInterface());   // the class, when the selection has one
//
// Lifetime: reference-counted; holds both references. Thread rules: none.
#pragma once

#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

class TResourceClassSelection : public TBaseInterfacedObject {
 public:
  TResourceClassSelection(const Ref<IResource>& resource, const Ref<IS95ResourceClass>& resourceClass)
      : Resource_(resource), ResourceClass_(resourceClass) {}

  Ref<IInterface> QueryInterface(const GUID& iid) override;
  // "{0}" with the resource or with the class, "{0} [{1}]" with the class and the resource
  // when it has both; empty when it has neither.
  CString ToString() override;

 private:
  Ref<IResource> Resource_;
  Ref<IS95ResourceClass> ResourceClass_;
};

}  // namespace zelqo
