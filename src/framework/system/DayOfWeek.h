// DayOfWeek: the day of a date, Sunday 0 … Saturday 6 (CDateTime::DayOfWeek, calendars,
// the week start of date arithmetic).
//
//   if (date.DayOfWeek() == DayOfWeek::Saturday) ...
//
// A record around one integer; FromInteger does not check the range. As the framework has it,
// there is no >= operator.
#pragma once

#include <cstdint>

#include "framework/system/Type.h"
#include "framework/system/TypeInfo.h"

namespace zelqo {

inline constexpr const char16_t* DayOfWeekNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                      u"Thursday", u"Friday", u"Saturday"};
// The record's type information, under which its display names are registered.
inline constinit TypeInfo DayOfWeekTypeInfo{u"DayOfWeek", TypeKind::Record, nullptr, DayOfWeekNames};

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
  // Kind System_Enum with the record's type information.
  static Type GetType() noexcept { return Type(System_Enum, &DayOfWeekTypeInfo); }

  friend constexpr bool operator==(DayOfWeek a, DayOfWeek b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator!=(DayOfWeek a, DayOfWeek b) noexcept { return a.Value != b.Value; }
  friend constexpr bool operator>(DayOfWeek a, DayOfWeek b) noexcept { return a.Value > b.Value; }
  friend constexpr bool operator<(DayOfWeek a, DayOfWeek b) noexcept { return a.Value < b.Value; }
  friend constexpr bool operator<=(DayOfWeek a, DayOfWeek b) noexcept { return a.Value <= b.Value; }

  int32_t Value = Sunday;
};

}  // namespace zelqo
