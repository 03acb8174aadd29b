/*
 * Reads a date from text by an exact format and fills a result record with the fields, the zone
 * and the failure, if there is one. ParseExact tries a quick reader for the plain sortable form
 * first; other input goes through DoStrictParse, which expands a one-letter format, walks the
 * format token by token through ParseByFormat, then fills in missing fields and builds the date.
 * Format and text are both cursors whose Index rests on the last character used, so reading starts
 * with a step forward. Failures travel as false plus a recorded key, which one method turns into
 * exceptions at the end.
 */
#include "framework/globalization/DateTimeParse.h"

#include <cmath>
#include <cstdint>

#include "framework/globalization/DateTimeFormat.h"
#include "framework/system/CChar.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

constexpr int32_t kMaxFractionDigits = 7;
constexpr double kTicksPerSecond = 10'000'000.0;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsWhiteSpace(char16_t c) { return CChar::IsWhiteSpace(CChar(c)); }

// Used to see whether a name ends at a word boundary. Outside ASCII a plain threshold decides:
// whatever lies at or above U+00C0 counts as a letter.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= u'\u00c0'; }

bool Fail(DateTimeResult& result, const char16_t* key) {
  result.SetFailure(ParseFailureKind::Format, CString(key), CObject());
  return false;
}

bool FailRepeat(DateTimeResult& result, char16_t patternChar) {
  result.SetFailure(ParseFailureKind::FormatWithParameter, CString(u"Format_RepeatDateTimePattern"),
                    CObject(patternChar));
  return false;
}

// -1 marks a field not read yet. A format may name a field twice if the values agree: "d dd"
// accepts "5 05" and refuses "5 06".
bool CheckNewValue(int32_t& currentValue, int32_t newValue, char16_t patternChar, DateTimeResult& result) {
  if (currentValue == -1 || currentValue == newValue) {
    currentValue = newValue;
    return true;
  }
  return FailRepeat(result, patternChar);
}

// Reads between the two counts of digits and leaves Index on the last one; if there are too few,
// Index goes back to where it was and the answer is false. It stops at the upper count without
// looking further, so from "123" it takes 12 when two digits are the limit.
bool ParseDigits(DTString& str, int32_t minDigitLen, int32_t maxDigitLen, int32_t& result) {
  result = 0;
  const int32_t start = str.Index;
  int32_t count = 0;
  while (count < maxDigitLen) {
    if (!str.GetNextDigit()) {
      --str.Index;
      break;
    }
    // A format may ask for any number of digits; past int32's range it is no date.
    if (result > (INT32_MAX - 9) / 10) {
      str.Index = start;
      return false;
    }
    // Cannot overflow: the check lets at most 214748363 through, and ten times that plus 9 is
    // 2147483639.
    result = result * 10 + str.GetDigit();
    ++count;
  }
  if (count < minDigitLen) {
    str.Index = start;
    return false;
  }
  return true;
}

// One letter reads one or two digits, a longer run exactly its length.
bool ParseDigits(DTString& str, int32_t digitLen, int32_t& result) {
  // So "M" takes both 3 and 12, while "MM" needs 03.
  return digitLen == 1 ? ParseDigits(str, 1, 2, result) : ParseDigits(str, digitLen, digitLen, result);
}

// Up to maxDigitLen digits as a fraction; true only when all of them were there.
bool ParseFractionExact(DTString& str, int32_t maxDigitLen, double& result) {
  if (!str.GetNextDigit()) {
    --str.Index;
    return false;
  }
  // Collects the digits as a whole number and divides once at the end: "05" gives 5 / 100 = 0.05.
  // With three digits asked for, the answer is false yet the value is set, which lets an "F" run
  // accept it.
  double value = str.GetDigit();
  int32_t digitLen = 1;
  for (; digitLen < maxDigitLen; ++digitLen) {
    if (!str.GetNextDigit()) {
      --str.Index;
      break;
    }
    value = value * 10 + str.GetDigit();
  }
  result = value / std::pow(10.0, digitLen);
  return digitLen == maxDigitLen;
}

// The longest of the names that the text holds from the next character on; Index ends on
// its last character. Empty names never match.
bool MatchLongestName(DTString& str, const StringArray& names, int32_t& index) {
  if (!str.GetNext()) return false;
  int32_t best = 0;
  index = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    if (CString::IsNullOrEmpty(names[i])) continue;
    int32_t matchLength = 0;
    // On equal length the earlier entry stays, because the test is > and not >=.
    if (str.MatchSpecifiedWords(names[i], true, matchLength) && matchLength > best) {
      best = matchLength;
      index = static_cast<int32_t>(i);
    }
  }
  if (index < 0) {
    --str.Index;
    return false;
  }
  str.Index += best - 1;
  return true;
}

// Builds one list of 25 names: places 0 to 12 are the regular months 1 to 13, places 13 to 24 the
// genitive months 1 to 12. The Polish "marca" is found at place 15 and becomes 15 - 13 + 1 = 3.
bool MatchMonthName(DTString& str, const Ref<DateTimeFormatInfo>& dtfi, bool abbreviated, int32_t& month) {
  StringArray names;
  for (int32_t m = 1; m <= 13; ++m) names.push_back(abbreviated ? dtfi->GetAbbreviatedMonthName(m) : dtfi->GetMonthName(m));
  // Beside a day number a month may stand in its genitive form.
  for (int32_t m = 1; m <= 12; ++m)
    names.push_back(dtfi->InternalGetMonthName(m, MonthNameStyles::FromInteger(MonthNameStyles::Genitive), abbreviated));
  int32_t index = -1;
  if (!MatchLongestName(str, names, index)) return false;
  month = index < 13 ? index + 1 : index - 13 + 1;
  return true;
}

// The place in the list is the day number itself, which DoStrictParse later compares with the
// weekday of the finished date.
bool MatchDayName(DTString& str, const Ref<DateTimeFormatInfo>& dtfi, int32_t& dayOfWeek) {
  StringArray names;
  for (int32_t d = 0; d < 7; ++d) names.push_back(dtfi->GetDayName(d));
  return MatchLongestName(str, names, dayOfWeek);
}

bool MatchAbbreviatedDayName(DTString& str, const Ref<DateTimeFormatInfo>& dtfi, int32_t& dayOfWeek) {
  if (!str.GetNext()) return false;
  int32_t best = 0;
  dayOfWeek = -1;
  for (int32_t d = 0; d < 7; ++d) {
    CString name = dtfi->GetAbbreviatedDayName(d);
    if (CString::IsNullOrEmpty(name)) continue;
    int32_t matchLength = name.GetLength();
    if (str.MatchSpecifiedWords(name, false, matchLength) && (dtfi->GetHasSpacesInDayNames() || matchLength > best)) {
      best = matchLength;
      dayOfWeek = d;
    }
  }
  if (dayOfWeek < 0) {
    --str.Index;
    return false;
  }
  str.Index += best - 1;
  return true;
}

// The AM or PM designator (abbreviated: its first character). An empty designator matches
// when the other one is not there.
bool MatchTimeMark(DTString& str, const Ref<DateTimeFormatInfo>& dtfi, bool abbreviated, TM& mark) {
  CString am = dtfi->GetAMDesignator();
  CString pm = dtfi->GetPMDesignator();
  if (abbreviated) {
    am = CString::IsNullOrEmpty(am) ? am : am.Substring(0, 1);
    pm = CString::IsNullOrEmpty(pm) ? pm : pm.Substring(0, 1);
  }
  // The place in this list is cast to TM, so AM must stay first and PM second, in step with the
  // enumerators.
  StringArray names{am, pm};
  int32_t index = -1;
  if (MatchLongestName(str, names, index)) {
    mark = static_cast<TM>(index);
    return true;
  }
  // Reached when neither text was found. Where both designators are empty, AM is chosen because it
  // is tested first; no text is used up.
  if (CString::IsNullOrEmpty(am)) {
    mark = TM::AM;
    return true;
  }
  if (CString::IsNullOrEmpty(pm)) {
    mark = TM::PM;
    return true;
  }
  return false;
}

bool ParseSign(DTString& str, bool& positive) {
  if (!str.GetNext()) return false;
  if (str.GetChar() == u'+') positive = true;
  else if (str.GetChar() == u'-') positive = false;
  else return false;
  return true;
}

// "z": +h or -h; "zz": two hour digits; "zzz": hours, an optional ':' and two minute digits.
bool ParseTimeZoneOffset(DTString& str, int32_t len, CTimeSpan& result) {
  bool positive = true;
  int32_t hours = 0, minutes = 0;
  if (!ParseSign(str, positive)) return false;
  // One or two letters ask for hours alone and leave the minutes at 0.
  if (len <= 2) {
    if (!ParseDigits(str, len, hours)) return false;
  } else {
    // Takes a second digit if there is one: "+1:30" is 1 hour 30, while "+130" takes 13 as the
    // hours and then fails for want of two minute digits.
    if (!ParseDigits(str, 1, 2, hours)) return false;
    // Called to step over a colon; whether there was one makes no difference.
    if (!str.MatchChar(u':')) {
      // "+0130": the hours took two digits, the minutes follow directly.
    }
    if (!ParseDigits(str, 2, minutes)) return false;
  }
  if (hours > 14 || minutes > 59) return false;
  // The sign covers hours and minutes together, so -05:30 is minus 330 minutes.
  int64_t ticks = hours * CTimeSpan::TicksPerHour + minutes * CTimeSpan::TicksPerMinute;
  result = CTimeSpan::Create(positive ? ticks : -ticks);
  return true;
}

// "GMT" or "Z" from the current character on.
bool GetTimeZoneName(DTString& str) {
  // The caller must have Index inside the text. GMT is matched in either case and leaves Index on
  // its last letter; for Z it is already there.
  const std::u16string_view rest = std::u16string_view(str.Value).substr(static_cast<size_t>(str.Index));
  if (rest.size() >= 3 && (rest[0] == u'G' || rest[0] == u'g') && (rest[1] == u'M' || rest[1] == u'm') &&
      (rest[2] == u'T' || rest[2] == u't')) {
    str.Index += 2;
    return true;
  }
  if (!rest.empty() && (rest[0] == u'Z' || rest[0] == u'z')) return true;
  return false;
}

// An earlier zone is in the way if it is not zero: "+00:00" followed by Z agrees, "+01:00"
// followed by Z is reported as a repeated pattern.
bool SetUtcZone(DateTimeResult& result, char16_t patternChar) {
  if ((result.flags & ParseFlags::TimeZoneUsed) != 0 && result.timeZoneOffset != CTimeSpan::Zero())
    return FailRepeat(result, patternChar);
  result.flags |= ParseFlags::TimeZoneUsed | ParseFlags::TimeZoneUtc;
  result.timeZoneOffset = CTimeSpan::Zero();
  return true;
}

bool SetZoneOffset(DateTimeResult& result, const CTimeSpan& offset, char16_t patternChar) {
  if ((result.flags & ParseFlags::TimeZoneUsed) != 0 && offset != result.timeZoneOffset)
    return FailRepeat(result, patternChar);
  result.timeZoneOffset = offset;
  result.flags |= ParseFlags::TimeZoneUsed;
  return true;
}

// The literal text of a quoted run in a format; false when the closing quote is missing or
// a backslash ends the format.
bool TryParseQuoteString(std::u16string_view format, int32_t pos, std::u16string& result, int32_t& tokenLen) {
  const int32_t length = static_cast<int32_t>(format.size());
  const int32_t begin = pos;
  const char16_t quote = format[static_cast<size_t>(pos++)];
  while (pos < length) {
    char16_t c = format[static_cast<size_t>(pos++)];
    if (c == quote) {
      // The count includes both quotes: for 'at' it is 4, and the caller moves 3 on from the
      // opening quote.
      tokenLen = pos - begin;
      return true;
    }
    // A backslash makes the next character literal, even a quote of the kind that would close the
    // run.
    if (c == u'\\') {
      if (pos >= length) return false;
      result += format[static_cast<size_t>(pos++)];
    } else {
      result += c;
    }
  }
  return false;
}

// n ASCII digits from at as a number; false for anything else.
template <class Char>
bool AsciiDigits(std::basic_string_view<Char> s, size_t at, size_t n, int32_t& value) {
  value = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < Char('0') || s[i] > Char('9')) return false;
    value = value * 10 + (s[i] - Char('0'));
  }
  return true;
}

// The sortable form "yyyy-MM-ddTHH:mm:ss" as files write it (ASCII digits, nothing around it,
// a date that exists): read without the general parser, which gives the same date. Anything
// else answers false and goes through the general parser. In UTF-16 or UTF-8: the form is
// ASCII, so both spell it with the same code units.
template <class Char>
bool PlainSortable(std::basic_string_view<Char> s, CDateTime& value) {
  // The length test comes first because the fixed positions after it rely on 19 characters, and
  // AsciiDigits does no bounds check.
  if (s.size() != 19 || s[4] != Char('-') || s[7] != Char('-') || s[10] != Char('T') || s[13] != Char(':') ||
      s[16] != Char(':'))
    return false;
  int32_t year, month, day, hour, minute, second;
  if (!AsciiDigits(s, 0, 4, year) || !AsciiDigits(s, 5, 2, month) || !AsciiDigits(s, 8, 2, day) ||
      !AsciiDigits(s, 11, 2, hour) || !AsciiDigits(s, 14, 2, minute) || !AsciiDigits(s, 17, 2, second))
    return false;
  // The month must be checked before DaysInMonth is asked about it. 2010-02-29 stops here, since
  // February 2010 has 28 days; the answer is false and no reason is recorded.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > CDateTime::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  value = CDateTime::Create(year, month, day, hour, minute, second, 0);
  return true;
}

}  // namespace

// ---- DateTimeResult, ParsingInfo ----------------------------------------------------

void DateTimeResult::Init() {
  // -1 means not given, a value that no digit pattern can produce. Hour, Minute and Second get
  // theirs in DoStrictParse. TryParseExact does not call this, so whoever passes in a result must
  // do so first.
  Year = -1;
  Month = -1;
  Day = -1;
  era = -1;
  fraction = -1;
}

void DateTimeResult::SetFailure(ParseFailureKind kind, const CString& messageID, const CObject& messageArgument) {
  failure = kind;
  failureMessageID = messageID;
  failureMessageFormatArgument = messageArgument;
}

void DateTimeResult::SetFailure(ParseFailureKind kind, const CString& messageID, const CObject& messageArgument,
                                const CString& argumentName) {
  SetFailure(kind, messageID, messageArgument);
  failureArgumentName = argumentName;
}

void ParsingInfo::Init() {
  dayOfWeek = -1;
  timeMark = TM::NotSet;
}

// ---- DTString -----------------------------------------------------------------------

DTString::DTString(const CString& value, const Ref<DateTimeFormatInfo>& dtfi)
    : len(value.GetLength()), Value(value.View()), Info_(dtfi->GetCompareInfo()) {}

// Steps even at the end of the text, so after false Index can lie past the last character and must
// not be used to read Value.
bool DTString::GetNext() {
  ++Index;
  return Index < len;
}

bool DTString::GetNextDigit() {
  ++Index;
  return Index < len && IsDigit(Value[static_cast<size_t>(Index)]);
}

// Counts the run that starts at Index and leaves Index on its last character: "MMMM" gives 4 and
// moves 3 on.
int32_t DTString::GetRepeatCount() {
  const char16_t repeatChar = Value[static_cast<size_t>(Index)];
  int32_t pos = Index + 1;
  while (pos < len && Value[static_cast<size_t>(pos)] == repeatChar) ++pos;
  const int32_t count = pos - Index;
  Index = pos - 1;
  return count;
}

// Uses the next character if it is the one asked for. On a different character Index goes back, so
// the caller can try another; at the end of the text it stays past the last character.
bool DTString::MatchChar(char16_t ch) {
  if (++Index >= len) return false;
  if (Value[static_cast<size_t>(Index)] == ch) return true;
  --Index;
  return false;
}

// Compares as many characters as the target has, through the culture's compare info. The caller
// first makes sure that the text is long enough.
bool DTString::CompareAt(int32_t index, std::u16string_view target, bool ignoreCase) {
  CString text(std::u16string_view(Value).substr(static_cast<size_t>(index), target.size()));
  CString wanted(target);
  const int32_t n = static_cast<int32_t>(target.size());
  return Info_->Compare(text, 0, n, wanted, 0, n, ignoreCase ? CompareOptions::IgnoreCase : CompareOptions::Ordinal) == 0;
}

// Takes a whole string because a separator comes from the culture as text. Index is not put back
// on a mismatch, so a caller has to give up then.
bool DTString::MatchText(const CString& target) {
  ++Index;
  const int32_t n = target.GetLength();
  if (n > len - Index) return false;
  if (!CompareAt(Index, target.View(), false)) return false;
  Index += n - 1;
  return true;
}

// Tests one name at Index without moving it and reports how much text it covers, which can differ
// from the name's length. "ab cd" against "ab   cd" starts at 5, and the two extra spaces bring it
// to 7. Where the name has two separators in a row the count drops by one, as the text need not
// repeat them.
bool DTString::MatchSpecifiedWords(const CString& target, bool checkWordBoundary, int32_t& matchLength) {
  const std::u16string_view t = target.View();
  const int32_t targetLength = static_cast<int32_t>(t.size());
  matchLength = targetLength;
  if (matchLength > len - Index || !CompareAt(Index, t, true)) {
    // Word by word: the text may hold more white space between the words than the name.
    constexpr std::u16string_view kSeparators = u" \u00a0";
    int32_t targetPosition = 0;
    int32_t position = Index;
    size_t separator = t.find_first_of(kSeparators);
    if (separator == std::u16string_view::npos) return false;
    do {
      const int32_t segmentLength = static_cast<int32_t>(separator) - targetPosition;
      // The test is >= and not > because a separator must still follow the segment in the text.
      if (position >= len - segmentLength) return false;
      if (segmentLength == 0) {
        --matchLength;  // two separators in a row
      } else {
        if (!IsWhiteSpace(Value[static_cast<size_t>(position + segmentLength)])) return false;
        if (!CompareAt(position, t.substr(static_cast<size_t>(targetPosition), static_cast<size_t>(segmentLength)), true))
          return false;
        position += segmentLength + 1;
      }
      targetPosition = static_cast<int32_t>(separator) + 1;
      while (position < len && IsWhiteSpace(Value[static_cast<size_t>(position)])) {
        ++position;
        ++matchLength;
      }
    } while ((separator = t.find_first_of(kSeparators, static_cast<size_t>(targetPosition))) != std::u16string_view::npos);
    if (targetPosition < targetLength) {
      const int32_t segmentLength = targetLength - targetPosition;
      if (position > len - segmentLength) return false;
      if (!CompareAt(position, t.substr(static_cast<size_t>(targetPosition)), true)) return false;
    }
  }
  // Keeps "maj" from matching the start of "maja"; a digit or a point may follow.
  if (checkWordBoundary) {
    const int32_t next = Index + matchLength;
    if (next < len && IsLetter(Value[static_cast<size_t>(next)])) return false;
  }
  return true;
}

void DTString::SkipWhiteSpaces() {
  while (Index + 1 < len) {
    if (!IsWhiteSpace(Value[static_cast<size_t>(Index + 1)])) return;
    ++Index;
  }
}

void DTString::TrimTail() {
  int32_t i = len - 1;
  while (i >= 0 && IsWhiteSpace(Value[static_cast<size_t>(i)])) --i;
  Value.resize(static_cast<size_t>(i + 1));
  len = static_cast<int32_t>(Value.size());
}

// With trailing blanks cut from the text, blanks before a closing quote at the end of the format
// would have nothing to match. The format "'x  '" becomes "'x'": the loop ends at i = 2 and two
// characters go.
void DTString::RemoveTrailingInQuoteSpaces() {
  int32_t i = len - 1;
  if (i <= 1) return;
  const char16_t ch = Value[static_cast<size_t>(i)];
  if ((ch == u'\'' || ch == u'"') && IsWhiteSpace(Value[static_cast<size_t>(i - 1)])) {
    --i;
    while (i >= 1 && IsWhiteSpace(Value[static_cast<size_t>(i - 1)])) --i;
    Value.erase(static_cast<size_t>(i), static_cast<size_t>(len - 1 - i));
    len = static_cast<int32_t>(Value.size());
  }
}

void DTString::RemoveLeadingInQuoteSpaces() {
  if (len <= 2) return;
  int32_t i = 0;
  const char16_t ch = Value[0];
  if (ch == u'\'' || ch == u'"') {
    while (i + 1 < len && IsWhiteSpace(Value[static_cast<size_t>(i + 1)])) ++i;
    if (i != 0) {
      Value.erase(1, static_cast<size_t>(i));
      len = static_cast<int32_t>(Value.size());
    }
  }
}

// ---- DateTimeParse ------------------------------------------------------------------

CDateTime DateTimeParse::ParseExact(const CString& s, const CString& format, const Ref<DateTimeFormatInfo>& dtfi,
                                    DateTimeStyles style) {
  DateTimeResult result;
  result.Init();
  if (!TryParseExact(s, format, dtfi, style, result)) ThrowDateTimeParseException(result);
  return result.parsedDate;
}

bool DateTimeParse::TryParseExact(const CString& s, const CString& format, const Ref<DateTimeFormatInfo>& dtfi,
                                  DateTimeStyles style, DateTimeResult& result) {
  // Null and empty input fail in different ways: null becomes an argument exception that names the
  // parameter, empty a format exception.
  if (s.IsNull()) {
    result.SetFailure(ParseFailureKind::ArgumentNull, CString(u"ArgumentNull_String"), CObject(), CString(u"s"));
    return false;
  }
  if (format.IsNull()) {
    result.SetFailure(ParseFailureKind::ArgumentNull, CString(u"ArgumentNull_String"), CObject(), CString(u"format"));
    return false;
  }
  if (s.GetLength() == 0) return Fail(result, u"Format_BadDateTime");
  if (format.GetLength() == 0) return Fail(result, u"Format_BadFormatSpecifier");
  return DoStrictParse(s, format, style, dtfi, result);
}

void DateTimeParse::ThrowDateTimeParseException(const DateTimeResult& result) {
  switch (result.failure) {
    case ParseFailureKind::ArgumentNull:
      throw ArgumentNullException(result.failureArgumentName, result.failureMessageID);
    default:
      // The message of every parse failure is its key; format arguments are not kept.
      throw FormatException(result.failureMessageID);
  }
}

CDateTime CDateTime::ParseExact(const CString& s, const CString& format, const Ref<IFormatProvider>& provider) {
  // "s" reads the invariant form whatever the provider: the importers read every date so.
  CDateTime sortable;
  // The quick reader answers false without a reason, so a text it refuses is read again by the
  // general parser, which either accepts it or says what is wrong.
  if (!s.IsNull() && !format.IsNull() && format.View() == u"s" && PlainSortable(s.View(), sortable))
    return sortable;
  return DateTimeParse::ParseExact(s, format, CDateTimeFormatInfo::GetInstance(provider), DateTimeStyles());
}

bool CDateTime::TryParsePlainSortable(std::string_view utf8, CDateTime& value) { return PlainSortable(utf8, value); }

CDateTime DateTimeParse::GetDateTimeNow() { return CDateTime::Now(); }

// Turns a one-letter format into its pattern and, where the letter calls for it, replaces dtfi and
// the calendar through the references. With the invariant info in place, the names and separators
// read afterwards no longer depend on the caller's culture.
CString DateTimeParse::ExpandPredefinedFormat(const CString& format, Ref<DateTimeFormatInfo>& dtfi,
                                              ParsingInfo& parseInfo, DateTimeResult& result) {
  switch (format.View()[0]) {
    case u'o':
    case u'O':
    case u'r':
    case u'R':
    case u's':
    case u'u':
      dtfi = CDateTimeFormatInfo::InvariantInfo();
      parseInfo.Calendar_ = CGregorianCalendar::GetDefaultInstance();
      break;
    case u'U':
      parseInfo.Calendar_ = CGregorianCalendar::GetDefaultInstance();
      result.flags |= ParseFlags::TimeZoneUsed | ParseFlags::TimeZoneUtc;
      result.timeZoneOffset = CTimeSpan::Zero();
      if (!Query<IGregorianCalendar>(dtfi->GetCalendar())) {
        // Works on a clone so that the caller's info keeps its calendar.
        dtfi = Query<DateTimeFormatInfo>(dtfi->Clone().ToInterface());
        dtfi->SetCalendar(parseInfo.Calendar_);
      }
      break;
    default:
      break;
  }
  return DateTimeFormat::GetRealFormat(format, dtfi);
}

// dtfi is passed by value, so the swap made for a predefined format stays inside this call. The
// steps build on each other: expand the format, trim, match the tokens, settle two-digit years and
// the 12-hour clock, fill the gaps, convert to a date, add the fraction, compare the day name.
bool DateTimeParse::DoStrictParse(const CString& s, CString formatText, DateTimeStyles style,
                                  Ref<DateTimeFormatInfo> dtfi, DateTimeResult& result) {
  ParsingInfo parseInfo;
  parseInfo.Init();
  parseInfo.Calendar_ = dtfi->GetCalendar();
  parseInfo.fAllowInnerWhite = (style.Value & DateTimeStyles::AllowInnerWhite) != 0;
  parseInfo.fAllowTrailingWhite = (style.Value & DateTimeStyles::AllowTrailingWhite) != 0;

  if (formatText.GetLength() == 1) {
    try {
      formatText = ExpandPredefinedFormat(formatText, dtfi, parseInfo, result);
    } catch (const FormatException&) {
      return Fail(result, u"Format_BadFormatSpecifier");  // not a standard format letter
    }
  }
  result.Calendar_ = parseInfo.Calendar_;
  result.Hour = result.Minute = result.Second = -1;

  // Built after the expansion, since both the pattern and the info may have changed there.
  DTString format(formatText, dtfi);
  DTString str(s, dtfi);
  // Format and text are trimmed alike; trimming one alone could leave blanks that nothing on the
  // other side matches.
  if (parseInfo.fAllowTrailingWhite) {
    format.TrimTail();
    format.RemoveTrailingInQuoteSpaces();
    str.TrimTail();
  }
  if ((style.Value & DateTimeStyles::AllowLeadingWhite) != 0) {
    format.SkipWhiteSpaces();
    format.RemoveLeadingInQuoteSpaces();
    str.SkipWhiteSpaces();
  }

  while (format.GetNext()) {
    if (parseInfo.fAllowInnerWhite) str.SkipWhiteSpaces();
    if (!ParseByFormat(str, format, parseInfo, dtfi, result)) return false;
  }
  // Index rests on the last character used, so len - 1 or beyond means the text is finished.
  if (str.Index < str.len - 1) return Fail(result, u"Format_BadDateTime");  // text left over

  if (parseInfo.fUseTwoDigitYear && (dtfi->GetFormatFlags().Value & 8) == 0) {
    if (result.Year > 99) return Fail(result, u"Format_BadDateTime");
    result.Year = parseInfo.Calendar_->ToFourDigitYear(result.Year);
  }
  // Set by "h" and not by "H", so a designator has no effect on a 24-hour value. 12 AM becomes 0,
  // 12 PM stays 12, 9 PM becomes 21, and a missing designator counts as AM.
  if (parseInfo.fUseHour12) {
    if (parseInfo.timeMark == TM::NotSet) parseInfo.timeMark = TM::AM;
    if (result.Hour > 12) return Fail(result, u"Format_BadDateTime");
    if (parseInfo.timeMark == TM::AM) {
      if (result.Hour == 12) result.Hour = 0;
    } else if (result.Hour != 12) {
      result.Hour += 12;
    }
  }

  // Must be noted before the defaults are filled in, after which the three fields no longer show
  // what the text gave.
  const bool dateGiven = result.Year != -1 || result.Month != -1 || result.Day != -1;
  CheckDefaultDateTime(result, parseInfo.Calendar_, style);
  // The year-and-month adjustment is the Hebrew calendar's rule; the Gregorian calendar
  // takes year and month as written (a year below 1000 stays where it is).
  if (dateGiven && dtfi->GetHasYearMonthAdjustment() && !Query<IGregorianCalendar>(parseInfo.Calendar_)) {
    if (!dtfi->YearMonthAdjustment(result.Year, result.Month, (result.flags & ParseFlags::ParsedMonthName) != 0)) {
      result.SetFailure(ParseFailureKind::FormatBadDateTimeCalendar, CString(u"Format_BadDateTimeCalendar"), CObject());
      return false;
    }
  }
  // A combination that the calendar refuses ends as a failure here. The milliseconds are 0 because
  // the fraction is added afterwards in ticks.
  if (!parseInfo.Calendar_->TryToDateTime(result.Year, result.Month, result.Day, result.Hour, result.Minute,
                                          result.Second, 0, result.era, result.parsedDate)) {
    result.SetFailure(ParseFailureKind::FormatBadDateTimeCalendar, CString(u"Format_BadDateTimeCalendar"), CObject());
    return false;
  }
  // Rounds, since a product of doubles can fall just short of a whole tick; 0.5 gives 5'000'000
  // ticks.
  if (result.fraction > 0)
    result.parsedDate = result.parsedDate.AddTicks(static_cast<int64_t>(std::nearbyint(result.fraction * kTicksPerSecond)));
  // A day name does not help to find the date, it has to fit: Monday with 2010-03-05, a Friday,
  // compares 1 with 5 and fails.
  if (parseInfo.dayOfWeek != -1 &&
      parseInfo.dayOfWeek != parseInfo.Calendar_->GetDayOfWeek(result.parsedDate).ToInteger())
    return Fail(result, u"Format_BadDayOfWeek");
  // Zones are recorded in the result; the date is returned as written, kind unspecified.
  return true;
}

// Fills what the format did not name. With no date at all it is today, or 1/1/1 under
// NoCurrentDateDefault; a year alone gives day 1 of month 1; day and month alone take the current
// year; year and month take day 1. The clock is read once, so the parts of today belong to one
// moment.
void DateTimeParse::CheckDefaultDateTime(DateTimeResult& result, Ref<Calendar>& cal, DateTimeStyles styles) {
  if (result.Year == -1 || result.Month == -1 || result.Day == -1) {
    const CDateTime now = GetDateTimeNow();
    if (result.Month == -1 && result.Day == -1) {
      if (result.Year == -1) {
        if ((styles.Value & DateTimeStyles::NoCurrentDateDefault) != 0) {
          // cal refers to the caller's calendar, so the later conversion uses the Gregorian one
          // too and reads year 1 in it.
          cal = CGregorianCalendar::GetDefaultInstance();
          result.Calendar_ = cal;
          result.Year = result.Month = result.Day = 1;
        } else {
          result.Year = cal->GetYear(now);
          result.Month = cal->GetMonth(now);
          result.Day = cal->GetDayOfMonth(now);
        }
      } else {
        result.Month = 1;
        result.Day = 1;
      }
    } else {
      if (result.Year == -1) result.Year = cal->GetYear(now);
      if (result.Month == -1) result.Month = 1;
      if (result.Day == -1) result.Day = 1;
    }
  }
  if (result.Hour == -1) result.Hour = 0;
  if (result.Minute == -1) result.Minute = 0;
  if (result.Second == -1) result.Second = 0;
  if (result.era == -1) result.era = 0;
}

// Handles one format token. On entry format.Index is on its first character and on success on its
// last, while str.Index has moved over the text used. A letter run is measured first, because its
// length picks the reader: "MM" takes digits, "MMM" the short name and "MMMM" or longer the full
// one.
bool DateTimeParse::ParseByFormat(DTString& str, DTString& format, ParsingInfo& parseInfo,
                                  const Ref<DateTimeFormatInfo>& dtfi, DateTimeResult& result) {
  const char16_t ch = format.GetChar();
  int32_t tokenLen = 0;
  int32_t value = 0;
  switch (ch) {
    case u'g':
      // No calendar here has era names to read.
      format.GetRepeatCount();
      return Fail(result, u"Format_BadDateTime");
    case u'M':
      tokenLen = format.GetRepeatCount();
      if (tokenLen <= 2) {
        if (!ParseDigits(str, tokenLen, value)) return Fail(result, u"Format_BadDateTime");
      } else {
        if (!MatchMonthName(str, dtfi, tokenLen == 3, value)) return Fail(result, u"Format_BadDateTime");
        result.flags |= ParseFlags::ParsedMonthName;
      }
      return CheckNewValue(result.Month, value, ch, result);
    case u'd':
      tokenLen = format.GetRepeatCount();
      if (tokenLen <= 2) {
        if (!ParseDigits(str, tokenLen, value)) return Fail(result, u"Format_BadDateTime");
        return CheckNewValue(result.Day, value, ch, result);
      }
      if (!(tokenLen == 3 ? MatchAbbreviatedDayName(str, dtfi, value) : MatchDayName(str, dtfi, value)))
        return Fail(result, u"Format_BadDateTime");
      return CheckNewValue(parseInfo.dayOfWeek, value, ch, result);
    case u'y': {
      tokenLen = format.GetRepeatCount();
      bool ok;
      if (dtfi->GetHasForceTwoDigitYears()) {
        ok = ParseDigits(str, 1, 4, value);
      } else {
        // Marks the year for expansion to four digits, which DoStrictParse does after the last
        // token.
        if (tokenLen <= 2) parseInfo.fUseTwoDigitYear = true;
        ok = ParseDigits(str, tokenLen, value);
      }
      if (!ok) return Fail(result, u"Format_BadDateTime");
      return CheckNewValue(result.Year, value, ch, result);
    }
    case u'h':
    case u'H':
    case u'm':
    case u's': {
      tokenLen = format.GetRepeatCount();
      if (ch == u'h') parseInfo.fUseHour12 = true;
      if (!ParseDigits(str, tokenLen < 2 ? 1 : 2, value)) return Fail(result, u"Format_BadDateTime");
      int32_t& field = (ch == u'h' || ch == u'H') ? result.Hour : (ch == u'm' ? result.Minute : result.Second);
      return CheckNewValue(field, value, ch, result);
    }
    case u'f':
    case u'F': {
      tokenLen = format.GetRepeatCount();
      if (tokenLen > kMaxFractionDigits) return Fail(result, u"Format_BadDateTime");
      double fraction = 0;
      // "f" demands as many digits as letters, "F" takes what is there, and no digits at all leave
      // the fraction at 0.
      if (!ParseFractionExact(str, tokenLen, fraction) && ch == u'f') return Fail(result, u"Format_BadDateTime");
      if (result.fraction < 0) result.fraction = fraction;
      else if (fraction != result.fraction) return FailRepeat(result, ch);
      return true;
    }
    case u't': {
      tokenLen = format.GetRepeatCount();
      TM mark = TM::NotSet;
      if (!MatchTimeMark(str, dtfi, tokenLen == 1, mark)) return Fail(result, u"Format_BadDateTime");
      if (parseInfo.timeMark == TM::NotSet) parseInfo.timeMark = mark;
      else if (parseInfo.timeMark != mark) return FailRepeat(result, ch);
      return true;
    }
    case u'z': {
      tokenLen = format.GetRepeatCount();
      CTimeSpan offset = CTimeSpan::Zero();
      if (!ParseTimeZoneOffset(str, tokenLen, offset)) return Fail(result, u"Format_BadDateTime");
      return SetZoneOffset(result, offset, u'z');
    }
    case u'Z':
      if (!SetUtcZone(result, u'Z')) return false;
      ++str.Index;
      if (str.Index >= str.len || !GetTimeZoneName(str)) return Fail(result, u"Format_BadDateTime");
      return true;
    case u'K':
      if (str.MatchChar(u'Z')) return SetUtcZone(result, u'K');
      if (str.MatchChar(u'+') || str.MatchChar(u'-')) {
        // Steps back to the character before the sign, because the offset reader takes the sign
        // itself. With neither Z nor a sign, "K" matches nothing and still succeeds.
        --str.Index;
        CTimeSpan offset = CTimeSpan::Zero();
        if (!ParseTimeZoneOffset(str, 3, offset)) return Fail(result, u"Format_BadDateTime");
        return SetZoneOffset(result, offset, u'K');
      }
      return true;
    case u':':
      if (!str.MatchText(dtfi->GetTimeSeparator())) return Fail(result, u"Format_BadDateTime");
      return true;
    case u'/':
      if (!str.MatchText(dtfi->GetDateSeparator())) return Fail(result, u"Format_BadDateTime");
      return true;
    case u'\'':
    case u'"': {
      std::u16string literal;
      if (!TryParseQuoteString(format.Value, format.Index, literal, tokenLen)) {
        result.SetFailure(ParseFailureKind::FormatWithParameter, CString(u"Format_BadQuote"), CObject(ch));
        return false;
      }
      format.Index += tokenLen - 1;
      for (char16_t c : literal) {
        // With inner white space allowed, one blank in the literal stands for as many as the text
        // has, including none.
        if (c == u' ' && parseInfo.fAllowInnerWhite) str.SkipWhiteSpaces();
        else if (!str.MatchChar(c)) return Fail(result, u"Format_BadDateTime");
      }
      return true;
    }
    case u'%':
      // The sign uses no text itself: it lets a single letter stand as a custom pattern, and the
      // next round reads that letter. It needs something other than a second % after it.
      if (format.Index >= format.len - 1 || format.Value[static_cast<size_t>(format.Index + 1)] == u'%')
        return Fail(result, u"Format_BadFormatSpecifier");
      return true;
    case u'\\':
      // Takes the character after the backslash as plain text, whatever it would mean as a pattern
      // letter.
      if (!format.GetNext()) return Fail(result, u"Format_BadFormatSpecifier");
      if (!str.MatchChar(format.GetChar())) return Fail(result, u"Format_BadDateTime");
      return true;
    case u'.':
      if (!str.MatchChar(ch)) {
        // ".FF…" without its point: the optional fraction is absent.
        if (format.GetNext() && format.MatchChar(u'F')) {
          format.GetRepeatCount();
          return true;
        }
        return Fail(result, u"Format_BadDateTime");
      }
      return true;
    case u' ':
      if (parseInfo.fAllowInnerWhite) return true;  // white space was skipped already
      if (!str.MatchChar(ch)) {
        if (parseInfo.fAllowTrailingWhite && format.GetNext() && ParseByFormat(str, format, parseInfo, dtfi, result))
          return true;
        return Fail(result, u"Format_BadDateTime");
      }
      return true;
    default:
      if (!str.MatchChar(ch)) return Fail(result, u"Format_BadDateTime");
      return true;
  }
}

}  // namespace zelqo
