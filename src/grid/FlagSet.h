// FlagSet: a set of the members of a small enumeration, member n stored as bit 1 << n (the
// tree's options and pending states).
//
//   TreeOptions options{TreeOption_ShowHeaders};
//   if (options.Contains(TreeOption_ReadOnly)) ...
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zelqo {

template <class Flag, class Bits>
class FlagSet {
 public:
  constexpr FlagSet() = default;
  constexpr FlagSet(std::initializer_list<Flag> flags) {
    for (Flag f : flags) Include(f);
  }
  static constexpr FlagSet FromBits(Bits bits) {
    FlagSet set;
    set.Bits_ = bits;
    return set;
  }

  constexpr bool Contains(Flag f) const { return (Bits_ & Bit(f)) != 0; }
  constexpr FlagSet& Include(Flag f) {
    Bits_ = static_cast<Bits>(Bits_ | Bit(f));
    return *this;
  }
  constexpr FlagSet& Exclude(Flag f) {
    Bits_ = static_cast<Bits>(Bits_ & ~Bit(f));
    return *this;
  }
  constexpr bool IsEmpty() const { return Bits_ == 0; }
  constexpr Bits GetBits() const { return Bits_; }
  friend constexpr bool operator==(FlagSet, FlagSet) = default;

 private:
  static constexpr Bits Bit(Flag f) { return static_cast<Bits>(Bits{1} << static_cast<int>(f)); }

  Bits Bits_ = 0;
};

}  // namespace zelqo
