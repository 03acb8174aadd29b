// TBaseInterfacedComponent: the base of the non-visual components a form holds (the style
// sheet, the time-scale configuration). It is a platform component that also speaks the
// framework's interface language, without reference counting: the form owns it.
//
//   auto* sheet = new TStylesheet(form);                 // freed by the form
//   Ref<IBaseInterface> any = Ref<IBaseInterface>::Retain(sheet);
//   any = nullptr;                                        // does not free it
//
// Its published properties of framework types (texts, values, spans, dates, serialisable
// objects) are stored in the form file as extra properties named with a trailing "_"
// (DefineSerializableProperties).
//
// Lifetime: owned by its owner component (or whoever made it without one); interface
// references never keep it alive. Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "framework/system/BaseInterface.h"
#include "platform/TComponent.h"

namespace zelqo {

class TBaseInterfacedComponent : public platform::TComponent,
                                 public TObject,
                                 public virtual IBaseInterface,
                                 public virtual IInterfaceComponentReference {
 public:
  explicit TBaseInterfacedComponent(platform::TComponent* owner) : platform::TComponent(owner) {}

  // IInterface: IInterface, IBaseInterface and IInterfaceComponentReference; no counting.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }

  // IBaseInterface
  int GetRefCount() override { return -1; }
  int32_t GetHashCode() override { return 0; }
  TObject* GetObject() override { return this; }
  Type GetType() override;
  // False, also for the component itself.
  bool Equals(const CObject& other) override;
  // The component's Name.
  CString ToString() override;

  // IInterfaceComponentReference: the component itself.
  TObject* GetComponent() override { return this; }

  // The platform's definitions, then the framework-typed published properties.
  void DefineProperties(platform::TFiler& filer) override;
};

}  // namespace zelqo
