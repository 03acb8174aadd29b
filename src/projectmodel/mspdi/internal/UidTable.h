// UidTable: values by a file's integer UID — a flat table with linear probing. The import
// looks a task up by UID for every parent and link, the document its elements by UID for
// every link and task; std::unordered_map chases a separately allocated node behind every
// bucket, a second cache miss per look-up in a large file.
//
//   UidTable<Ref<ITask>> tasks;
//   tasks.Reserve(count);
//   if (!tasks.Find(uid)) tasks.Insert(uid, task);
//
// An entry stays until Clear. Thread rules: none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelqo::mspdi_internal {

template <class Value, class Key = int32_t>
class UidTable {
 public:
  // Null when the key is absent.
  const Value* Find(Key key) const {
    if (Slots_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & Mask_) {
      const Slot& slot = Slots_[i];
      if (!slot.Used) return nullptr;
      if (slot.Id == key) return &slot.Item;
    }
  }
  Value* Find(Key key) { return const_cast<Value*>(static_cast<const UidTable*>(this)->Find(key)); }
  // key must not be in the table yet; answers the stored value.
  Value& Insert(Key key, Value value) {
    if (2 * (Used_ + 1) > Slots_.size()) Grow(2 * (Used_ + 1));
    size_t i = SlotOf(key);
    while (Slots_[i].Used) i = (i + 1) & Mask_;
    Slots_[i] = Slot{key, true, std::move(value)};
    ++Used_;
    return Slots_[i].Item;
  }
  // Room for count entries without growing.
  void Reserve(size_t count) {
    if (2 * count > Slots_.size()) Grow(2 * count);
  }
  bool Empty() const noexcept { return Used_ == 0; }
  void Clear() {
    Slots_.clear();
    Slots_.shrink_to_fit();
    Used_ = 0;
    Mask_ = 0;
    SizeBits_ = 0;
  }

 private:
  struct Slot {
    Key Id = 0;
    bool Used = false;
    Value Item{};
  };

  // Consecutive UIDs take consecutive slots, so looking them up in file order walks the
  // table's memory in order; the bits above the table's size are folded in, so that UIDs
  // in steps of a power of two still spread.
  size_t SlotOf(Key key) const {
    const uint64_t bits = static_cast<uint64_t>(key);
    return static_cast<size_t>((bits ^ (bits >> SizeBits_) ^ (bits >> (2 * SizeBits_))) & Mask_);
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
      if (slot.Used) Insert(slot.Id, std::move(slot.Item));
  }

  std::vector<Slot> Slots_;
  size_t Used_ = 0;
  size_t Mask_ = 0;
  int SizeBits_ = 0;
};

}  // namespace zelqo::mspdi_internal
