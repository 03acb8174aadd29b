// Interlocked: atomic operations on plain integers shared between threads (the drawing
// layer takes and releases a busy flag with CompareExchange).
#pragma once

#include <atomic>
#include <cstdint>

namespace zelqo {

class Interlocked {
 public:
  Interlocked() = delete;

  // Atomically: when location equals comparand it becomes value. Returns the previous value.
  static int32_t CompareExchange(int32_t& location, int32_t value, int32_t comparand) noexcept {
    std::atomic_ref<int32_t>(location).compare_exchange_strong(comparand, value);
    return comparand;
  }
};

}  // namespace zelqo
