// The version rule that every reader of a versioned struct applies before it copies fields:
//
//   if (!ApplyVersionRule(task, *wire)) return;   // older, or only a version: no fields
//
// An older struct (signed 64-bit comparison) changes nothing; an equal or newer one sets the
// object's version first and lets the fields be copied only when the struct carries data.
// An object without IVersionedObject raises InvalidCastException "Interface not supported".
#pragma once

#include "framework/system/BaseInterface.h"
#include "remote/contract/UpdateableObject.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/extenders/ServiceState.h"
#include "remote/mapping/internal/RequireInterface.h"

namespace zelqo {

// True when the struct's fields are to be copied into object.
bool ApplyVersionRule(const Ref<IInterface>& object, const contract::UpdateableObject& wire);

// The object holds what the service now has of it (when it keeps an IServiceState<Fields>).
template <class Fields, class I>
void RememberServiceState(const Ref<I>& object, const Fields& fields) {
  if (Ref<IServiceState<Fields>> state = Query<IServiceState<Fields>>(object)) state->set_ServiceState(fields);
}

// The version rule, for an object that keeps what the service has of it. A struct without
// data that is not older is the answer to this client's own save: what the object holds is
// what it sent, and so what the service now holds.
template <class Fields, class I>
bool ApplyVersionRuleRemembering(const Ref<I>& object, const contract::UpdateableObject& wire) {
  if (ApplyVersionRule(object, wire)) return true;
  if (!wire.get_ContainsData() && internal::RequireInterface<IVersionedObject>(object)->GetVersion() == wire.get_Version())
    RememberServiceState(object, Fields::Of(object));
  return false;
}

}  // namespace zelqo
