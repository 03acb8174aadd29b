/*
 * Links hosted objects to their component through interface queries, and tracks the component
 * behind a property value by free notifications.
 */
#include "scheduler/components/internal/ComponentReference.h"

namespace zelqo::internal {

void Attach(const Ref<IBaseInterface>& hosted, IInterfaceComponentReference* reference) {
  if (Ref<IRemoteQueryControllerSupport> host = Query<IRemoteQueryControllerSupport>(hosted))
    host->set_InterfaceComponentReference(reference);
}

platform::TComponent* ComponentOf(const Ref<IBaseInterface>& value) {
  if (!value) return nullptr;
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(value);
  return reference ? dynamic_cast<platform::TComponent*>(reference->GetComponent()) : nullptr;
}

void WatchedInterface::Set(platform::TComponent& self, const Ref<IBaseInterface>& value) {
  // The previous watch ends first, so changing values leaves no notification behind on the old
  // component.
  if (Component_) Component_->RemoveFreeNotification(&self);
  Component_ = ComponentOf(value);
  // A component that hosts the value itself needs no notice of its own end.
  if (Component_ == &self) Component_ = nullptr;
  if (Component_) Component_->FreeNotification(&self);
}

bool WatchedInterface::Ended(platform::TComponent* component) {
  // After one match the pointer is null, so a repeated notice returns false.
  if (!component || component != Component_) return false;
  Component_ = nullptr;
  return true;
}

}  // namespace zelqo::internal
