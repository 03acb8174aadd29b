/*
 * Does calendar arithmetic on a grid of time units: it steps, floors and rounds dates, counts
 * units between them, numbers weeks and weekday occurrences, and writes date labels.
 * RoundDateToScale builds on TruncDateToScale and DateAdd; FormatDateLabel fills markers in the
 * formatted text through the week functions and DateDiff. Two name lists are read from the
 * resources on first use and shared by later calls. DateExtensionsStartup registers the scale
 * enum; DateExtensionsShutdown removes it and empties the lists.
 */
#include "framework/system/DateExtensions.h"

#include <atomic>
#include <optional>
#include <string>

#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/reflection/Assembly.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/TypeInfo.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// The same names in the same order as the text registered in DateExtensionsStartup; change both
// together.
constexpr const char16_t* ScaleNames[] = {u"Year", u"Quarter", u"Month", u"Week",
                                          u"Day",  u"Hour",    u"Minute", u"Second"};
constinit TypeInfo ScaleTypeInfo{u"Scale", TypeKind::Record, nullptr, ScaleNames};

// The count becomes the divisor of the remainders in TruncDateToScale, so zero has to be stopped
// first.
void CheckCount(int32_t count) {
  if (count < 1) throw ArgumentOutOfRangeException(u"Count", u"ArgumentOutOfRange_NeedPosNum");
}

// A month number that ran past December moves into the following years.
CDateTime FirstOfMonth(int32_t year, int32_t month) {
  // Month 14 of 2011 becomes 13 from zero, so one year is carried and February 2012 results. The
  // month must be at least 1, as the carry only works upwards.
  int32_t zeroBased = month - 1;
  year += zeroBased / 12;
  return CDateTime::Create(year, zeroBased % 12 + 1, 1);
}

// n units of unitTicks each; an n that cannot fit the calendar raises before multiplying.
CDateTime AddUnits(const CDateTime& date, int64_t n, int64_t unitTicks) {
  // Dividing the limit keeps the test itself from overflowing: n, a product of two 32-bit numbers,
  // can be large enough that n * unitTicks passes 64 bits.
  if (n > CDateTime::MaxTicks / unitTicks || n < -CDateTime::MaxTicks / unitTicks)
    throw ArgumentOutOfRangeException(u"value", u"ArgumentOutOfRange_DateArithmetic");
  return date.AddTicks(n * unitTicks);
}

// A comma-separated catalogue text split once and kept until shutdown.
struct NameList {
  // Set only after Items is filled. The release store pairs with the acquire load in Names, so a
  // thread that sees true also sees the finished list.
  std::atomic<bool> Loaded{false};
  StringArray Items;
};
NameList DayNumberNames_;
NameList OccurrenceNames_;

const StringArray& Names(NameList& list, CString (*source)()) {
  // The first test spares loaded lists the lock; the second, under the lock, catches a thread that
  // filled the list while this one waited.
  if (!list.Loaded.load(std::memory_order_acquire)) {
    Ref<IInterface> guard = Lock();
    if (!list.Loaded.load(std::memory_order_relaxed)) {
      CString text = source();
      // A null text leaves an empty list that still counts as loaded, so the source isn't asked
      // again until DropNames.
      list.Items = text.IsNull() ? StringArray() : text.Split({u','});
      list.Loaded.store(true, std::memory_order_release);
    }
  }
  return list.Items;
}

// Takes no lock and clears the array that Names hands out by reference, so no other thread may be
// using the names at this point.
void DropNames(NameList& list) {
  list.Items.clear();
  list.Loaded.store(false, std::memory_order_release);
}

// Raises instead of cutting a 64-bit step count down to 32 bits, which would land on an unrelated
// date.
int32_t ToInt32(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX) throw ArgumentOutOfRangeException(u"value", u"ArgumentOutOfRange_AddValue");
  return static_cast<int32_t>(value);
}

}  // namespace

Type Scale::GetScaleType() noexcept { return Type(System_Enum, &ScaleTypeInfo); }

// Moves by count * steps units, backwards when the product is negative. Years, quarters and months
// vary in length and go through the calendar; the other scales are fixed numbers of ticks. Two
// steps of 3 quarters are 18 months.
CDateTime DateAdd(const CDateTime& date, Scale scale, int32_t count, int32_t steps) {
  int64_t n = int64_t{count} * steps;
  switch (scale.Value) {
    case Scale_Year: return date.AddYears(ToInt32(n));
    case Scale_Quarter: return date.AddMonths(ToInt32(n * 3));
    case Scale_Month: return date.AddMonths(ToInt32(n));
    case Scale_Week: return AddUnits(date, n, 7 * CTimeSpan::TicksPerDay);
    case Scale_Day: return AddUnits(date, n, CTimeSpan::TicksPerDay);
    case Scale_Hour: return AddUnits(date, n, CTimeSpan::TicksPerHour);
    case Scale_Minute: return AddUnits(date, n, CTimeSpan::TicksPerMinute);
    case Scale_Second: return AddUnits(date, n, CTimeSpan::TicksPerSecond);
  }
  return date;
}

// Finds the start of the cell that holds the date by taking off the remainder (x - offset) %
// count. With count 6, 17:40 on the hour scale goes back 5 hours to 12:00; with offset 2 the
// remainder is 3 and the cell starts at 14:00.
CDateTime TruncDateToScale(const CDateTime& date, Scale scale, int32_t count, int32_t offset, DayOfWeek weekStart) {
  // The week branch uses neither count nor offset, so its count isn't checked.
  if (scale.Value != Scale_Week) CheckCount(count);
  switch (scale.Value) {
    case Scale_Year: {
      int32_t y = date.Year();
      return CDateTime::Create(y - (y - offset) % count, 1, 1);
    }
    case Scale_Quarter: {
      // Cells of Count quarters, aligned by quarter number within the year.
      int32_t quarter = (date.Month() - 1) / 3;
      // November with a count of 2: quarter 3 (from zero), remainder 1, so the cell starts at
      // quarter 2, in July.
      int32_t r = (quarter - offset) % count;
      return FirstOfMonth(date.Year(), 3 * (quarter - r) + 1);
    }
    case Scale_Month: {
      int32_t m = date.Month();
      return FirstOfMonth(date.Year(), m - (m - 1 - offset) % count);
    }
    case Scale_Week: {
      CDateTime d = date.Date();
      int32_t w = d.DayOfWeek().ToInteger();
      int32_t start = weekStart.ToInteger();
      // Days back to the week's first day: a Sunday (0) in a week that starts on Monday (1) gives
      // 0 - 1 + 7 = 6.
      int32_t back = w >= start ? w - start : w - start + 7;
      return d.AddTicks(-int64_t{back} * CTimeSpan::TicksPerDay);
    }
    case Scale_Day: {
      // Days are numbered from tick zero, not from the first of the month, so cells of several
      // days run on across month ends.
      int64_t n = date.Ticks() / CTimeSpan::TicksPerDay;
      n -= (n - offset) % count;
      return CDateTime::Create(n * CTimeSpan::TicksPerDay);
    }
    case Scale_Hour: {
      int32_t h = date.Hour();
      // Hour cells start afresh each midnight: with a count of 5 the last one begins at 20:00 and
      // lasts four hours.
      h -= (h - offset) % count;
      return date.Date().AddTicks(h * CTimeSpan::TicksPerHour);
    }
    case Scale_Minute: {
      int32_t m = date.Minute();
      m -= (m - offset) % count;
      return date.Date().AddTicks(date.Hour() * CTimeSpan::TicksPerHour + m * CTimeSpan::TicksPerMinute);
    }
    case Scale_Second: {
      int32_t s = date.Second();
      s -= (s - offset) % count;
      return date.Date().AddTicks(date.Hour() * CTimeSpan::TicksPerHour + date.Minute() * CTimeSpan::TicksPerMinute +
                                  s * CTimeSpan::TicksPerSecond);
    }
  }
  return date;
}

CDateTime RoundDateToScale(const CDateTime& date, Scale scale, int32_t count, int32_t offset, DayOfWeek weekStart) {
  CDateTime floor = TruncDateToScale(date, scale, count, offset, weekStart);
  CDateTime next = DateAdd(floor, scale, count, 1);
  // A tie goes to the later border: 10:30 on a one-hour grid becomes 11:00.
  return date.Ticks() - floor.Ticks() >= next.Ticks() - date.Ticks() ? next : floor;
}

// Years and months count calendar borders, so December 31 to January 1 is one year. Quarters are
// whole threes of the month difference, so March to April is 0. Weeks and shorter scales count
// full elapsed units: 23:00 to 01:00 the next day is 0 days.
int32_t DateDiff(Scale scale, int32_t, const CDateTime& date1, const CDateTime& date2) {
  int64_t ticks = date2.Ticks() - date1.Ticks();
  int32_t months = (date2.Year() - date1.Year()) * 12 + date2.Month() - date1.Month();
  switch (scale.Value) {
    case Scale_Year: return date2.Year() - date1.Year();
    case Scale_Quarter: return months / 3;
    case Scale_Month: return months;
    case Scale_Week: return static_cast<int32_t>(ticks / CTimeSpan::TicksPerDay / 7);
    case Scale_Day: return static_cast<int32_t>(ticks / CTimeSpan::TicksPerDay);
    case Scale_Hour: return static_cast<int32_t>(ticks / CTimeSpan::TicksPerHour);
    case Scale_Minute: return static_cast<int32_t>(ticks / CTimeSpan::TicksPerMinute);
    case Scale_Second: return static_cast<int32_t>(ticks / CTimeSpan::TicksPerSecond);
  }
  return 0;
}

// Days 1 to 7 are the first occurrence of their weekday, 8 to 14 the second, and 29 to 31 the
// fifth.
DayOccurance GetDayOccurance(const CDateTime& date) { return DayOccurance::FromInteger((date.Day() - 1) / 7 + 1); }

bool IsLastDayOccurance(const CDateTime& date) {
  int32_t day = date.Day();
  // True when the same weekday doesn't come again this month: on the 24th of 31 days, 7 days
  // remain and the 31st follows, so false.
  return (day - 1) / 7 >= 3 && CDateTime::DaysInMonth(date.Year(), date.Month()) - day < 7;
}

int32_t IsoWeekOfYear(const CDateTime& date) {
  // The week belongs to the year of its Thursday; count Thursdays from that year's start.
  int32_t isoDay = (date.DayOfWeek().ToInteger() + 6) % 7;  // Monday 0 … Sunday 6
  // January 1, 2011 is a Saturday (5), so its Thursday is December 30, 2010. That is day 363 from
  // zero, and 363 / 7 + 1 gives week 52.
  CDateTime thursday = date.Date().AddTicks((3 - isoDay) * CTimeSpan::TicksPerDay);
  int64_t dayOfYear = (thursday.Ticks() - CDateTime::Create(thursday.Year(), 1, 1).Ticks()) / CTimeSpan::TicksPerDay;
  return static_cast<int32_t>(dayOfYear / 7 + 1);
}

// The Thursday also decides the month: January 1, 2011 counts as week 5, of December.
int32_t WeekOfTheMonth(const CDateTime& date) {
  int32_t isoDay = (date.DayOfWeek().ToInteger() + 6) % 7;
  CDateTime thursday = date.Date().AddTicks((3 - isoDay) * CTimeSpan::TicksPerDay);
  return (thursday.Day() - 1) / 7 + 1;
}

CString DayOccuranceName(DayOccurance occurance) {
  int32_t n = occurance.ToInteger();
  if (n < 1 || n > 5) throw ArgumentOutOfRangeException(u"Occurance", u"ArgumentOutOfRange_Range");
  const StringArray& names = Names(OccurrenceNames_, &ZelqoResources::DayOfMonthNames);
  // The list comes from a resource text, which may hold fewer than five names.
  if (static_cast<size_t>(n) > names.size()) throw ArgumentOutOfRangeException(u"Occurance", u"ArgumentOutOfRange_Index");
  return names[static_cast<size_t>(n - 1)];
}

CString DayNumberName(int32_t index) {
  const StringArray& names = Names(DayNumberNames_, &ZelqoResources::DayNumberNames);
  if (index < 0 || static_cast<size_t>(index) >= names.size())
    throw ArgumentOutOfRangeException(u"Index", u"ArgumentOutOfRange_Index");
  return names[static_cast<size_t>(index)];
}

namespace {

// The scale of a label code digit: 1 year, 2 month, 3 week, 4 day, 5 hour, 6 minute, 7 second.
Scale LabelScale(char16_t digit) {
  // Quarter has no digit, so the codes need this table.
  static constexpr ScaleFlag kScales[] = {Scale_Year, Scale_Month,  Scale_Week,  Scale_Day,
                                          Scale_Hour, Scale_Minute, Scale_Second};
  // The digit must be 1 to 7; FormatDateLabel tests that before calling.
  return kScales[digit - u'1'];
}

void AppendNumber(std::u16string& out, int64_t value) {
  std::string digits = std::to_string(value);
  out.append(digits.begin(), digits.end());
}

}  // namespace

// Formats the date, then replaces two-character markers: !1 ISO week, !2 week of the month, !3
// quarter, !4 and !5 the day name's first letter in upper or lower case, and < or > with a scale
// digit for the units from start or end. The markers have to come through the date formatting
// intact, since they are sought in its result.
CString FormatDateLabel(const CDateTime& date, const CString& format, const CDateTime& start, const CDateTime& end) {
  CString text = date.ToString(format);
  if (CString::IsNullOrEmpty(text)) return CString();
  std::u16string_view in = text.View();
  std::u16string out;
  out.reserve(in.size() + 8);
  // Each computed at most once per label, on first need.
  std::optional<int32_t> isoWeek;
  std::optional<int32_t> weekOfMonth;
  std::optional<CString> dayInitial;
  auto initial = [&]() -> const CString& {
    if (!dayInitial) {
      CString name = CDateTimeFormatInfo::CurrentInfo()->GetDayName(date.DayOfWeek().ToInteger());
      // An empty name is remembered as well, so it isn't looked up twice.
      dayInitial = CString::IsNullOrEmpty(name) ? CString::Empty() : name.Substring(0, 1);
    }
    return *dayInitial;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    char16_t c = in[i];
    // Zero at the end of the text matches no marker, so a trailing "!" is copied as it stands.
    char16_t next = i + 1 < in.size() ? in[i + 1] : u'\0';
    if (c == u'!' && next >= u'1' && next <= u'5') {
      switch (next) {
        case u'1':
          if (!isoWeek) isoWeek = IsoWeekOfYear(date);
          AppendNumber(out, *isoWeek);
          break;
        case u'2':
          if (!weekOfMonth) weekOfMonth = WeekOfTheMonth(date);
          AppendNumber(out, *weekOfMonth);
          break;
        case u'3': AppendNumber(out, (date.Month() - 1) / 3 + 1); break;
        case u'4': out += initial().ToUpper().View(); break;
        default: out += initial().ToLower().View(); break;
      }
      ++i;
    } else if ((c == u'<' || c == u'>') && next >= u'1' && next <= u'7') {
      // Counts towards the date, so ">4" two days before the end prints -2.
      AppendNumber(out, DateDiff(LabelScale(next), 1, c == u'<' ? start : end, date));
      ++i;
    } else {
      out += c;
    }
  }
  return CString(out);
}

void DateExtensionsStartup() {
  Assembly::RegisterEnum(Scale::GetScaleType(), false, 8, CString(u"Year,Quarter,Month,Week,Day,Hour,Minute,Second"));
}

void DateExtensionsShutdown() {
  // Emptied lists are marked as not loaded, so a later name lookup would read the resources again.
  Assembly::UnRegisterEnum(Scale::GetScaleType());
  DropNames(DayNumberNames_);
  DropNames(OccurrenceNames_);
}

}  // namespace zelqo
