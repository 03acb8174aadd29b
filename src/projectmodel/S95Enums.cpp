/*
 * Defines the descriptors that the enumeration classes' GetType refers to; constinit rules out
 * dynamic initialization order problems.
 */
#include "projectmodel/S95Enums.h"

namespace zelqo {

constinit TypeInfo LoadingTypeInfo{u"Loading", TypeKind::Record};
constinit TypeInfo ScheduleAcrossShiftsTypeInfo{u"ScheduleAcrossShifts", TypeKind::Record};
constinit TypeInfo PropertyOperatorTypeInfo{u"PropertyOperator", TypeKind::Record};

}  // namespace zelqo
