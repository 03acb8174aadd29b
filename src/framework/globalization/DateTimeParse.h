// DateTimeParse: reads a CDateTime from text by an exact format — a one-letter standard
// format or a custom pattern in the letters of DateTimeFormat ("yyyy-MM-dd", "HH:mm:ss.FFF",
// quoted literals, separators).
//
//   CDateTime d = DateTimeParse::ParseExact(u"2010-05-17T08:30:00", u"s", dtfi, DateTimeStyles::None);
//
// A failed parse raises FormatException (or ArgumentNullException for a null text or
// format) whose message is the failure's key: "Format_BadDateTime",
// "Format_BadFormatSpecifier", "Format_BadQuote", "Format_RepeatDateTimePattern",
// "Format_BadDateTimeCalendar", "Format_BadDayOfWeek". TryParseExact reports the same
// failure in its result without raising. Missing date parts come from today's date
// (unless NoCurrentDateDefault); zone elements are recorded but do not move the date.
//
// Thread rules: class functions only; each parse keeps its state on the stack.
#pragma once

#include <cstdint>
#include <string>

#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

struct DateTimeStyles {
  int32_t Value = 0;
  static constexpr int32_t None = 0;
  static constexpr int32_t AllowLeadingWhite = 1;
  static constexpr int32_t AllowTrailingWhite = 2;
  static constexpr int32_t AllowInnerWhite = 4;
  static constexpr int32_t NoCurrentDateDefault = 8;
  constexpr DateTimeStyles() = default;
  constexpr DateTimeStyles(int32_t value) : Value(value) {}
};

enum class ParseFailureKind : int32_t { None = 0, ArgumentNull = 1, Format = 2, FormatWithParameter = 3, FormatBadDateTimeCalendar = 4 };

struct ParseFlags {
  static constexpr int32_t TimeZoneUsed = 0x100;
  static constexpr int32_t TimeZoneUtc = 0x200;
  static constexpr int32_t ParsedMonthName = 0x400;
};

// The time mark: -1 not set, 0 AM, 1 PM.
enum class TM : int32_t { NotSet = -1, AM = 0, PM = 1 };

struct DateTimeResult {
  Ref<Calendar> Calendar_;
  int32_t Day = -1;
  int32_t era = -1;
  int32_t Month = -1;
  ParseFailureKind failure = ParseFailureKind::None;
  CString failureMessageID;
  CObject failureMessageFormatArgument;
  CString failureArgumentName;
  double fraction = -1;
  int32_t Hour = -1;
  int32_t Minute = -1;
  int32_t Second = -1;
  CDateTime parsedDate;
  CTimeSpan timeZoneOffset = CTimeSpan::Zero();
  int32_t flags = 0;
  int32_t Year = -1;

  void Init();
  void SetFailure(ParseFailureKind kind, const CString& messageID, const CObject& messageArgument);
  void SetFailure(ParseFailureKind kind, const CString& messageID, const CObject& messageArgument,
                  const CString& argumentName);
};

struct ParsingInfo {
  Ref<Calendar> Calendar_;
  int32_t dayOfWeek = -1;
  bool fAllowInnerWhite = false;
  bool fAllowTrailingWhite = false;
  bool fUseHour12 = false;
  bool fUseTwoDigitYear = false;
  TM timeMark = TM::NotSet;

  void Init();
};

// A scanner over a text or a format: Index is the current character (-1 before the first).
class DTString {
 public:
  DTString(const CString& value, const Ref<DateTimeFormatInfo>& dtfi);

  int32_t Index = -1;
  int32_t len = 0;
  std::u16string Value;

  bool GetNext();
  char16_t GetChar() const { return Value[static_cast<size_t>(Index)]; }
  int32_t GetDigit() const { return GetChar() - u'0'; }
  bool GetNextDigit();
  // The run of the current character; Index ends on its last character.
  int32_t GetRepeatCount();
  // Advances; a different character there steps back and answers false.
  bool MatchChar(char16_t ch);
  // Advances; the text there must equal target (code units); Index then ends on its last
  // character. On failure Index stays advanced.
  bool MatchText(const CString& target);
  // A name that may hold spaces, compared ignoring case from Index on. matchLength is the
  // number of text characters it covers.
  bool MatchSpecifiedWords(const CString& target, bool checkWordBoundary, int32_t& matchLength);
  void SkipWhiteSpaces();
  void TrimTail();
  void RemoveLeadingInQuoteSpaces();
  void RemoveTrailingInQuoteSpaces();

 private:
  bool CompareAt(int32_t index, std::u16string_view target, bool ignoreCase);
  Ref<CompareInfo> Info_;
};

class DateTimeParse {
 public:
  DateTimeParse() = delete;

  static CDateTime ParseExact(const CString& s, const CString& format, const Ref<DateTimeFormatInfo>& dtfi,
                              DateTimeStyles style);
  static bool TryParseExact(const CString& s, const CString& format, const Ref<DateTimeFormatInfo>& dtfi,
                            DateTimeStyles style, DateTimeResult& result);
  // The exception a failed result stands for.
  [[noreturn]] static void ThrowDateTimeParseException(const DateTimeResult& result);

 private:
  static bool DoStrictParse(const CString& s, CString format, DateTimeStyles style, Ref<DateTimeFormatInfo> dtfi,
                            DateTimeResult& result);
  static bool ParseByFormat(DTString& str, DTString& format, ParsingInfo& parseInfo,
                            const Ref<DateTimeFormatInfo>& dtfi, DateTimeResult& result);
  static CString ExpandPredefinedFormat(const CString& format, Ref<DateTimeFormatInfo>& dtfi,
                                        ParsingInfo& parseInfo, DateTimeResult& result);
  static void CheckDefaultDateTime(DateTimeResult& result, Ref<Calendar>& cal, DateTimeStyles styles);
  // Today's date for missing parts: CDateTime::Now (tests install a SystemClock).
  static CDateTime GetDateTimeNow();
};

}  // namespace zelqo
