// The values of one locale as the Windows locale database holds them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelqo::internal {

struct LocaleData {
  uint32_t Lcid = 0;
  std::u16string Name;     // SNAME, "en-US"; empty for the invariant locale
  std::u16string Iso639;   // SISO639LANGNAME
  std::u16string Iso3166;  // SISO3166CTRYNAME
  std::u16string AM;       // S1159
  std::u16string PM;       // S2359
  std::u16string DateSeparator;
  std::u16string TimeSeparator;
  std::u16string ShortDate;
  std::u16string LongDate;
  std::u16string TimeFormat;
  std::u16string YearMonth;
  std::u16string Decimal;   // SDECIMAL
  std::u16string Thousand;  // STHOUSAND
  int CalendarType = 1;     // 1: localized Gregorian
  int FirstDayOfWeek = 6;   // Windows numbering: 0 Monday … 6 Sunday
  int FirstWeekOfYear = 0;  // 0 first day, 1 first full week, 2 first four-day week
  // Sunday first, as the framework lists them.
  std::array<std::u16string, 7> DayNames;
  std::array<std::u16string, 7> AbbrevDayNames;
  // 13 entries; the 13th is empty for a 12-month calendar.
  std::array<std::u16string, 13> MonthNames;
  std::array<std::u16string, 13> AbbrevMonthNames;
  // The forms a month name takes beside a day number; equal to the plain names in
  // languages without a genitive.
  std::array<std::u16string, 12> GenitiveMonthNames;
  std::array<std::u16string, 12> AbbrevGenitiveMonthNames;
};

// The built-in locale, or null.
const LocaleData* FindTableLocale(uint32_t lcid);
// The built-in locale whose name matches case-insensitively ("nl-nl"), or null.
const LocaleData* FindTableLocaleByName(std::u16string_view name);

}  // namespace zelqo::internal
