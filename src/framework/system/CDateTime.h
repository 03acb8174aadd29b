// CDateTime: a date and time as 100-ns ticks since 0001-01-01 00:00:00 (proleptic
// Gregorian), with a two-bit kind (unspecified, UTC, local). Every date of the system is
// one: task starts and finishes, constraint dates, calendar exceptions, chart positions,
// service time stamps.
//
//   CDateTime d = CDateTime::Create(2011, 1, 31, 14, 30, 0, 0);
//   d.AddMonths(1);                       // 2011-02-28 14:30 (the day is limited)
//   CDateTime::Create(1.5);               // the platform day-count 1.5: 1899-12-31 12:00
//
// MinValue (ticks 0) is the framework's empty date; the platform day-count value 0 converts
// to it and back. Comparisons look at the ticks only: two dates that differ only in kind are
// equal. Arithmetic keeps the kind of the source date, except AddMonths/AddYears.
//
// Text: culture-dependent formatting and parsing belong to the globalization layer, which
// installs them with SetTextHandlers when it starts (see below).
//
// Thread rules: a plain value. Now and UtcNow read SystemClock::Current(); the local time
// zone is TimeZone::CurrentTimeZone().
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/Forward.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/DayOfWeek.h"
#include "framework/system/Ref.h"

namespace zelqo {

// The kind of a date: 0 unspecified, 1 UTC, 2 local. Compares and converts as an integer.
class DateKind {
 public:
  enum Kind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

  constexpr DateKind() noexcept = default;
  constexpr DateKind(Kind kind) noexcept : Value(kind) {}
  static constexpr DateKind FromInteger(int32_t value) noexcept {
    DateKind k;
    k.Value = value;
    return k;
  }
  constexpr int32_t ToInteger() const noexcept { return Value; }

  friend constexpr bool operator==(DateKind a, DateKind b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator<(DateKind a, DateKind b) noexcept { return a.Value < b.Value; }
  friend constexpr bool operator>(DateKind a, DateKind b) noexcept { return a.Value > b.Value; }

  int32_t Value = Unspecified;
};

class CDateTime {
 public:
  // 9999-12-31 23:59:59.9999999.
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  // Days from 0001-01-01 to 1899-12-30, the origin of the platform's day-count dates.
  static constexpr int64_t DaysTo1899 = 693'593;
  // Ticks from 0001-01-01 to 1601-01-01, the origin of file times.
  static constexpr int64_t FileTimeOffset = 504'911'232'000'000'000;
  // Days before each month (index month - 1; entry 12 is the year's length).
  static constexpr int32_t DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  static constexpr int32_t DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

  // MinValue.
  constexpr CDateTime() noexcept = default;

  // ArgumentOutOfRangeException "ArgumentOutOfRange_DateTimeBadTicks" (ticks) outside
  // 0 … MaxTicks; kind unspecified.
  static CDateTime Create(int64_t ticks);
  static CDateTime Create(int32_t ticks) { return Create(int64_t{ticks}); }
  static CDateTime FromInt64(int64_t ticks) { return Create(ticks); }
  // The tick check, then ArgumentException "Argument_InvalidDateTimeKind" (kind).
  static CDateTime Create(int64_t ticks, DateKind kind);
  // Ticks and kind bits as stored, unchecked: for arithmetic that checked the ticks itself.
  static constexpr CDateTime CreateFromData(uint64_t dateData) noexcept {
    CDateTime d;
    d.dateData = dateData;
    return d;
  }
  static CDateTime SpecifyKind(const CDateTime& value, DateKind kind);
  static CDateTime Create(int32_t year, int32_t month, int32_t day);
  // Checks the date, the time, the millisecond (0 … 999), then the total.
  static CDateTime Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t millisecond);
  // The span's hours, minutes, seconds and milliseconds; its days are ignored.
  static CDateTime Create(int32_t year, int32_t month, int32_t day, const CTimeSpan& time);
  // From the platform's day-count date (0 gives MinValue), with the tick range check.
  static CDateTime Create(TDateTime value);
  static CDateTime FromDateTime(TDateTime value) { return Create(value); }

  // ArgumentOutOfRangeException "ArgumentOutOfRange_BadYearMonthDay" for a date that does not
  // exist between 0001-01-01 and 9999-12-31.
  static int64_t DateToTicks(int32_t year, int32_t month, int32_t day);
  // ArgumentOutOfRangeException "ArgumentOutOfRange_BadHourMinuteSecond" outside 0:00:00 … 23:59:59.
  static int64_t TimeToTicks(int32_t hour, int32_t minute, int32_t second);

  static constexpr CDateTime MinValue() noexcept { return CDateTime(); }
  static constexpr CDateTime MaxValue() noexcept { return CreateFromData(MaxTicks); }

  // The local wall-clock time, to the millisecond, kind unspecified.
  static CDateTime Now();
  // The current UTC time, kind UTC.
  static CDateTime UtcNow();

  // Components, from the ticks without the kind bits.
  int64_t Ticks() const noexcept { return InternalTicks(); }
  int64_t InternalTicks() const noexcept { return static_cast<int64_t>(dateData & TicksMask); }
  // part: 0 year, 1 day of year, 2 month, 3 day.
  int32_t GetDatePart(int32_t part) const noexcept;
  int32_t Year() const noexcept { return GetDatePart(0); }
  int32_t Month() const noexcept { return GetDatePart(2); }
  int32_t Day() const noexcept { return GetDatePart(3); }
  zelqo::DayOfWeek DayOfWeek() const noexcept {
    return zelqo::DayOfWeek::FromInteger(static_cast<int32_t>((InternalTicks() / CTimeSpan::TicksPerDay + 1) % 7));
  }
  int32_t Hour() const noexcept { return static_cast<int32_t>(InternalTicks() / CTimeSpan::TicksPerHour % 24); }
  int32_t Minute() const noexcept { return static_cast<int32_t>(InternalTicks() / CTimeSpan::TicksPerMinute % 60); }
  int32_t Second() const noexcept { return static_cast<int32_t>(InternalTicks() / CTimeSpan::TicksPerSecond % 60); }
  CTimeSpan TimeOfDay() const noexcept { return CTimeSpan(InternalTicks() % CTimeSpan::TicksPerDay); }
  // Midnight of the same day, same kind.
  CDateTime Date() const noexcept {
    int64_t ticks = InternalTicks();
    return CreateFromData(static_cast<uint64_t>(ticks - ticks % CTimeSpan::TicksPerDay) | KindBits());
  }
  DateKind Kind() const noexcept;
  int32_t GetHashCode() const noexcept {
    auto ticks = static_cast<uint64_t>(InternalTicks());
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
  }

  // ArgumentOutOfRangeException with the text "ArgumentOutOfRangeException" for a month
  // outside 1 … 12; the year is checked by IsLeapYear.
  static int32_t DaysInMonth(int32_t year, int32_t month);
  // ArgumentOutOfRangeException "ArgumentOutOfRange_Year" (year) outside 1 … 9999.
  static bool IsLeapYear(int32_t year);

  // ArgumentOutOfRangeException "ArgumentOutOfRange_DateArithmetic" (value) when the result
  // leaves 0 … MaxTicks.
  CDateTime AddTicks(int64_t value) const;
  CDateTime Add(const CTimeSpan& span) const { return AddTicks(span.Ticks()); }
  friend CDateTime operator+(const CDateTime& date, const CTimeSpan& span) { return date.Add(span); }
  // Rounded to whole milliseconds, halves away from zero.
  CDateTime AddDays(double value) const { return AddScaled(value, 86'400'000); }
  CDateTime AddHours(double value) const { return AddScaled(value, 3'600'000); }
  CDateTime AddMinutes(double value) const { return AddScaled(value, 60'000); }
  // value × scale milliseconds, rounded; ArgumentOutOfRangeException "ArgumentOutOfRange_AddValue"
  // (value) from 315,537,897,600,000 ms (10,000 years) on, also for NaN.
  CDateTime AddScaled(double value, int32_t scale) const;
  // The day is limited to the target month's length; the result's kind is unspecified.
  CDateTime AddMonths(int32_t months) const;
  CDateTime AddYears(int32_t years) const;
  CDateTime Subtract(const CTimeSpan& span) const;
  CTimeSpan Subtract(const CDateTime& other) const noexcept {
    return CTimeSpan(InternalTicks() - other.InternalTicks());
  }
  friend CTimeSpan operator-(const CDateTime& a, const CDateTime& b) noexcept { return a.Subtract(b); }

  // By ticks; the kind is ignored.
  static int32_t Compare(const CDateTime& a, const CDateTime& b) noexcept {
    int64_t x = a.InternalTicks(), y = b.InternalTicks();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  int32_t CompareTo(const CDateTime& value) const noexcept { return Compare(*this, value); }
  // 1 for the null value; ArgumentException "Arg_MustBeDateTime" when value holds no date.
  int32_t CompareTo(const CObject& value) const;
  bool Equals(const CDateTime& other) const noexcept { return InternalTicks() == other.InternalTicks(); }
  friend bool operator==(const CDateTime& a, const CDateTime& b) noexcept { return a.Equals(b); }
  friend bool operator!=(const CDateTime& a, const CDateTime& b) noexcept { return !a.Equals(b); }
  friend bool operator<(const CDateTime& a, const CDateTime& b) noexcept { return Compare(a, b) < 0; }
  friend bool operator<=(const CDateTime& a, const CDateTime& b) noexcept { return Compare(a, b) <= 0; }
  friend bool operator>(const CDateTime& a, const CDateTime& b) noexcept { return Compare(a, b) > 0; }
  friend bool operator>=(const CDateTime& a, const CDateTime& b) noexcept { return Compare(a, b) >= 0; }

  // A System_DateTime value holding the ticks; the kind is not kept.
  CObject ToCObject() const;
  operator CObject() const;
  static CDateTime FromCObject(const CObject& value);

  // The platform's day-count date; dates before 1899-12-30 give 0.
  TDateTime ToDateTime() const noexcept;
  TDateTime ToDate() const noexcept { return ToDateTime(); }
  TDateTime ToOADate() const noexcept { return ToDateTime(); }

  // Through the current time zone; a UTC date is returned unchanged.
  CDateTime ToUniversalTime() const;
  // 100-ns ticks since 1601-01-01 UTC; ArgumentOutOfRangeException
  // "ArgumentOutOfRange_FileTimeInvalid" before that.
  int64_t ToFileTimeUtc() const;
  int64_t ToFileTime() const;

  // The current culture's general pattern.
  CString ToString() const;
  CString ToString(const CString& format) const;
  // Through the date-time format info the provider gives (null: the current culture).
  CString ToString(const CString& format, const Ref<IFormatProvider>& provider) const;
  // The user's date and time settings; EConvertError for text they do not accept.
  static CDateTime Parse(const CString& s);
  // The text in exactly that format (no styles), read with the date-time format info the
  // provider gives (null: the current culture). Defined by the globalization layer
  // (globalization/DateTimeParse.cpp).
  static CDateTime ParseExact(const CString& s, const CString& format, const Ref<IFormatProvider>& provider);
  // The plain sortable form "yyyy-MM-ddTHH:mm:ss" in UTF-8 (ASCII digits, nothing around it, a
  // date that exists), read as ParseExact(s, u"s", ...) reads it; false for any other text,
  // which ParseExact reads (or refuses) as before. For readers of documents held in UTF-8.
  static bool TryParsePlainSortable(std::string_view utf8, CDateTime& value);

  // The globalization layer's formatter and parser. Until they are installed, ToString writes
  // the invariant general pattern ("MM/dd/yyyy HH:mm:ss") for a null or empty format and
  // raises NotImplementedException for any other; Parse raises NotImplementedException.
  // provider is not counted here; null means the current culture.
  using FormatFunction = CString (*)(const CDateTime& value, const CString& format, IFormatProvider* provider);
  using ParseFunction = CDateTime (*)(const CString& s);
  static void SetTextHandlers(FormatFunction format, ParseFunction parse) noexcept;

 private:
  static constexpr uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
  static constexpr uint64_t KindMask = ~TicksMask;
  static constexpr uint64_t KindUtc = 0x4000'0000'0000'0000ull;
  static constexpr uint64_t KindLocal = 0x8000'0000'0000'0000ull;
  static constexpr int KindShift = 62;

  uint64_t KindBits() const noexcept { return dateData & KindMask; }
  CString Format(const CString& format, IFormatProvider* provider) const;

  // Bits 0-61 ticks, bits 62-63 kind.
  uint64_t dateData = 0;
};

// A growable array of dates, copied in and out by value.
class CDateTimeArray {
 public:
  CDateTimeArray() = default;
  static CDateTimeArray Create(int32_t length);

  // IndexOutOfRangeException outside 0 .. Length - 1.
  CDateTime GetItem(int32_t index) const;
  void SetItem(int32_t index, const CDateTime& value);
  CDateTime operator[](int32_t index) const { return GetItem(index); }
  int32_t Length() const noexcept { return static_cast<int32_t>(Data.size()); }
  // New elements are MinValue.
  void SetLength(int32_t length);

  std::vector<CDateTime> Data;
};

}  // namespace zelqo
