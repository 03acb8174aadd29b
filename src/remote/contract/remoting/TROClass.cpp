/*
 * Runs the stored factory here, where TROComplexType is a complete type.
 */
#include "remote/contract/remoting/TROClass.h"

#include "remote/contract/remoting/TROComplexType.h"

namespace zelqo {

Ref<TROComplexType> TROClass::CreateInstance() const { return Create_(); }

}  // namespace zelqo
