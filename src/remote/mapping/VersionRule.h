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

namespace zelqo {

// True when the struct's fields are to be copied into object.
bool ApplyVersionRule(const Ref<IInterface>& object, const contract::UpdateableObject& wire);

}  // namespace zelqo
