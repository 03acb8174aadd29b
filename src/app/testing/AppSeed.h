// The IDs of src/app/testing/seed.xml; its account is the local service's test owner
// (service/testing/SeedAccounts.h).
#pragma once

#include <cstdint>

namespace zelqo::testing::appseed {

inline constexpr int64_t WorksSpaceId = 5;
inline constexpr int64_t EmptySpaceId = 6;
inline constexpr int64_t ParentCalendarId = 20;
inline constexpr int64_t ChildCalendarId = 21;
inline constexpr int64_t Welder1 = 40, Welder2 = 41;
// The two resources' shared description.
inline constexpr const char16_t* WelderDescription = u"Welder";
inline constexpr int64_t FrameProject = 100, PaintProject = 150;

}  // namespace zelqo::testing::appseed
