// The catalogue keys of the messages the engines raise: a message's ID is its key, and its
// text is the catalogue text of that key (ZelqoResources), formatted where it has
// placeholders.
//
//   scheduler->AddScheduleMessage(task, CObject(CString(ScheduleMessageKey::ConstraintRequiresADate)),
//                                 ZelqoResources::ConstraintRequiresADate(), Severity_Error);
#pragma once

namespace zelqo::ScheduleMessageKey {

inline constexpr char16_t CircularDependencies[] = u"CircularDependencies";
inline constexpr char16_t ProjectStartDateInvalid[] = u"ProjectStartDateInvalid";
inline constexpr char16_t ProjectDatesAreInvalid[] = u"ProjectDatesAreInvalid";
inline constexpr char16_t ConstraintRequiresADate[] = u"ConstraintRequiresADate";
inline constexpr char16_t ConstraintBeforeProjectStart[] = u"ConstraintBeforeProjectStart";
inline constexpr char16_t ConstraintAfterProjectEnd[] = u"ConstraintAfterProjectEnd";
inline constexpr char16_t ResourceMustBeSet[] = u"ResourceMustBeSet";
inline constexpr char16_t UnitsMustBeSet[] = u"UnitsMustBeSet";
inline constexpr char16_t TaskDurationTooLong[] = u"TaskDurationTooLong";
inline constexpr char16_t NegativeTaskDuration[] = u"NegativeTaskDuration";
inline constexpr char16_t PredecessorNotScheduled[] = u"PredecessorNotScheduled";
inline constexpr char16_t SuccessorNotScheduled[] = u"SuccessorNotScheduled";
inline constexpr char16_t TaskHasNoEndDate[] = u"TaskHasNoEndDate";
inline constexpr char16_t ResourceRequirementScheduleFailed[] = u"ResourceRequirementScheduleFailed";
inline constexpr char16_t TaskScheduledOutsideWindow[] = u"TaskScheduledOutsideWindow";
inline constexpr char16_t ConstraintViolation[] = u"ConstraintViolation";
inline constexpr char16_t PushOutStart[] = u"PushOutStart";
inline constexpr char16_t PushOutEnd[] = u"PushOutEnd";

}  // namespace zelqo::ScheduleMessageKey
