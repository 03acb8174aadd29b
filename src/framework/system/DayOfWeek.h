// DayOfWeek: the day of a date, Sunday 0 … Saturday 6 (CDateTime::DayOfWeek, calendars,
// the week start of date arithmetic).
//
//   if (date.DayOfWeek() == DayOfWeek::Saturday) ...
//
// A record around one integer; FromInteger does not check the range. As the framework has it,
// there is no >= operator.
#pragma once

#include <cstdint>

namespace zelqo {

class DayOfWeek {
 public:
  enum Day : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

  constexpr DayOfWeek() noexcept = default;
  constexpr DayOfWeek(Day day) noexcept : Value(day) {}

  static constexpr DayOfWeek FromInteger(int32_t value) noexcept {
    DayOfWeek d;
    d.Value = value;
    return d;
  }
  constexpr int32_t ToInteger() const noexcept { return Value; }

  friend constexpr bool operator==(DayOfWeek a, DayOfWeek b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator!=(DayOfWeek a, DayOfWeek b) noexcept { return a.Value != b.Value; }
  friend constexpr bool operator>(DayOfWeek a, DayOfWeek b) noexcept { return a.Value > b.Value; }
  friend constexpr bool operator<(DayOfWeek a, DayOfWeek b) noexcept { return a.Value < b.Value; }
  friend constexpr bool operator<=(DayOfWeek a, DayOfWeek b) noexcept { return a.Value <= b.Value; }

  int32_t Value = Sunday;
};

}  // namespace zelqo
