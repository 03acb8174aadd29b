/*
 * Resolves a stored type name by trying built-in kinds first and registered classes second.
 */
#include "data/internal/DataTypeNames.h"

#include "framework/reflection/Assembly.h"
#include "framework/system/CException.h"

namespace zelqo::internal {

Type DataTypeByName(const CString& name) {
  Type kind = Type::GetTypeByName(name, false);
  // System_Unknown also marks a failed lookup, so the name itself tells a real "Unknown" apart.
  if (kind.GetInternalType() != System_Unknown || name == CString(u"Unknown")) return kind;
  // The instance serves only to read its dynamic class.
  if (Ref<TBaseInterfacedObject> instance = Assembly::CreateInstance(name))
    return Type::FromClass(typeid(*instance.get()));
  return Type::GetTypeByName(name, true);
}

}  // namespace zelqo::internal
