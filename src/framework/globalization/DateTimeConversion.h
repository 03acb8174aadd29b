// DateTimeConversion: the lenient text-to-date conversion of the user's date and time
// settings, behind CDateTime::Parse. A date is two or three numbers joined by the date
// separator, in the order of the short date pattern (two numbers: month and day of the
// current year; a year of one or two digits falls into the two-digit-year window); a time
// is hours, optional minutes and seconds joined by the time separator, an optional
// fraction, and an optional AM or PM designator. Either may stand alone; a time alone
// falls on 1899-12-30, the origin of the platform's day-count dates.
//
//   DateTimeConversion::TryStrToDateTime(u"5-3-2010 14:07", dutchInfo, d);   // 5 March 2010
//
// Thread rules: class functions only.
#pragma once

#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"

namespace zelqo {

class DateTimeConversion {
 public:
  DateTimeConversion() = delete;

  static bool TryStrToDateTime(const CString& s, const Ref<DateTimeFormatInfo>& dtfi, CDateTime& result);
  // As TryStrToDateTime, but a time alone is no date: false unless the text starts with one.
  static bool TryStrToDate(const CString& s, const Ref<DateTimeFormatInfo>& dtfi, CDateTime& result);
  // With the current culture's settings; EConvertError "'<s>' is not a valid date and time".
  static CDateTime StrToDateTime(const CString& s);
};

}  // namespace zelqo
