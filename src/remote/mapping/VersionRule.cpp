/*
 * Gates the copying of fields by version; the interface is demanded before the comparison, so an
 * unversioned object raises even for an older struct.
 */
#include "remote/mapping/VersionRule.h"

#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/internal/RequireInterface.h"

namespace zelqo {

bool ApplyVersionRule(const Ref<IInterface>& object, const contract::UpdateableObject& wire) {
  Ref<IVersionedObject> versioned = internal::RequireInterface<IVersionedObject>(object);
  if (wire.get_Version() < versioned->GetVersion()) return false;
  versioned->SetVersion(wire.get_Version());
  return wire.get_ContainsData();
}

}  // namespace zelqo
