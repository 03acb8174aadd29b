/*
 * Keeps the handlers in ascending serial order, so that a running call can find its place again
 * after the list has changed.
 */
#include "framework/system/Delegate.h"

#include <algorithm>

namespace zelqo {

void Delegate::AddEntry(void* object, AnyCode code) {
  Events_.push_back(Entry{object, code, NextSerial_++});
}

void Delegate::RemoveEntry(void* object, AnyCode code) noexcept {
  auto it = std::find_if(Events_.begin(), Events_.end(),
                         [&](const Entry& e) { return e.Object == object && e.Code == code; });
  if (it != Events_.end()) Events_.erase(it);
}

size_t Delegate::FirstAfter(uint64_t serial) const noexcept {
  // Binary search works because entries join at the end and erasing keeps their order.
  auto it = std::upper_bound(Events_.begin(), Events_.end(), serial,
                             [](uint64_t s, const Entry& e) { return s < e.Serial; });
  return static_cast<size_t>(it - Events_.begin());
}

}  // namespace zelqo
