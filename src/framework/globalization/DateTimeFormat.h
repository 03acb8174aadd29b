// DateTimeFormat: writes a CDateTime as text by a format string and a date-time format
// info. One-letter formats are the standard formats (d, D, f, F, g, G, m, o, r, s, t, T, u,
// U, y); anything longer is a custom pattern of repeated letters (yyyy, MM, dd, HH, mm, ss,
// fff, FFF, tt, z, K), quoted literals, '\' escapes and the ':' and '/' separators.
//
//   DateTimeFormat::Format(CDateTime::Create(2010, 3, 5, 14, 7, 9, 0), u"s", dtfi);
//   // "2010-03-05T14:07:09"
//
// Errors raise FormatException with "Format_InvalidString", "Format_BadQuote" or
// "Format_DateTimeInvalidLocalFormat"; nothing is written on failure.
//
// Thread rules: class functions only, no shared mutable state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

class DateTimeFormat : public TObject {
 public:
  DateTimeFormat() = delete;

  // An offset equal to this means that no offset was given.
  static constexpr CTimeSpan NullOffset() { return CTimeSpan::MinValue(); }

  static CString Format(const CDateTime& dateTime, const CString& format, const Ref<DateTimeFormatInfo>& dtfi);
  // A null or empty format is "G" (with an offset: the format info's DateTimeOffsetPattern).
  static CString Format(const CDateTime& dateTime, const CString& format, const Ref<DateTimeFormatInfo>& dtfi,
                        const CTimeSpan& offset);
  // The pattern of a one-letter standard format; o, r, s and u switch to the invariant
  // format info, r and u with an offset move the date to UTC, U converts it to UTC.
  static CString ExpandPredefinedFormat(const CString& format, CDateTime& dateTime, Ref<DateTimeFormatInfo>& dtfi,
                                        const CTimeSpan& offset);
  // The pattern of a one-letter standard format; "Format_InvalidString" for other letters.
  static CString GetRealFormat(const CString& format, const Ref<DateTimeFormatInfo>& dtfi);
  // Local dates written as UTC are accepted as they are.
  static void InvalidFormatForLocal(const CString&, const CDateTime&) {}

  // Pattern scanning, shared with the exact parser.
  // The number of patternChar characters from pos on (at least 1).
  static int32_t ParseRepeatPattern(std::u16string_view format, int32_t pos, char16_t patternChar);
  // format[pos + 1], or -1 past the end.
  static int32_t ParseNextChar(std::u16string_view format, int32_t pos);
  // Appends the quoted text starting at format[pos] to result; answers the characters
  // used, both quotes included.
  static int32_t ParseQuoteString(std::u16string_view format, int32_t pos, std::u16string& result);
  // Whether a day number (a run of one or two patternToMatch) stands before or after the
  // month token at index.
  static bool IsUseGenitiveForm(std::u16string_view format, int32_t index, int32_t tokenLen,
                                char16_t patternToMatch);

 private:
  static void FormatCustomized(const CDateTime& dateTime, std::u16string_view format,
                               const Ref<DateTimeFormatInfo>& dtfi, const CTimeSpan& offset, std::u16string& result);
  static void FormatCustomizedOffset(const CDateTime& dateTime, CTimeSpan offset, int32_t tokenLen, bool timeOnly,
                                     std::u16string& result);
  static void FormatRoundtripOffset(const CDateTime& dateTime, CTimeSpan offset, std::u16string& result);
};

}  // namespace zelqo
