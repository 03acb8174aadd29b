// ComponentReference: how a model object hosted by a component (a dataset over a model, a
// view component) finds its host: registered as the model's InterfaceComponentReference, it
// answers the host component. It lives inside the host and is not counted.
//
//   ComponentReference reference{this};
//   model->set_InterfaceComponentReference(&reference);   // cleared again before the host goes
#pragma once

#include "framework/componentmodel/TRemoteQueryControllerSupport.h"

namespace zelqo {

class ComponentReference : public virtual IInterfaceComponentReference {
 public:
  explicit ComponentReference(TObject* component) : Component_(component) {}
  ComponentReference(const ComponentReference&) = delete;
  ComponentReference& operator=(const ComponentReference&) = delete;
  virtual ~ComponentReference() = default;

  Ref<IInterface> QueryInterface(const GUID& iid) override {
    if (iid == IInterfaceComponentReference::IID || iid == IInterface::IID)
      return Ref<IInterface>::Retain(static_cast<IInterfaceComponentReference*>(this));
    return nullptr;
  }
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }
  TObject* GetComponent() override { return Component_; }

 private:
  TObject* Component_;  // the host; not counted
};

}  // namespace zelqo
