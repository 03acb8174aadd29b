// The storage of an array of the contract: a buffer whose length is the capacity, and the
// count of slots in use. Add grows by TROArray::GrownCapacity; Delete, Resize and Clear cut
// the capacity to the count. Callers check indexes first.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "remote/contract/remoting/TROArray.h"

namespace zelqo::contract::internal {

template <class T>
class ArrayStorage {
 public:
  int32_t Count() const noexcept { return Count_; }
  int32_t Capacity() const noexcept { return static_cast<int32_t>(Items_.size()); }
  T& operator[](int32_t index) noexcept { return Items_[static_cast<size_t>(index)]; }
  const T& operator[](int32_t index) const noexcept { return Items_[static_cast<size_t>(index)]; }

  int32_t Add(T value) {
    if (Count_ == Capacity()) Items_.resize(static_cast<size_t>(TROArray::GrownCapacity(Count_)));
    Items_[static_cast<size_t>(Count_)] = std::move(value);
    return Count_++;
  }
  // Drops the slot and moves the later ones down.
  void Delete(int32_t index) {
    Items_.erase(Items_.begin() + index);
    Items_.resize(static_cast<size_t>(--Count_));
  }
  // Drops the slots from the last down to count when shrinking; new slots hold T{}.
  void Resize(int32_t count) {
    for (int32_t i = Count_ - 1; i >= count; --i) Items_[static_cast<size_t>(i)] = T{};
    Items_.resize(static_cast<size_t>(count < Count_ ? count : Count_));
    Items_.resize(static_cast<size_t>(count));
    Count_ = count;
  }
  void Clear() {
    Items_.clear();
    Items_.shrink_to_fit();
    Count_ = 0;
  }

 private:
  std::vector<T> Items_;
  int32_t Count_ = 0;
};

}  // namespace zelqo::contract::internal
