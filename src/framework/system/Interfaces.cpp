/*
 * Funnels each query by id into one QueryInterface call; plain objects are first cross-cast to
 * IInterface, and null or a failed cast ends as false.
 */
#include "framework/system/Interfaces.h"

namespace zelqo {

IInterface* Interfaces::AsInterface(TObject* value) { return dynamic_cast<IInterface*>(value); }

bool Interfaces::Supports(IInterface* value, const GUID& iid) {
  Ref<IInterface> ignored;
  return Supports(value, iid, ignored);
}

bool Interfaces::Supports(IInterface* value, const GUID& iid, Ref<IInterface>& intf) {
  // Overwrites intf even on failure, dropping what it held.
  intf = value ? value->QueryInterface(iid) : nullptr;
  return static_cast<bool>(intf);
}

bool Interfaces::Supports(TObject* value, const GUID& iid) { return Supports(AsInterface(value), iid); }

bool Interfaces::Supports(TObject* value, const GUID& iid, Ref<IInterface>& intf) {
  return Supports(AsInterface(value), iid, intf);
}

}  // namespace zelqo
