// The published properties of the extended model classes (list datasets and the property
// editor read them), registered at the service client's start-up and dropped at its
// shut-down.
#pragma once

namespace zelqo::internal {

void RegisterExtendedClasses();
void UnregisterExtendedClasses();

}  // namespace zelqo::internal
