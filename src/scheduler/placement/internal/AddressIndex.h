// AddressIndex: what a placement run found for an object, by the object's address — a flat
// table with linear probing. A run keeps one entry per task; std::unordered_map chases a
// separately allocated node behind every bucket, which a run over a large project pays for in
// cache misses at every step.
//
//   AddressIndex<RunNode> index;
//   index.Reserve(tasks);
//   if (RunNode* known = index.Find(information)) ...; else index.Insert(information, node);
//
// Keys are never null; an entry stays until Clear. Thread rules: none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelqo::placement_internal {

template <class Value>
class AddressIndex {
 public:
  Value* Find(const void* key) const {
    if (Slots_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & Mask_) {
      if (Slots_[i].first == key) return Slots_[i].second;
      if (!Slots_[i].first) return nullptr;
    }
  }
  // key must not be in the index yet.
  void Insert(const void* key, Value* value) {
    if (2 * (Used_ + 1) > Slots_.size()) Grow(2 * (Used_ + 1));
    size_t i = SlotOf(key);
    while (Slots_[i].first) i = (i + 1) & Mask_;
    Slots_[i] = {key, value};
    ++Used_;
  }
  // Room for count entries without growing.
  void Reserve(size_t count) {
    if (2 * count > Slots_.size()) Grow(2 * count);
  }
  void Clear() {
    Slots_.clear();
    Used_ = 0;
    Mask_ = 0;
    Shift_ = 64;
  }

 private:
  // Fibonacci hashing of the address: the low bits of heap addresses repeat.
  size_t SlotOf(const void* key) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * UINT64_C(0x9E3779B97F4A7C15)) >> Shift_);
  }
  void Grow(size_t atLeast) {
    size_t size = 16;
    int shift = 60;
    while (size < atLeast) {
      size *= 2;
      --shift;
    }
    std::vector<std::pair<const void*, Value*>> old(size);
    old.swap(Slots_);
    Mask_ = size - 1;
    Shift_ = shift;
    Used_ = 0;
    for (const auto& [key, value] : old)
      if (key) Insert(key, value);
  }

  std::vector<std::pair<const void*, Value*>> Slots_;
  size_t Used_ = 0;
  size_t Mask_ = 0;
  int Shift_ = 64;
};

}  // namespace zelqo::placement_internal
