// The accounts of service/testing/seed.xml, whose passwords only the tests know (the file
// holds their MD5 digests), and the IDs the file gives.
#pragma once

#include <cstdint>

namespace zelqo::service::testing {

inline constexpr const char16_t* OwnerEmail = u"ann@example.com";
// MD5 of "zelqo-demo-1".
inline constexpr const char16_t* OwnerDigest = u"6a3ab4570382381e2cce224de2381cb6";
inline constexpr const char16_t* MemberEmail = u"ben@example.com";
// MD5 of "zelqo-demo-2".
inline constexpr const char16_t* MemberDigest = u"eb7ad9175bf118b6923d776a08bebd33";

inline constexpr int64_t OwnerId = 1;
inline constexpr int64_t DemoSpaceId = 5;
inline constexpr int64_t ParentCalendarId = 20;
inline constexpr int64_t ChildCalendarId = 21;
inline constexpr int64_t P1 = 100, P2 = 150, P3 = 160;

}  // namespace zelqo::service::testing
