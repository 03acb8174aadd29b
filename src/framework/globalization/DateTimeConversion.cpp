/*
 * Reads a date, a time or both from user text, using the separators, pattern, designators and
 * calendar of a DateTimeFormatInfo. Read drives the work: ScanDate and then ScanTime advance one
 * shared Scanner, whose Pos records how much text is used up. Whatever is left at the end apart
 * from blanks makes the text invalid. The calendar then judges the numbers, and the time is added
 * to the date as ticks.
 */
#include "framework/globalization/DateTimeConversion.h"

#include <string>
#include <string_view>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The origin of the platform's day-count dates: a time without a date falls on it.
constexpr int32_t kOriginYear = 1899, kOriginMonth = 12, kOriginDay = 30;

// Folds ASCII letters only; other characters compare exactly.
char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

class Scanner {
 public:
  explicit Scanner(std::u16string_view text) : Text_(text) {}

  size_t Pos = 0;

  bool AtEnd() const { return Pos >= Text_.size(); }
  void SkipBlanks() {
    while (Pos < Text_.size() && (Text_[Pos] == u' ' || Text_[Pos] == u'\t' || Text_[Pos] == u'\u00a0')) ++Pos;
  }
  // 1 … maxDigits decimal digits after optional blanks.
  bool Number(int32_t& value, int32_t& digits, int32_t maxDigits) {
    // Blanks are skipped before each number, so "3 / 5" reads like "3/5".
    SkipBlanks();
    value = 0;
    digits = 0;
    while (Pos < Text_.size() && Text_[Pos] >= u'0' && Text_[Pos] <= u'9' && digits < maxDigits) {
      value = value * 10 + (Text_[Pos++] - u'0');
      ++digits;
    }
    // A further digit means the number is too long: with a limit of 4, "12345" fails instead of
    // being read as 1234.
    return digits > 0 && !(Pos < Text_.size() && Text_[Pos] >= u'0' && Text_[Pos] <= u'9');
  }
  // The literal (ignoring ASCII case) after optional blanks; the position moves only on a match.
  bool Literal(std::u16string_view literal) {
    // An empty literal would match everywhere, so a locale without an AM designator would turn
    // every time into a morning one.
    if (literal.empty()) return false;
    size_t start = Pos;
    SkipBlanks();
    if (Text_.size() - Pos >= literal.size()) {
      bool same = true;
      for (size_t i = 0; i < literal.size() && same; ++i) same = Upper(Text_[Pos + i]) == Upper(literal[i]);
      if (same) {
        Pos += literal.size();
        return true;
      }
    }
    Pos = start;
    return false;
  }

 private:
  std::u16string_view Text_;
};

// The order of year, month and day in a short date pattern: "dMy", "Mdy" or "yMd".
std::u16string DateOrder(std::u16string_view pattern) {
  std::u16string order;
  bool quoted = false;
  for (char16_t c : pattern) {
    // Only the first d, M or y counts, and quoted text is passed over: "d-M-yyyy" gives "dMy".
    if (c == u'\'' || c == u'"') quoted = !quoted;
    else if (!quoted && (c == u'd' || c == u'M' || c == u'y') && order.find(c) == std::u16string::npos) order += c;
  }
  // A pattern that lacks one of the three letters falls back to month, day, year.
  return order.size() == 3 ? order : u"Mdy";
}

bool ScanDate(Scanner& s, const Ref<DateTimeFormatInfo>& dtfi, int32_t& year, int32_t& month, int32_t& day) {
  const size_t start = s.Pos;
  const std::u16string separator(dtfi->GetDateSeparator().View());
  int32_t n[3] = {}, digits[3] = {};
  int count = 0;
  if (!s.Number(n[0], digits[0], 4)) return false;
  count = 1;
  while (count < 3 && s.Literal(separator)) {
    if (!s.Number(n[count], digits[count], 4)) {
      s.Pos = start;
      return false;
    }
    ++count;
  }
  if (count < 2) {
    // A lone number may still be an hour, as in "2 PM", so it is handed back for ScanTime.
    s.Pos = start;
    return false;
  }
  std::u16string order = DateOrder(dtfi->GetShortDatePattern().View());
  Ref<Calendar> cal = dtfi->GetCalendar();
  // Counts digits as written, not the value. The default of 4 keeps the current year, filled in
  // below, out of the two-digit window.
  int32_t yearDigits = 4;
  if (count == 2) {
    // With two numbers the year drops out of the order: "Mdy" becomes "Md", so "3/5" is 5 March.
    order.erase(order.find(u'y'), 1);
    year = cal->GetYear(CDateTime::Now());
  }
  for (int i = 0; i < count; ++i) {
    switch (order[static_cast<size_t>(i)]) {
      case u'y': year = n[i], yearDigits = digits[i]; break;
      case u'M': month = n[i]; break;
      default: day = n[i]; break;
    }
  }
  // "10" goes through the window, while "0010" counts as four digits and stays year 10.
  if (yearDigits <= 2) year = cal->ToFourDigitYear(year);
  return true;
}

// On failure ticks is unchanged but the position may have moved; Read sets it back.
bool ScanTime(Scanner& s, const Ref<DateTimeFormatInfo>& dtfi, int64_t& ticks) {
  const std::u16string separator(dtfi->GetTimeSeparator().View());
  int32_t hour = 0, minute = 0, second = 0, digits = 0;
  if (!s.Number(hour, digits, 2)) return false;
  bool hasSeparator = false;
  if (s.Literal(separator)) {
    hasSeparator = true;
    if (!s.Number(minute, digits, 2)) return false;
    if (s.Literal(separator) && !s.Number(second, digits, 2)) return false;
  }
  double fraction = 0;
  if (hasSeparator && s.Literal(u".")) {
    int32_t value = 0;
    if (!s.Number(value, digits, 7)) return false;
    // The digits are scaled by their count: "5" gives 0.5 and "05" gives 0.05.
    fraction = value;
    for (int i = 0; i < digits; ++i) fraction /= 10;
  }
  // The user's designators, and the English ones that every locale reads.
  int mark = -1;
  const CString am = dtfi->GetAMDesignator(), pm = dtfi->GetPMDesignator();
  if (s.Literal(am.View()) || s.Literal(u"AM")) mark = 0;
  else if (s.Literal(pm.View()) || s.Literal(u"PM")) mark = 1;
  if (!hasSeparator && mark < 0) return false;  // a bare number is no time
  if (mark >= 0) {
    // Checked before the conversion, so "13:00 PM" and "0 AM" are refused.
    if (hour < 1 || hour > 12) return false;
    // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is 12 and 2 PM is 14.
    hour = hour % 12 + (mark == 1 ? 12 : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  ticks = hour * CTimeSpan::TicksPerHour + minute * CTimeSpan::TicksPerMinute + second * CTimeSpan::TicksPerSecond +
          static_cast<int64_t>(fraction * CTimeSpan::TicksPerSecond + 0.5);
  return true;
}

bool Read(const CString& s, const Ref<DateTimeFormatInfo>& dtfi, bool dateRequired, CDateTime& result) {
  if (s.IsNull()) return false;
  Scanner scan(s.View());
  // ScanDate writes these only when it succeeds, so a time alone keeps the origin date.
  int32_t year = kOriginYear, month = kOriginMonth, day = kOriginDay;
  int64_t ticks = 0;
  const bool hasDate = ScanDate(scan, dtfi, year, month, day);
  if (dateRequired && !hasDate) return false;
  const size_t afterDate = scan.Pos;
  bool hasTime = ScanTime(scan, dtfi, ticks);
  if (!hasTime) scan.Pos = afterDate;
  if (!hasDate && !hasTime) return false;
  scan.SkipBlanks();
  // In "3/5/2010 14" the bare 14 is no time, so it is left over and the whole text fails.
  if (!scan.AtEnd()) return false;
  CDateTime date;
  // Impossible dates such as 30 February end here, before result is written.
  if (!dtfi->GetCalendar()->TryToDateTime(year, month, day, 0, 0, 0, 0, 0, date)) return false;
  result = date.AddTicks(ticks);
  return true;
}

}  // namespace

bool DateTimeConversion::TryStrToDateTime(const CString& s, const Ref<DateTimeFormatInfo>& dtfi, CDateTime& result) {
  return Read(s, dtfi, false, result);
}

bool DateTimeConversion::TryStrToDate(const CString& s, const Ref<DateTimeFormatInfo>& dtfi, CDateTime& result) {
  return Read(s, dtfi, true, result);
}

CDateTime DateTimeConversion::StrToDateTime(const CString& s) {
  CDateTime result;
  if (!TryStrToDateTime(s, CDateTimeFormatInfo::CurrentInfo(), result))
    throw EConvertError(CString(u"'") + (s.IsNull() ? CString(u"") : s) + CString(u"' is not a valid date and time"));
  return result;
}

}  // namespace zelqo
