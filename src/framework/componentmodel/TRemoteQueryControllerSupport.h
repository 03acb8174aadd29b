// TRemoteQueryControllerSupport: the base of the large model objects a component hosts
// (data models and their views, the project model, schedulers, the style-sheet parser).
//
// It answers interface queries in three places: the host component's reference (so that
// streaming can find the component behind an interface-typed property), the object's own
// interfaces, and then any query controllers registered at run time, in registration order:
//
//   model->AddQueryController(dataset.get());    // the model now answers what the dataset does
//   ...
//   model->RemoveQueryController(dataset.get()); // before the dataset goes
//
// Lifetime: neither the component reference nor the controllers are counted: the host and
// the controllers own the model, never the other way round, and each registrant removes its
// registration before it goes away. Thread rules: none; hosts register on the GUI thread.
#pragma once

#include <vector>

#include "framework/system/BaseInterface.h"

namespace zelqo {

// The host component's side of an interface-typed component property: streaming stores such
// a property as the name of the component that implements it.
class IInterfaceComponentReference : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{E28B1858-EC86-4559-8FCD-6B4F824151ED}");

  // The component behind the interface (not counted).
  virtual TObject* GetComponent() = 0;

 protected:
  ~IInterfaceComponentReference() = default;
};

class IRemoteQueryControllerSupport : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{DACD9408-98F4-43FA-A18C-CDE3D113E31E}");

  virtual IInterfaceComponentReference* get_InterfaceComponentReference() = 0;
  // Registers (or with null removes) the host's reference; not counted.
  virtual void set_InterfaceComponentReference(IInterfaceComponentReference* value) = 0;
  // Appends a controller (not counted); the same one may be added more than once.
  virtual void AddQueryController(IInterface* controller) = 0;
  // Removes the first registration of controller; an unknown one fails an assertion
  // ("QueryController could not be found") and changes nothing.
  virtual void RemoveQueryController(IInterface* controller) = 0;

 protected:
  ~IRemoteQueryControllerSupport() = default;
};

class TRemoteQueryControllerSupport : public Implements<TBaseInterfacedObject, IRemoteQueryControllerSupport> {
 public:
  // Order: the registered component reference (for its own id), the interfaces the class
  // answers, then each controller until one answers. Descendants listed with Implements<>
  // answer their own interfaces before this runs.
  Ref<IInterface> QueryInterface(const GUID& iid) override;

  IInterfaceComponentReference* get_InterfaceComponentReference() override { return InterfaceComponentReference_; }
  void set_InterfaceComponentReference(IInterfaceComponentReference* value) override {
    InterfaceComponentReference_ = value;
  }
  void AddQueryController(IInterface* controller) override;
  void RemoveQueryController(IInterface* controller) override;

 private:
  std::vector<IInterface*> QueryControllers_;                     // not counted
  IInterfaceComponentReference* InterfaceComponentReference_ = nullptr;  // not counted
};

}  // namespace zelqo
