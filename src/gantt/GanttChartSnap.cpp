// The chart's snap unit: its text form, and the rounding of dragged and resized dates to it.
#include <cstdlib>

#include "framework/system/CException.h"
#include "framework/system/CInteger.h"
#include "framework/system/DateExtensions.h"
#include "gantt/TCustomGanttChart.h"

namespace zelqo {

namespace {

// The getter's texts by unit, Scale_Year to Scale_Minute.
constexpr const char16_t* SnapTexts[] = {u"{0} year(s)", u"{0} quarter(s)", u"{0} month(s)", u"{0} week(s)",
                                         u"{0} day(s)",  u"{0} hour(s)",    u"{0} minute(s)"};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// The scale's number is the index into SnapTexts, so it is range-checked before use. A zero count
// or a scale outside the table gives an empty text, which set_SnapSize takes back as no snapping.
CString TCustomGanttChart::get_SnapSize() {
  const int32_t scale = static_cast<int32_t>(SnapScale_.Value);
  if (SnapCount_ == 0 || scale < 0 || scale > Scale_Minute) return CString(u"");
  return CString::Format(CString(SnapTexts[scale]), CInteger(SnapCount_).ToCObject());
}

void TCustomGanttChart::set_SnapSize(const CString& value) {
  // Cleared before anything can return or throw, so a text that is empty, has no digit or no unit
  // letter, or fails to convert leaves snapping off. SnapScale_ keeps its former value in those
  // cases.
  SnapCount_ = 0;
  if (CString::IsNullOrEmpty(value)) return;
  const std::u16string_view text = value.View();
  size_t lastDigit = std::u16string_view::npos;
  for (size_t i = 0; i < text.size(); ++i)
    if (IsDigit(text[i])) lastDigit = i;
  if (lastDigit == std::u16string_view::npos) return;
  // All text up to the last digit goes to the parser: "15m" hands over "15", but "a5" hands over
  // "a5" and raises the conversion error.
  const int32_t count = CInteger::Parse(CString(text.substr(0, lastDigit + 1))).ToInteger();
  // The first unit letter decides and other characters are skipped: in "10 minute(s)" the m is
  // followed by "inut", not "onth", so the unit is minutes.
  for (size_t i = 0; i < text.size(); ++i) {
    ScaleFlag scale;
    switch (text[i]) {
      case u'y': case u'Y': scale = Scale_Year; break;
      case u'q': case u'Q': scale = Scale_Quarter; break;
      case u'M': scale = Scale_Month; break;
      case u'w': case u'W': scale = Scale_Week; break;
      case u'd': case u'D': scale = Scale_Day; break;
      case u'h': case u'H': scale = Scale_Hour; break;
      // The getter writes "month(s)" with a small m.
      case u'm': scale = text.substr(i, 5) == u"month" ? Scale_Month : Scale_Minute; break;
      default: continue;
    }
    // A unit longer than the calendar holds could never be snapped to: refused here rather
    // than at every drag.
    if (count > 0) {
      try {
        (void)DateAdd(CDateTime(), Scale(scale), count, 1);
      } catch (const ArgumentOutOfRangeException&) {
        throw ArgumentOutOfRangeException(u"SnapSize", u"ArgumentOutOfRange_DateArithmetic");
      }
    }
    SnapScale_ = scale;
    SnapCount_ = count;
    return;
  }
}

CDateTime TCustomGanttChart::SnapDate(const CDateTime& date) {
  if (SnapCount_ < 1) return date;
  // Without a time bar or a controlling band, weeks start on Monday.
  const Ref<ITimescaleBand> band = Timebar_ ? Timebar_->get_ControllingBand() : nullptr;
  const DayOfWeek weekStart = band ? band->get_WeekStart() : DayOfWeek::Monday;
  return RoundDateToScale(date, SnapScale_, SnapCount_, 0, weekStart);
}

BarSnap TCustomGanttChart::SnapDates(CDateTime& start, CDateTime& stop) {
  if (SnapCount_ < 1) return BarSnap(0);
  const CTimeSpan duration = stop - start;
  if (duration.Ticks() == 0) {
    start = SnapDate(start);
    stop = start;
    return BarSnap(1);
  }
  if (duration.Ticks() < 0) return BarSnap(0);
  const CDateTime s = SnapDate(start);
  const CDateTime e = SnapDate(stop);
  // Only the end with the smaller shift is snapped; the other follows by the duration. With a
  // one-day unit, 1 January 12:00 to 3 January 17:00 would shift by 12 and 7 hours, so the stop
  // goes to 4 January 0:00 and the start, 53 hours earlier, to 1 January 19:00. A tie takes the
  // stop.
  if (std::llabs((s - start).Ticks()) < std::llabs((e - stop).Ticks())) {
    start = s;
    stop = s + duration;
    return BarSnap(1);
  }
  stop = e;
  start = e.Subtract(duration);
  return BarSnap(2);
}

}  // namespace zelqo
