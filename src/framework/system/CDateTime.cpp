/*
 * Builds dates from ticks, calendar parts, day-counts and the system clock, takes them apart again
 * and does range-checked arithmetic. A date is one 64-bit number with the ticks since 0001-01-01
 * in the low bits and the kind above them. Ticks are therefore checked against 0 and MaxTicks
 * before CreateFromData packs them, as a larger value would change the kind. Calendar parts are
 * worked out from the day number on each request. Formatting and parsing go through two
 * process-wide handlers that another layer can install.
 */
#include "framework/system/CDateTime.h"

#include <atomic>
#include <cmath>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Convert.h"
#include "framework/system/Environment.h"
#include "framework/system/SystemClock.h"
#include "framework/system/TimeZone.h"

namespace zelqo {

namespace {

CString Key(const char16_t* key) { return Environment::GetResourceString(CString(key)); }

// A null paramName leaves the parameter name null, for errors that concern several arguments
// together. Because this never returns, callers can end on it without a return value.
[[noreturn]] void ThrowOutOfRange(const char16_t* paramName, const char16_t* key) {
  throw ArgumentOutOfRangeException(paramName ? CString(paramName) : CString(), Key(key));
}

// Days in 400, 100 and 4 years of the Gregorian cycle.
constexpr int64_t DaysPer400Years = 146'097;
// 25 * 1,461 less the one leap day that a century drops. Four such centuries plus the leap day of
// the 400th year give 146,097.
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;
constexpr int64_t DaysPerYear = 365;
// 10,000 years in milliseconds: no sum of a date and this can stay in range.
constexpr double MaxAddMilliseconds = 315'537'897'600'000.0;

// Null until SetTextHandlers runs. Atomic, because dates may be formatted on one thread while
// another installs the handlers.
std::atomic<CDateTime::FormatFunction> Formatter_{nullptr};
std::atomic<CDateTime::ParseFunction> Parser_{nullptr};

// Fills the field from its right end, which keeps leading zeros: 7 in two digits gives 07. Then it
// moves out past the field, ready for the separator.
void AppendDigits(char16_t*& out, int32_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  }
  out += digits;
}

// The invariant culture's general pattern, MM/dd/yyyy HH:mm:ss: the text until the
// globalization layer installs culture formatting.
CString InvariantGeneralText(const CDateTime& d) {
  // Ten characters for the date, one blank and eight for the time. There is no terminator, so the
  // text is built from the length.
  char16_t buffer[19];
  char16_t* out = buffer;
  AppendDigits(out, d.Month(), 2);
  *out++ = u'/';
  AppendDigits(out, d.Day(), 2);
  *out++ = u'/';
  AppendDigits(out, d.Year(), 4);
  *out++ = u' ';
  AppendDigits(out, d.Hour(), 2);
  *out++ = u':';
  AppendDigits(out, d.Minute(), 2);
  *out++ = u':';
  AppendDigits(out, d.Second(), 2);
  return CString(std::u16string_view(buffer, static_cast<size_t>(out - buffer)));
}

}  // namespace

// --- construction ----------------------------------------------------------------------

CDateTime CDateTime::Create(int64_t ticks) {
  if (ticks < 0 || ticks > MaxTicks) ThrowOutOfRange(u"ticks", u"ArgumentOutOfRange_DateTimeBadTicks");
  return CreateFromData(static_cast<uint64_t>(ticks));
}

CDateTime CDateTime::Create(int64_t ticks, DateKind kind) {
  if (ticks < 0 || ticks > MaxTicks) ThrowOutOfRange(u"ticks", u"ArgumentOutOfRange_DateTimeBadTicks");
  if (kind < DateKind::Unspecified || kind > DateKind::Local)
    throw ArgumentException(Key(u"Argument_InvalidDateTimeKind"), CString(u"kind"));
  // The range check above keeps the ticks clear of the kind bits, so the two can be joined with an
  // or.
  return CreateFromData(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind.Value) << KindShift));
}

CDateTime CDateTime::SpecifyKind(const CDateTime& value, DateKind kind) {
  // Relabels the date without converting it: the clock reading stays the same.
  return Create(value.InternalTicks(), kind);
}

CDateTime CDateTime::Create(int32_t year, int32_t month, int32_t day) { return Create(year, month, day, 0, 0, 0, 0); }

CDateTime CDateTime::Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                            int32_t millisecond) {
  // Date and time are checked before the millisecond, so with several bad arguments the date is
  // the one reported.
  int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second);
  // The message would carry the bounds 0 and 999, but message keys take no arguments.
  if (millisecond < 0 || millisecond > 999) ThrowOutOfRange(u"millisecond", u"ArgumentOutOfRange_Range");
  ticks += millisecond * CTimeSpan::TicksPerMillisecond;
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentException(Key(u"Arg_DateTimeRange"));
  return CreateFromData(static_cast<uint64_t>(ticks));
}

CDateTime CDateTime::Create(int32_t year, int32_t month, int32_t day, const CTimeSpan& time) {
  // Only these four parts of the span are used, so ticks below a millisecond are lost.
  return Create(year, month, day, time.Hours(), time.Minutes(), time.Seconds(), time.Milliseconds());
}

CDateTime CDateTime::Create(TDateTime value) {
  // Zero means no date here, not the day in 1899 on which the day-count starts. ToDateTime answers
  // 0 for MinValue, so the two match.
  if (value == 0) return MinValue();
  // Extended precision and ties-to-even keep whole milliseconds of the day-count exact.
  long double ticks = std::nearbyint((static_cast<long double>(value) + DaysTo1899) * CTimeSpan::TicksPerDay);
  // Also rejects NaN and infinities; an unchecked value would spill into the kind bits.
  if (!(ticks >= 0 && ticks <= static_cast<long double>(MaxTicks)))
    ThrowOutOfRange(u"ticks", u"ArgumentOutOfRange_DateTimeBadTicks");
  return CreateFromData(static_cast<uint64_t>(ticks));
}

int64_t CDateTime::DateToTicks(int32_t year, int32_t month, int32_t day) {
  // Year and month are checked first because the month indexes the table, and IsLeapYear would
  // throw a different error for a bad year.
  if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
    const int32_t* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    if (day >= 1 && day <= days[month] - days[month - 1]) {
      // Days in the full years before this one, then in the full months, then in this month. For
      // 2000-01-01, y is 1999: 729,635 + 499 - 19 + 4 = 730,119 days.
      int64_t y = year - 1;
      int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
      return n * CTimeSpan::TicksPerDay;
    }
  }
  ThrowOutOfRange(nullptr, u"ArgumentOutOfRange_BadYearMonthDay");
}

int64_t CDateTime::TimeToTicks(int32_t hour, int32_t minute, int32_t second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    ThrowOutOfRange(nullptr, u"ArgumentOutOfRange_BadHourMinuteSecond");
  return CTimeSpan::TimeToTicks(hour, minute, second);
}

CDateTime CDateTime::Now() { return Create(SystemClock::Current().LocalNow()); }

// File times count from a later start than ticks do, so the offset is added here; ToFileTimeUtc
// takes the same amount off.
CDateTime CDateTime::UtcNow() { return Create(SystemClock::Current().UtcFileTime() + FileTimeOffset, DateKind::Utc); }

// --- components ------------------------------------------------------------------------

int32_t CDateTime::GetDatePart(int32_t part) const noexcept {
  // The part is 0 for the year, 1 for the day of the year, 2 for the month, and otherwise the day
  // of the month. Whole 400, 100, 4 and 1 year blocks are taken off the day number in turn. For
  // 2000-12-31, day 730,484, the blocks are 4, 4 cut to 3, 24, and 4 cut to 3, so the year is 1600
  // + 300 + 96 + 3 + 1 = 2000.
  int64_t n = InternalTicks() / CTimeSpan::TicksPerDay;
  int64_t y400 = n / DaysPer400Years;
  n %= DaysPer400Years;
  int64_t y100 = n / DaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * DaysPer100Years;
  int64_t y4 = n / DaysPer4Years;
  n %= DaysPer4Years;
  int64_t y1 = n / DaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  if (part == 0) return static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * DaysPerYear;
  if (part == 1) return static_cast<int32_t>(n + 1);
  // The block numbers start at 0, so y1 == 3 is the fourth year of its group. With y4 == 24 that
  // is the century year, a leap year only in the last century of the cycle: 2000 is one, 1900 is
  // not.
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int32_t* days = leap ? DaysToMonth366 : DaysToMonth365;
  // A month has at most 31 days, so month n / 32 (0-based) never lies past the answer.
  int32_t m = static_cast<int32_t>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  if (part == 2) return m;
  return static_cast<int32_t>(n - days[m - 1] + 1);
}

DateKind CDateTime::Kind() const noexcept {
  // Any bit pattern other than zero and KindUtc counts as local.
  switch (KindBits()) {
    case 0:
      return DateKind::Unspecified;
    case KindUtc:
      return DateKind::Utc;
    default:
      return DateKind::Local;
  }
}

int32_t CDateTime::DaysInMonth(int32_t year, int32_t month) {
  // The month is checked here because it indexes the table; the year is left to IsLeapYear, which
  // throws for one outside 1 to 9999.
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException(CString(u"ArgumentOutOfRangeException"));
  const int32_t* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  return days[month] - days[month - 1];
}

bool CDateTime::IsLeapYear(int32_t year) {
  if (year < 1 || year > 9999) ThrowOutOfRange(u"year", u"ArgumentOutOfRange_Year");
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// --- arithmetic ------------------------------------------------------------------------

CDateTime CDateTime::AddTicks(int64_t value) const {
  int64_t ticks = InternalTicks();
  // Compares against the room left on either side instead of adding first, so a huge value cannot
  // overflow the sum.
  if (value > MaxTicks - ticks || value < -ticks) ThrowOutOfRange(u"value", u"ArgumentOutOfRange_DateArithmetic");
  return CreateFromData(static_cast<uint64_t>(ticks + value) | KindBits());
}

CDateTime CDateTime::AddScaled(double value, int32_t scale) const {
  double ms = value * scale;
  // Rounds to whole milliseconds with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  double rounded = std::trunc(value >= 0 ? ms + 0.5 : ms - 0.5);
  // Written as a negated comparison so that NaN fails too. The limit also keeps the cast and the
  // multiplication below within 64 bits.
  if (!(std::fabs(rounded) < MaxAddMilliseconds)) ThrowOutOfRange(u"value", u"ArgumentOutOfRange_AddValue");
  return AddTicks(static_cast<int64_t>(rounded) * CTimeSpan::TicksPerMillisecond);
}

CDateTime CDateTime::AddMonths(int32_t months) const {
  int32_t y = Year(), m = Month(), d = Day();
  // The remainder has the sign of months, so m may leave 1 to 12 by one year at most, and a single
  // correction is enough. For 2001-01-31 and -14 months, m is -1 and the year 2000, corrected to
  // November 1999.
  m += months % 12;
  // In 64 bits, so that a huge count reports the year instead of wrapping into range.
  int64_t year = int64_t{y} + months / 12;
  if (m <= 0) {
    m += 12;
    --year;
  } else if (m > 12) {
    m -= 12;
    ++year;
  }
  if (year < 1 || year > 9999) ThrowOutOfRange(u"year", u"ArgumentOutOfRange_Year");
  y = static_cast<int32_t>(year);
  int32_t days = DaysInMonth(y, m);
  // A day the target month lacks becomes its last day, so 31 January plus one month is the end of
  // February.
  if (d > days) d = days;
  return Create(y, m, d) + TimeOfDay();
}

CDateTime CDateTime::AddYears(int32_t years) const {
  // Twelve times a count past 10,000 years leaves the range anyway; it must not wrap into it.
  if (years > 10'000 || years < -10'000) ThrowOutOfRange(u"year", u"ArgumentOutOfRange_Year");
  // Leap days follow the same clamp: 29 February plus one year is 28 February.
  return AddMonths(years * 12);
}

CDateTime CDateTime::Subtract(const CTimeSpan& span) const {
  int64_t ticks;
  // Subtracts directly rather than adding the negated span, since the smallest 64-bit value has no
  // positive counterpart. The overflow check covers extreme negative spans.
  if (__builtin_sub_overflow(InternalTicks(), span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks)
    ThrowOutOfRange(u"value", u"ArgumentOutOfRange_DateArithmetic");
  return CreateFromData(static_cast<uint64_t>(ticks) | KindBits());
}

// --- conversions -----------------------------------------------------------------------

int32_t CDateTime::CompareTo(const CObject& value) const {
  // Null sorts before every date; a value of any other kind is an error, not a conversion.
  if (value.IsNull()) return 1;
  if (value.GetKind() != System_DateTime) throw ArgumentException(Key(u"Arg_MustBeDateTime"));
  return Compare(*this, CDateTime::CreateFromData(static_cast<uint64_t>(value.ToTicks(System_DateTime))));
}

// Boxes the ticks alone, so the kind does not travel with the value.
CObject CDateTime::ToCObject() const { return CObject::FromTicks(System_DateTime, InternalTicks()); }

CDateTime::operator CObject() const { return ToCObject(); }

CDateTime CDateTime::FromCObject(const CObject& value) { return Convert::ToDateTime(value); }

TDateTime CDateTime::ToDateTime() const noexcept {
  long double days = static_cast<long double>(InternalTicks()) / CTimeSpan::TicksPerDay - DaysTo1899;
  // Dates before the start of the day-count have no negative form here and become 0.
  return days < 0 ? 0.0 : static_cast<double>(days);
}

CDateTime CDateTime::ToUniversalTime() const { return TimeZone::CurrentTimeZone()->ToUniversalTime(*this); }

int64_t CDateTime::ToFileTimeUtc() const {
  // Only a local date is converted; an unspecified one is taken as UTC already. A date before the
  // file time's start would come out negative and is refused.
  int64_t ticks = (Kind() == DateKind::Local ? ToUniversalTime() : *this).InternalTicks() - FileTimeOffset;
  if (ticks < 0) ThrowOutOfRange(nullptr, u"ArgumentOutOfRange_FileTimeInvalid");
  return ticks;
}

// Calls ToUniversalTime whatever the kind is, unlike the method above.
int64_t CDateTime::ToFileTime() const { return ToUniversalTime().ToFileTimeUtc(); }

// --- text ------------------------------------------------------------------------------

CString CDateTime::ToString() const { return Format(CString(), nullptr); }

CString CDateTime::ToString(const CString& format) const { return Format(format, nullptr); }

CString CDateTime::ToString(const CString& format, const Ref<IFormatProvider>& provider) const {
  return Format(format, provider.get());
}

CString CDateTime::Format(const CString& format, IFormatProvider* provider) const {
  // An installed handler takes every request. Without one, only the general pattern is available,
  // and a custom format throws.
  if (FormatFunction f = Formatter_.load(std::memory_order_acquire)) return f(*this, format, provider);
  if (CString::IsNullOrEmpty(format)) return InvariantGeneralText(*this);
  throw NotImplementedException();
}

CDateTime CDateTime::Parse(const CString& s) {
  // There is no built-in parser to fall back on, so parsing needs an installed handler.
  if (ParseFunction f = Parser_.load(std::memory_order_acquire)) return f(s);
  throw NotImplementedException();
}

void CDateTime::SetTextHandlers(FormatFunction format, ParseFunction parse) noexcept {
  // Release here pairs with the acquire loads above, so a thread that sees a handler also sees
  // what was set up before it was installed. Passing null restores the behaviour without a
  // handler.
  Formatter_.store(format, std::memory_order_release);
  Parser_.store(parse, std::memory_order_release);
}

// --- arrays ----------------------------------------------------------------------------

CDateTimeArray CDateTimeArray::Create(int32_t length) {
  CDateTimeArray a;
  // Goes through SetLength so that a negative length is refused in the same way.
  a.SetLength(length);
  return a;
}

CDateTime CDateTimeArray::GetItem(int32_t index) const {
  // Must come before the cast to size_t, which would turn a negative index into a huge one.
  if (index < 0 || index >= Length()) throw IndexOutOfRangeException();
  return Data[static_cast<size_t>(index)];
}

void CDateTimeArray::SetItem(int32_t index, const CDateTime& value) {
  if (index < 0 || index >= Length()) throw IndexOutOfRangeException();
  Data[static_cast<size_t>(index)] = value;
}

void CDateTimeArray::SetLength(int32_t length) {
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_NeedNonNegNum");
  // Growing appends default-constructed dates and keeps the existing ones; shrinking drops the
  // tail.
  Data.resize(static_cast<size_t>(length));
}

}  // namespace zelqo
