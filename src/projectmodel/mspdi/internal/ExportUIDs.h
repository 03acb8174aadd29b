// The UIDs an export writes. Model IDs need not be positive (an import hands out -1, -2, …),
// but the format reads a UID of -1 as "none" and -65535 as "no resource", and a reader keeps
// only what it can find again by UID. So after an export has written its elements, every
// element whose UID is not a positive 32-bit number, or repeats one met before in its
// container, gets a positive UID of its own, unique in that container, and every reference
// to it (BaseCalendarUID, CalendarUID, PredecessorUID, TaskUID, ResourceUID) follows.
//
//   GivePositiveUIDs(*document);   // then the document reads back what was written
#pragma once

#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo::mspdi_internal {

void GivePositiveUIDs(MspdiDocument& document);

}  // namespace zelqo::mspdi_internal
