// FlatIndex: values by an integer key or an address — one flat array with linear probing.
// Large runs (an import's UIDs, a placement run's objects) look up once per reference;
// std::unordered_map chases a separately allocated node behind every bucket, a second cache
// miss per look-up in a large project.
//
//   FlatIndex<int32_t, Ref<ITask>> tasks;
//   tasks.Reserve(count);
//   if (!tasks.Find(uid)) tasks.Insert(uid, task);
//
// Address keys are never null: a null address marks a free slot, so such a slot holds no
// flag. An entry stays until Clear. Thread rules: none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelqo {

namespace flat_index_internal {

template <class Key, class Value, bool = std::is_pointer_v<Key>>
struct Slot {
  Key Id{};
  bool Used = false;
  Value Item{};
  bool InUse() const noexcept { return Used; }
};

template <class Key, class Value>
struct Slot<Key, Value, true> {
  Key Id = nullptr;
  Value Item{};
  bool InUse() const noexcept { return Id != nullptr; }
};

}  // namespace flat_index_internal

template <class Key, class Value>
class FlatIndex {
  static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>, "keys are integers or addresses");

 public:
  // Null when the key is absent.
  const Value* Find(Key key) const {
    if (Slots_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & Mask_) {
      const Slot& slot = Slots_[i];
      if (!slot.InUse()) return nullptr;
      if (slot.Id == key) return &slot.Item;
    }
  }
  Value* Find(Key key) { return const_cast<Value*>(static_cast<const FlatIndex*>(this)->Find(key)); }
  // A copy of the value, or otherwise when the key is absent (for values that are pointers).
  Value ValueOr(Key key, Value otherwise) const {
    const Value* found = Find(key);
    return found ? *found : otherwise;
  }
  // key must not be in the index yet; answers the stored value.
  Value& Insert(Key key, Value value) {
    if (2 * (Used_ + 1) > Slots_.size()) Grow(2 * (Used_ + 1));
    size_t i = SlotOf(key);
    while (Slots_[i].InUse()) i = (i + 1) & Mask_;
    Slot& slot = Slots_[i];
    slot.Id = key;
    if constexpr (!std::is_pointer_v<Key>) slot.Used = true;
    slot.Item = std::move(value);
    ++Used_;
    return slot.Item;
  }
  // Room for count entries without growing.
  void Reserve(size_t count) {
    if (2 * count > Slots_.size()) Grow(2 * count);
  }
  bool Empty() const noexcept { return Used_ == 0; }
  // Forgets every entry and gives the memory back.
  void Clear() {
    Slots_.clear();
    Slots_.shrink_to_fit();
    Used_ = 0;
    Mask_ = 0;
    SizeBits_ = 0;
  }

 private:
  using Slot = flat_index_internal::Slot<Key, Value>;

  // Consecutive integers (UIDs in file order) take consecutive slots, so looking them up in
  // order walks the table's memory in order; the bits above the table's size are folded in,
  // so that steps of a power of two still spread. Addresses share their low bits and are
  // spread by Fibonacci hashing.
  size_t SlotOf(Key key) const {
    if constexpr (std::is_pointer_v<Key>) {
      return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * UINT64_C(0x9E3779B97F4A7C15)) >>
                                 (64 - SizeBits_));
    } else {
      const uint64_t bits = static_cast<uint64_t>(key);
      return static_cast<size_t>((bits ^ (bits >> SizeBits_) ^ (bits >> (2 * SizeBits_))) & Mask_);
    }
  }
  void Grow(size_t atLeast) {
    size_t size = 16;
    int bits = 4;
    while (size < atLeast) {
      size *= 2;
      ++bits;
    }
    std::vector<Slot> old(size);
    old.swap(Slots_);
    Mask_ = size - 1;
    SizeBits_ = bits;
    Used_ = 0;
    for (Slot& slot : old)
      if (slot.InUse()) Insert(slot.Id, std::move(slot.Item));
  }

  std::vector<Slot> Slots_;
  size_t Used_ = 0;
  size_t Mask_ = 0;
  int SizeBits_ = 0;
};

}  // namespace zelqo
