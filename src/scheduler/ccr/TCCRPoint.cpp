/*
 * Both constructors hand their arguments to AvailabilityPoint and leave the task list null.
 */
#include "scheduler/ccr/TCCRPoint.h"

namespace zelqo {

TCCRPoint::TCCRPoint(const Ref<IAvailabilityPoint>& copy) : Implements(copy) {}

TCCRPoint::TCCRPoint(const CDateTime& date, double units, AvailabilityPointFlags flags)
    : Implements(date, units, flags) {}

}  // namespace zelqo
