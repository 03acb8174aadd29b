/*
 * Writes a date and time as text from a format pattern. Format picks a default for an empty
 * pattern, and ExpandPredefinedFormat turns a one-letter pattern into a full one, replacing the
 * date or the format info where the letter demands it. FormatCustomized then walks the pattern
 * token by token and appends to one result string. The value NullOffset() stands for "no offset
 * given" along the whole path and decides how the z and K tokens and several predefined letters
 * behave.
 */
#include "framework/globalization/DateTimeFormat.h"

#include <cmath>
#include <string>

#include "framework/system/CException.h"
#include "framework/system/TimeZone.h"

namespace zelqo {

namespace {

constexpr int64_t kTicksPerSecond = CTimeSpan::TicksPerSecond;
constexpr int32_t kMaxFractionDigits = 7;

[[noreturn]] void ThrowInvalidString() { throw FormatException(CString(u"Format_InvalidString")); }

// Pads but never cuts: 7 at width 3 gives "007", while 2010 at width 2 stays "2010".
void AppendPadded(std::u16string& out, int64_t value, int32_t width) {
  std::string digits = std::to_string(value);
  if (static_cast<int32_t>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), u'0');
  out.append(digits.begin(), digits.end());
}

// At most two digits of padding: HHH writes what HH writes; a longer value stays whole.
void FormatDigits(std::u16string& out, int64_t value, int32_t len) { AppendPadded(out, value, len > 2 ? 2 : len); }

void Append(std::u16string& out, const CString& text) { out.append(text.View()); }

// Asks for the offset at the given date, so a zone with daylight saving can answer differently for
// summer and winter.
CTimeSpan LocalOffsetAt(const CDateTime& dateTime) { return TimeZone::CurrentTimeZone()->GetUtcOffset(dateTime); }

}  // namespace

CString DateTimeFormat::Format(const CDateTime& dateTime, const CString& format, const Ref<DateTimeFormatInfo>& dtfi) {
  return Format(dateTime, format, dtfi, NullOffset());
}

CString DateTimeFormat::Format(const CDateTime& dateTime, const CString& format, const Ref<DateTimeFormatInfo>& dtfi,
                               const CTimeSpan& offset) {
  // Local copies, because ExpandPredefinedFormat may put another date and another format info in
  // their place; the caller's own variables stay as they are.
  CDateTime date = dateTime;
  Ref<DateTimeFormatInfo> info = dtfi;
  CString pattern = format;
  if (CString::IsNullOrEmpty(pattern))
    pattern = offset == NullOffset() ? CString(u"G") : info->GetDateTimeOffsetPattern();
  // One character is read as a predefined format: "d" is the short date pattern. Two characters
  // are a custom pattern, so "%d" writes the day number.
  if (pattern.GetLength() == 1) pattern = ExpandPredefinedFormat(pattern, date, info, offset);
  std::u16string result;
  FormatCustomized(date, pattern.View(), info, offset, result);
  return CString(result);
}

CString DateTimeFormat::ExpandPredefinedFormat(const CString& format, CDateTime& dateTime,
                                               Ref<DateTimeFormatInfo>& dtfi, const CTimeSpan& offset) {
  switch (format.View()[0]) {
    case u'o':
    case u'O':
    case u's':
      // The invariant info replaces the caller's, so the year, month and day do not come from a
      // culture's own calendar.
      dtfi = CDateTimeFormatInfo::InvariantInfo();
      break;
    case u'r':
    case u'R':
    case u'u':
      // Taking the offset away gives universal time: 14:00 at +02:00 becomes 12:00.
      if (offset != NullOffset()) dateTime = dateTime.Subtract(offset);
      else if (dateTime.Kind() == DateKind::Local) InvalidFormatForLocal(format, dateTime);
      dtfi = CDateTimeFormatInfo::InvariantInfo();
      break;
    case u'U': {
      if (offset != NullOffset()) ThrowInvalidString();
      // Works on a clone, since setting the calendar on the info passed in would change it for its
      // other holders.
      Ref<DateTimeFormatInfo> copy = Query<DateTimeFormatInfo>(dtfi->Clone().ToInterface());
      if (!Query<IGregorianCalendar>(copy->GetCalendar())) copy->SetCalendar(CGregorianCalendar::GetDefaultInstance());
      dtfi = copy;
      dateTime = dateTime.ToUniversalTime();
      break;
    }
    default:
      break;
  }
  // Comes after the switch, because the pattern must be taken from the info that may just have
  // been replaced.
  return GetRealFormat(format, dtfi);
}

// Case matters here: "d" is the short date and "D" the long one. A letter without a case throws
// FormatException.
CString DateTimeFormat::GetRealFormat(const CString& format, const Ref<DateTimeFormatInfo>& dtfi) {
  switch (format.View()[0]) {
    case u'd': return dtfi->GetShortDatePattern();
    case u'D': return dtfi->GetLongDatePattern();
    case u'f': return CString::Concat({dtfi->GetLongDatePattern(), CString(u" "), dtfi->GetShortTimePattern()});
    case u'F': return dtfi->GetFullDateTimePattern();
    case u'g': return dtfi->GetGeneralShortTimePattern();
    case u'G': return dtfi->GetGeneralLongTimePattern();
    case u'm':
    case u'M': return dtfi->GetMonthDayPattern();
    case u'o':
    // The separators are quoted, so no culture setting replaces them, and seven f always write
    // seven digits: a UTC date gives "2010-03-05T14:07:09.5000000Z".
    case u'O': return CString(u"yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK");
    case u'r':
    case u'R': return dtfi->GetRFC1123Pattern();
    case u's': return dtfi->GetSortableDateTimePattern();
    case u't': return dtfi->GetShortTimePattern();
    case u'T': return dtfi->GetLongTimePattern();
    case u'u': return dtfi->GetUniversalSortableDateTimePattern();
    // The same pattern as F; the difference is the universal time set in ExpandPredefinedFormat.
    case u'U': return dtfi->GetFullDateTimePattern();
    case u'y':
    case u'Y': return dtfi->GetYearMonthPattern();
    default: ThrowInvalidString();
  }
}

// Counts the character at pos as well, so the result is at least 1: "yyyy" gives 4 at its first
// letter.
int32_t DateTimeFormat::ParseRepeatPattern(std::u16string_view format, int32_t pos, char16_t patternChar) {
  int32_t index = pos + 1;
  while (index < static_cast<int32_t>(format.size()) && format[static_cast<size_t>(index)] == patternChar) ++index;
  return index - pos;
}

// The wider return type keeps -1, for the end of the pattern, apart from every character value.
int32_t DateTimeFormat::ParseNextChar(std::u16string_view format, int32_t pos) {
  if (pos + 1 >= static_cast<int32_t>(format.size())) return -1;
  return format[static_cast<size_t>(pos + 1)];
}

// Appends the text between the quotes and returns the pattern characters used, both quotes
// included: 'T' appends one character and returns 3. A backslash takes the next character as it
// is, even a quote.
int32_t DateTimeFormat::ParseQuoteString(std::u16string_view format, int32_t pos, std::u16string& result) {
  const int32_t length = static_cast<int32_t>(format.size());
  const int32_t begin = pos;
  const char16_t quote = format[static_cast<size_t>(pos++)];
  bool closed = false;
  while (pos < length) {
    char16_t c = format[static_cast<size_t>(pos++)];
    if (c == quote) {
      closed = true;
      break;
    }
    if (c == u'\\') {
      if (pos >= length) ThrowInvalidString();
      result += format[static_cast<size_t>(pos++)];
    } else {
      result += c;
    }
  }
  if (!closed) throw FormatException(CString(u"Format_BadQuote"));
  return pos - begin;
}

// Tells whether a day number stands near the month: the nearest run of patternToMatch before the
// token, or else the nearest after it, must be one or two long. "d MMMM" and "dddd, MMMM dd"
// qualify; "dddd MMMM" does not, because four letters stand for the day's name.
bool DateTimeFormat::IsUseGenitiveForm(std::u16string_view format, int32_t index, int32_t tokenLen,
                                       char16_t patternToMatch) {
  const int32_t length = static_cast<int32_t>(format.size());
  auto at = [&](int32_t i) { return format[static_cast<size_t>(i)]; };
  int32_t i = index - 1;
  while (i >= 0 && at(i) != patternToMatch) --i;
  if (i >= 0) {
    // Counts the letters beyond the first, so a limit of 1 means a run of at most two.
    int32_t repeat = 0;
    while (--i >= 0 && at(i) == patternToMatch) ++repeat;
    if (repeat <= 1) return true;
  }
  i = index + tokenLen;
  while (i < length && at(i) != patternToMatch) ++i;
  if (i < length) {
    int32_t repeat = 0;
    while (++i < length && at(i) == patternToMatch) ++repeat;
    if (repeat <= 1) return true;
  }
  return false;
}

void DateTimeFormat::FormatCustomized(const CDateTime& dateTime, std::u16string_view format,
                                      const Ref<DateTimeFormatInfo>& dtfi, const CTimeSpan& offset,
                                      std::u16string& result) {
  Ref<Calendar> cal = dtfi->GetCalendar();
  // Cleared by a d, M or y token and read by z, so only the tokens already passed count.
  bool timeOnly = true;
  const int32_t length = static_cast<int32_t>(format.size());
  int32_t i = 0;
  while (i < length) {
    const char16_t ch = format[static_cast<size_t>(i)];
    int32_t tokenLen = 1;
    switch (ch) {
      case u'g': {
        tokenLen = ParseRepeatPattern(format, i, ch);
        Append(result, dtfi->GetEraName(cal->GetEra(dateTime)));
        break;
      }
      case u'h': {
        tokenLen = ParseRepeatPattern(format, i, ch);
        // The twelve-hour clock has no hour 0: midnight and noon both give 12, and 13 gives 1.
        int32_t hour = dateTime.Hour() % 12;
        FormatDigits(result, hour == 0 ? 12 : hour, tokenLen);
        break;
      }
      case u'H':
        tokenLen = ParseRepeatPattern(format, i, ch);
        FormatDigits(result, dateTime.Hour(), tokenLen);
        break;
      case u'm':
        tokenLen = ParseRepeatPattern(format, i, ch);
        FormatDigits(result, dateTime.Minute(), tokenLen);
        break;
      case u's':
        tokenLen = ParseRepeatPattern(format, i, ch);
        FormatDigits(result, dateTime.Second(), tokenLen);
        break;
      case u'f':
      case u'F': {
        tokenLen = ParseRepeatPattern(format, i, ch);
        if (tokenLen > kMaxFractionDigits) ThrowInvalidString();
        // Drops the digits that were not asked for, without rounding. For "fff" the divisor is
        // 10000, so half a second, 5000000 ticks, gives 500.
        const auto divisor = static_cast<int64_t>(std::trunc(std::pow(10.0, kMaxFractionDigits - tokenLen)));
        int64_t fraction = (dateTime.InternalTicks() % kTicksPerSecond) / divisor;
        if (ch == u'f') {
          AppendPadded(result, fraction, tokenLen);
        } else {
          // Strips trailing zeros but keeps leading ones: with "FFF", 0.05 seconds gives 50, then
          // 5 with two digits left, written as "05".
          int32_t digits = tokenLen;
          while (digits > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --digits;
          }
          if (digits > 0) AppendPadded(result, fraction, digits);
          else if (!result.empty() && result.back() == u'.') result.pop_back();  // "ss.FFF" of a whole second
        }
        break;
      }
      case u't': {
        tokenLen = ParseRepeatPattern(format, i, ch);
        CString designator = dateTime.Hour() < 12 ? dtfi->GetAMDesignator() : dtfi->GetPMDesignator();
        if (tokenLen == 1) {
          // A culture may have no designator, and then there is no first character to take.
          if (!CString::IsNullOrEmpty(designator)) result += designator.View()[0];
        } else {
          Append(result, designator);
        }
        break;
      }
      case u'd':
        tokenLen = ParseRepeatPattern(format, i, ch);
        if (tokenLen <= 2) {
          FormatDigits(result, cal->GetDayOfMonth(dateTime), tokenLen);
        } else {
          auto day = cal->GetDayOfWeek(dateTime).ToInteger();
          Append(result, tokenLen == 3 ? dtfi->GetAbbreviatedDayName(day) : dtfi->GetDayName(day));
        }
        timeOnly = false;
        break;
      case u'M': {
        tokenLen = ParseRepeatPattern(format, i, ch);
        const int32_t month = cal->GetMonth(dateTime);
        if (tokenLen <= 2) {
          FormatDigits(result, month, tokenLen);
        } else if ((dtfi->GetFormatFlags().Value & 1) != 0 && tokenLen >= 4) {
          // Reached only when the info's lowest format flag is set and the run has four or more
          // letters; "MMM" takes the abbreviated name below.
          const bool genitive = IsUseGenitiveForm(format, i, tokenLen, u'd');
          Append(result, dtfi->InternalGetMonthName(
                             month, MonthNameStyles::FromInteger(genitive ? MonthNameStyles::Genitive : MonthNameStyles::Regular),
                             false));
        } else {
          Append(result, tokenLen == 3 ? dtfi->GetAbbreviatedMonthName(month) : dtfi->GetMonthName(month));
        }
        timeOnly = false;
        break;
      }
      case u'y': {
        tokenLen = ParseRepeatPattern(format, i, ch);
        const int32_t year = cal->GetYear(dateTime);
        // One or two letters write the year within its century: 2009 gives "9" for "y" and "09"
        // for "yy".
        if (tokenLen <= 2) FormatDigits(result, year % 100, tokenLen);
        else AppendPadded(result, year, tokenLen);
        timeOnly = false;
        break;
      }
      case u'z':
        tokenLen = ParseRepeatPattern(format, i, ch);
        FormatCustomizedOffset(dateTime, offset, tokenLen, timeOnly, result);
        break;
      case u'K':
        FormatRoundtripOffset(dateTime, offset, result);
        break;
      case u':':
        // The colon is a placeholder for the culture's separator; a pattern that needs a real
        // colon must quote or escape it.
        Append(result, dtfi->GetTimeSeparator());
        break;
      case u'/':
        Append(result, dtfi->GetDateSeparator());
        break;
      case u'\'':
      case u'"':
        tokenLen = ParseQuoteString(format, i, result);
        break;
      case u'%': {
        const int32_t next = ParseNextChar(format, i);
        if (next < 0 || next == u'%') ThrowInvalidString();
        const char16_t single = static_cast<char16_t>(next);
        // Runs the next character as a pattern of its own. The view points at a local variable,
        // which outlives the call.
        FormatCustomized(dateTime, std::u16string_view(&single, 1), dtfi, offset, result);
        tokenLen = 2;
        break;
      }
      case u'\\': {
        const int32_t next = ParseNextChar(format, i);
        if (next < 0) ThrowInvalidString();
        result += static_cast<char16_t>(next);
        tokenLen = 2;
        break;
      }
      default:
        result += ch;
        break;
    }
    // Each case leaves in tokenLen the number of pattern characters it used, at least 1, so the
    // loop always moves on.
    i += tokenLen;
  }
}

void DateTimeFormat::FormatCustomizedOffset(const CDateTime& dateTime, CTimeSpan offset, int32_t tokenLen,
                                            bool timeOnly, std::u16string& result) {
  if (offset == NullOffset()) {
    if (timeOnly && dateTime.InternalTicks() < CTimeSpan::TicksPerDay) {
      // The value holds a time of day on the very first calendar day and no date was written, so
      // today's offset is used instead of the one for that day.
      offset = LocalOffsetAt(CDateTime::Now());
    } else {
      if (dateTime.Kind() == DateKind::Utc) throw FormatException(CString(u"Format_DateTimeInvalidLocalFormat"));
      offset = LocalOffsetAt(dateTime);
    }
  }
  if (offset >= CTimeSpan::Zero()) {
    result += u'+';
  } else {
    result += u'-';
    // The sign is already written. Negating makes both parts positive: -03:30 would otherwise give
    // -3 hours and -30 minutes.
    offset = offset.Negate();
  }
  // For two hours ahead, "z" writes "+2", "zz" writes "+02" and "zzz" writes "+02:00". The two
  // shorter forms leave the minutes out.
  if (tokenLen <= 1) {
    AppendPadded(result, offset.Hours(), 1);
  } else {
    AppendPadded(result, offset.Hours(), 2);
    if (tokenLen >= 3) {
      result += u':';
      AppendPadded(result, offset.Minutes(), 2);
    }
  }
}

// Without a given offset the date's kind decides: UTC writes "Z", local writes the zone's offset,
// and an unspecified kind writes nothing. A given offset is written in digits even when it is
// zero, as "+00:00".
void DateTimeFormat::FormatRoundtripOffset(const CDateTime& dateTime, CTimeSpan offset, std::u16string& result) {
  if (offset == NullOffset()) {
    if (dateTime.Kind() == DateKind::Utc) {
      result += u'Z';
      return;
    }
    if (dateTime.Kind() != DateKind::Local) return;
    offset = LocalOffsetAt(dateTime);
  }
  if (offset >= CTimeSpan::Zero()) {
    result += u'+';
  } else {
    result += u'-';
    offset = offset.Negate();
  }
  AppendPadded(result, offset.Hours(), 2);
  result += u':';
  AppendPadded(result, offset.Minutes(), 2);
}

}  // namespace zelqo
