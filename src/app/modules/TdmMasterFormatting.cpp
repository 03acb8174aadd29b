// The master data module's shared formatters: working hours and short relative dates.
#include <string>

#include "app/modules/TdmMaster.h"

namespace zelqo {

CString TdmMaster::FormatWorkingHours(const CTimeSpan& duration, bool addBrackets, bool forceSign) {
  const int64_t ticks = duration.Ticks();
  // Unsigned, so that the most negative span has an absolute value too.
  const uint64_t absolute = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t hours = absolute / CTimeSpan::TicksPerHour;
  const uint64_t minutes = absolute % CTimeSpan::TicksPerHour / CTimeSpan::TicksPerMinute;
  const uint64_t seconds = absolute % CTimeSpan::TicksPerMinute / CTimeSpan::TicksPerSecond;

  std::string text;
  if (addBrackets) text += '(';
  if (ticks < 0)
    text += '-';
  else if (forceSign)
    text += '+';
  text += std::to_string(hours) + 'H';
  if (minutes != 0 || seconds != 0) text += ' ' + std::to_string(minutes) + 'M';
  if (seconds != 0) text += ' ' + std::to_string(seconds) + 'S';
  if (addBrackets) text += ')';
  return CString(text);
}

namespace {

// Two digits, as a time span's "hh", "mm" and "ss" write them.
std::string TwoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

CString TdmMaster::ShortestDateString(const CDateTime& date) {
  if (date == CDateTime::MinValue()) return CString();
  // The time of day as hh:mm:ss, or hh:mm without seconds (the framework formats time spans
  // only in their constant form, so the fields are written here); milliseconds are dropped.
  std::string time;
  if (date.Second() != 0)
    time = TwoDigits(date.Hour()) + ':' + TwoDigits(date.Minute()) + ':' + TwoDigits(date.Second());
  else if (date.Hour() > 0 || date.Minute() > 0)
    time = TwoDigits(date.Hour()) + ':' + TwoDigits(date.Minute());
  const CString timeText(time);

  const CDateTime today = CDateTime::Now().Date();
  const CDateTime day = date.Date();
  if (day == today) return CString(u"Today ") + timeText;
  if (day == today.AddDays(1)) return CString(u"Tomorrow ") + timeText;
  if (date.Year() == today.Year()) return CString::Format(CString(u"{0:d MMM} {1}"), date, CObject(timeText));
  return CString::Format(CString(u"{0:d MMM yyyy} {1}"), date, CObject(timeText));
}

}  // namespace zelqo
