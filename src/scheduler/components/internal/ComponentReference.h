// The tie between a component and the model objects it hosts. A component hands its
// ComponentReference to each object it creates (IRemoteQueryControllerSupport), so that
// asking the object for IInterfaceComponentReference yields the component; the free
// notification of interface-typed properties (ReferenceInterface) finds the component to
// watch through that answer.
//
//   Reference_ = MakeRef<ComponentReference>(this);
//   Attach(application, Reference_.get());       // in the constructor
//   Attach(application, nullptr);                // in the destructor
//   Watched_.Set(*this, value);                  // a property that refers to another's object
//
// Lifetime: the component owns its reference object; the hosted objects hold it uncounted,
// so the component detaches them before it goes.
#pragma once

#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "platform/TComponent.h"

namespace zelqo::internal {

class ComponentReference : public Implements<TBaseInterfacedObject, IInterfaceComponentReference> {
 public:
  explicit ComponentReference(platform::TComponent* component) : Component_(component) {}
  // The component as the framework's object (the components of this library are both).
  TObject* GetComponent() override { return dynamic_cast<TObject*>(Component_); }
  platform::TComponent* Component() const noexcept { return Component_; }

 private:
  platform::TComponent* Component_;  // not counted: it owns this object
};

// Registers reference (null removes it) on an object that hosts component references.
void Attach(const Ref<IBaseInterface>& hosted, IInterfaceComponentReference* reference);

// The component behind value, or null.
platform::TComponent* ComponentOf(const Ref<IBaseInterface>& value);

// An interface-typed property whose implementing component is watched (the platform's
// ReferenceInterface): the owner of the property hears of that component's end through its
// Notification and then forgets the value. The watched component is kept from the moment the
// value is set, so the end of a component is recognised after its hosted objects have let go
// of their reference.
class WatchedInterface {
 public:
  // Stops watching the previous value's component and watches value's.
  void Set(platform::TComponent& self, const Ref<IBaseInterface>& value);
  // Whether component is the one behind the value; then it is forgotten.
  bool Ended(platform::TComponent* component);

 private:
  platform::TComponent* Component_ = nullptr;  // not counted
};

}  // namespace zelqo::internal
