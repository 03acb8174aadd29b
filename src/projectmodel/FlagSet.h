// FlagSet: a set of up to eight members of a native enumeration, one bit per member
// (member n is bit 2^n), as the schedule results, calendar-rule kinds and availability-point
// flags are stored.
//
//   ScheduleResultFlags r{ScheduleResult_Failed};     // bits 0b10
//   r = r | ScheduleResult_TaskCanStart;               // bits 0b1010
//
// A value; thread rules: none needed.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zelqo {

template <class Flag>
class FlagSet {
 public:
  constexpr FlagSet() noexcept = default;
  constexpr FlagSet(Flag flag) noexcept : Bits_(Bit(flag)) {}
  constexpr FlagSet(std::initializer_list<Flag> flags) noexcept {
    for (Flag f : flags) Bits_ |= Bit(f);
  }
  static constexpr FlagSet FromBits(uint8_t bits) noexcept {
    FlagSet s;
    s.Bits_ = bits;
    return s;
  }

  constexpr uint8_t Bits() const noexcept { return Bits_; }
  constexpr bool Contains(Flag flag) const noexcept { return (Bits_ & Bit(flag)) != 0; }
  constexpr bool IsEmpty() const noexcept { return Bits_ == 0; }

  friend constexpr FlagSet operator|(FlagSet a, FlagSet b) noexcept { return FromBits(a.Bits_ | b.Bits_); }
  friend constexpr FlagSet operator&(FlagSet a, FlagSet b) noexcept { return FromBits(a.Bits_ & b.Bits_); }
  friend constexpr bool operator==(FlagSet a, FlagSet b) noexcept { return a.Bits_ == b.Bits_; }

 private:
  static constexpr uint8_t Bit(Flag flag) noexcept { return static_cast<uint8_t>(1u << static_cast<unsigned>(flag)); }

  uint8_t Bits_ = 0;
};

}  // namespace zelqo
