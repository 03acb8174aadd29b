// FlagSet: a set of the members of a small native enumeration, member n stored as bit
// 1 << n in Storage (8 bits unless a larger set needs 16 or 32), as the schedule results,
// calendar-rule kinds, the tree's options and states and the chart's bar options are held.
//
//   ScheduleResultFlags r{ScheduleResult_Failed};     // bits 0b10
//   r = r | ScheduleResult_TaskCanStart;               // bits 0b1010
//   r.Exclude(ScheduleResult_Failed);                  // bits 0b1000
//
// One template for every library, so that headers of different libraries can meet in one
// source file. A value; thread rules: none needed.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zelqo {

template <class Flag, class Storage = uint8_t>
class FlagSet {
 public:
  constexpr FlagSet() noexcept = default;
  constexpr FlagSet(Flag flag) noexcept : Bits_(Bit(flag)) {}
  constexpr FlagSet(std::initializer_list<Flag> flags) noexcept {
    for (Flag f : flags) Include(f);
  }
  static constexpr FlagSet FromBits(Storage bits) noexcept {
    FlagSet s;
    s.Bits_ = bits;
    return s;
  }

  constexpr Storage Bits() const noexcept { return Bits_; }
  // The same, under the name the grid uses.
  constexpr Storage GetBits() const noexcept { return Bits_; }
  constexpr bool Contains(Flag f) const noexcept { return (Bits_ & Bit(f)) != 0; }
  constexpr bool IsEmpty() const noexcept { return Bits_ == 0; }
  constexpr FlagSet& Include(Flag f) noexcept {
    Bits_ = static_cast<Storage>(Bits_ | Bit(f));
    return *this;
  }
  constexpr FlagSet& Exclude(Flag f) noexcept {
    Bits_ = static_cast<Storage>(Bits_ & ~Bit(f));
    return *this;
  }

  friend constexpr FlagSet operator|(FlagSet a, FlagSet b) noexcept {
    return FromBits(static_cast<Storage>(a.Bits_ | b.Bits_));
  }
  friend constexpr FlagSet operator&(FlagSet a, FlagSet b) noexcept {
    return FromBits(static_cast<Storage>(a.Bits_ & b.Bits_));
  }
  friend constexpr bool operator==(FlagSet a, FlagSet b) noexcept { return a.Bits_ == b.Bits_; }

 private:
  static constexpr Storage Bit(Flag f) noexcept { return static_cast<Storage>(Storage{1} << static_cast<unsigned>(f)); }

  Storage Bits_ = 0;
};

}  // namespace zelqo
