// ProfileType: over which time a requirement loads its resource's profile in the load-factor
// profiler.
//   0  the scheduled intervals the ISA-95 engine gave the requirement;
//   1  the task's window: the earliest start of a forward pass to the latest finish of a
//      backward pass.
#pragma once

#include <cstdint>

namespace zelqo {

class ProfileType {
 public:
  static constexpr int32_t ScheduledIntervals = 0;
  static constexpr int32_t TaskWindow = 1;

  constexpr ProfileType() noexcept = default;
  constexpr ProfileType(int32_t v) noexcept : value(v) {}

  friend constexpr bool operator==(ProfileType a, ProfileType b) noexcept { return a.value == b.value; }

  int32_t value = ScheduledIntervals;
};

}  // namespace zelqo
