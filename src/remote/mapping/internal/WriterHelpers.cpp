/*
 * Supplies the identity and value-text steps for the writers; the ID is set before the version is
 * demanded, so a raise leaves the struct with its ID filled.
 */
#include "remote/mapping/internal/WriterHelpers.h"

#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/RequireInterface.h"

namespace zelqo::internal {

void WriteIdentity(const Ref<IInterfaceWithID>& object, contract::UpdateableObject& wire) {
  wire.set_ID(ToWireID(object->get_ID()));
  wire.set_Version(RequireInterface<IVersionedObject>(object)->GetVersion());
}

CString ValueText(const CObject& value) { return value.IsNull() ? CString(u"") : value.ToString(); }

}  // namespace zelqo::internal
