// What the writers share: the version a model object carries and the text of a property
// value.
#pragma once

#include <cstdint>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "projectmodel/IInterfaceWithID.h"
#include "remote/contract/UpdateableObject.h"

namespace zelqo::internal {

// ID and Version of object into wire; an object without a version raises.
void WriteIdentity(const Ref<IInterfaceWithID>& object, contract::UpdateableObject& wire);
// The text of a value; the null value gives the empty text.
CString ValueText(const CObject& value);

}  // namespace zelqo::internal
