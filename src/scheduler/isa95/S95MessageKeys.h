// The catalogue keys of the messages the ISA-95 engine adds to those of the base engine
// (scheduler/core/ScheduleMessageKeys.h).
#pragma once

namespace zelqo::ScheduleMessageKey {

inline constexpr char16_t NoRequirementDuration[] = u"NoRequirementDuration";
inline constexpr char16_t LoadingOffsetGreaterThanDuration[] = u"LoadingOffsetGreaterThanDuration";
inline constexpr char16_t NoCapableResourcesFound[] = u"NoCapableResourcesFound";
inline constexpr char16_t InvalidCombinationOfRequirements[] = u"InvalidCombinationOfRequirements";
inline constexpr char16_t TaskScheduleFailed[] = u"TaskScheduleFailed";

}  // namespace zelqo::ScheduleMessageKey
