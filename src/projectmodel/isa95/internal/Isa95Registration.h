// The published properties of the ISA-95 classes (the unit editor snapshots a unit's
// DataType and Description; the resource editor binds "CCRType"), registered at the project
// model's start-up and dropped at its shut-down.
#pragma once

namespace zelqo::internal {

void RegisterIsa95Classes();
void UnregisterIsa95Classes();

}  // namespace zelqo::internal
