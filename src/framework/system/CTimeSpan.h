// CTimeSpan: a signed duration in ticks of 100 ns, the type of every duration in the
// system (task durations and work, lags, calendar hours, differences of two dates).
//
//   CTimeSpan lag = CTimeSpan::Create(1, 30, 0);          // 01:30:00
//   CTimeSpan d = CTimeSpan::Parse(u"1.02:03:04.5");       // 1 day, 2 h, 3 min, 4.5 s
//   d.ToString();                                          // "1.02:03:04.5000000"
//
// Components truncate toward zero, so a negative span has negative components. Addition and
// subtraction wrap on overflow instead of raising. The platform's day-count date (`TDateTime`,
// days since 1899-12-30 as a double) meets spans only as a fraction of a day.
//
// Thread rules: a plain value.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Forward.h"

namespace zelqo {

// The platform's day-count date: days since 1899-12-30 as a floating-point number, as date
// pickers, datasets and variants carry it.
using TDateTime = double;

class CTimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;
  // The 64-bit tick range in whole milliseconds: the limit of a span built from parts.
  static constexpr int64_t MaxMilliSeconds = 922'337'203'685'477;
  static constexpr int64_t MinMilliSeconds = -922'337'203'685'477;

  constexpr CTimeSpan() noexcept = default;
  constexpr explicit CTimeSpan(int64_t ticks) noexcept : Ticks_(ticks) {}

  static constexpr CTimeSpan Create(int64_t ticks) noexcept { return CTimeSpan(ticks); }
  // No range check: the seconds are summed in 32 bits (see TimeToTicks).
  static CTimeSpan Create(int32_t hours, int32_t minutes, int32_t seconds) noexcept;
  static CTimeSpan Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);
  // ArgumentOutOfRangeException "Overflow_TimeSpanTooLong" outside the millisecond limits.
  static CTimeSpan Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);
  // (hour × 3600 + minute × 60 + second), wrapping in 32 bits, in ticks.
  static int64_t TimeToTicks(int32_t hour, int32_t minute, int32_t second) noexcept;

  static constexpr CTimeSpan Zero() noexcept { return CTimeSpan(0); }
  static constexpr CTimeSpan MinValue() noexcept { return CTimeSpan(INT64_MIN); }

  int32_t Days() const noexcept { return static_cast<int32_t>(Ticks_ / TicksPerDay); }
  int32_t Hours() const noexcept { return static_cast<int32_t>(Ticks_ % TicksPerDay / TicksPerHour); }
  int32_t Minutes() const noexcept { return static_cast<int32_t>(Ticks_ % TicksPerHour / TicksPerMinute); }
  int32_t Seconds() const noexcept { return static_cast<int32_t>(Ticks_ % TicksPerMinute / TicksPerSecond); }
  int32_t Milliseconds() const noexcept {
    return static_cast<int32_t>(Ticks_ % TicksPerSecond / TicksPerMillisecond);
  }
  constexpr int64_t Ticks() const noexcept { return Ticks_; }

  // The ticks when they fit in 32 bits; longer spans fold their high half in.
  int32_t GetHashCode() const noexcept;

  // Wrap on overflow.
  CTimeSpan Add(const CTimeSpan& other) const noexcept;
  CTimeSpan Subtract(const CTimeSpan& other) const noexcept;
  friend CTimeSpan operator+(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Add(b); }
  friend CTimeSpan operator-(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Subtract(b); }
  // OverflowException "Overflow_NegateTwosCompNum" for MinValue.
  CTimeSpan Negate() const;

  // Signed comparison of the ticks; there is deliberately no <= (callers write !(a > b)).
  friend bool operator==(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Ticks_ == b.Ticks_; }
  friend bool operator!=(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Ticks_ != b.Ticks_; }
  friend bool operator>=(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Ticks_ >= b.Ticks_; }
  friend bool operator>(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Ticks_ > b.Ticks_; }
  friend bool operator<(const CTimeSpan& a, const CTimeSpan& b) noexcept { return a.Ticks_ < b.Ticks_; }
  bool Equals(const CTimeSpan& other) const noexcept { return Ticks_ == other.Ticks_; }
  static int32_t Compare(const CTimeSpan& a, const CTimeSpan& b) noexcept {
    return a.Ticks_ < b.Ticks_ ? -1 : (a.Ticks_ > b.Ticks_ ? 1 : 0);
  }
  // 1 for the null value; ArgumentException "Arg_MustBeTimeSpan" when value holds no span.
  int32_t CompareTo(const CObject& value) const;

  CObject ToCObject() const;
  operator CObject() const;
  // Convert::ToTimeSpan of the value: its kind must be System_TimeSpan.
  static CTimeSpan FromCObject(const CObject& value);

  // The time of day as a fraction of a day (whole days are dropped).
  TDateTime ToDateTime() const noexcept;
  // The fraction of the day-count value in ticks, truncated (whole days are dropped).
  static CTimeSpan FromDateTime(TDateTime value) noexcept;

  // [-][d.]hh:mm:ss[.fffffff]
  CString ToString() const;
  // Reads the ToString form; hours, minutes and seconds may be short ("2:3") and the fraction
  // may have up to seven digits. FormatException "Format_InvalidString", OverflowException
  // "Overflow_TimeSpanTooLong" / "Overflow_TimeSpanElementTooLarge", ArgumentNullException "s".
  static CTimeSpan Parse(const CString& s);
  // False (and Zero) where Parse would raise.
  static bool TryParse(const CString& s, CTimeSpan& value) noexcept;

 private:
  int64_t Ticks_ = 0;
};

// A growable array of spans, copied in and out by value.
class CTimeSpanArray {
 public:
  CTimeSpanArray() = default;
  static CTimeSpanArray Create(int32_t length);

  // IndexOutOfRangeException outside 0 .. Length - 1.
  CTimeSpan GetItem(int32_t index) const;
  void SetItem(int32_t index, const CTimeSpan& value);
  CTimeSpan operator[](int32_t index) const { return GetItem(index); }
  int32_t Length() const noexcept { return static_cast<int32_t>(Data.size()); }

  std::vector<CTimeSpan> Data;
};

}  // namespace zelqo
