/*
 * Turns calendar rules into dates that sort by kind, reads the kind back from such a date, and
 * describes a rule in words. The Encode functions put weekday, month or occurrence into the day,
 * month and year fields of a date, and EncodeRule adds the times of day taken from real dates.
 * GetText reads the same fields back, choosing their meaning by RuleType_ and not by the year, so
 * a rule's type and its Start must agree. The setters raise a change only for a new value, and the
 * comparers order rules by Start alone.
 */
#include "projectmodel/CalendarRule.h"

#include <array>

#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "framework/system/DateExtensions.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

CDateTime Encoded(int32_t year, int32_t month, int32_t day) { return CDateTime::Create(year, month, day); }

void CheckWeekday(int32_t weekday) {
  // The weekday is stored as a day of the month, where 8 to 31 would still make a valid date, so
  // the date's own range check would not catch it.
  if (weekday < 1 || weekday > 7) throw ArgumentOutOfRangeException(CString(u"ADay"), CString(u"ArgumentOutOfRange_Range"));
}

// Whether two dates differ by ticks (the kind does not count).
bool Differs(const CDateTime& a, const CDateTime& b) { return a.Ticks() != b.Ticks(); }

CString Format(const Ref<IFormatProvider>& provider, const CString& format, std::initializer_list<CObject> args) {
  return CString::Format(provider, format, std::span<const CObject>(args.begin(), args.size()));
}

// Long time when the time has seconds, else short time.
CString TimeText(const CDateTime& date, const Ref<IFormatProvider>& provider) {
  // 08:30:00 takes the short pattern and 08:30:15 the long one; fractions of a second do not
  // count.
  return date.ToString(CString(date.Second() > 0 ? u"T" : u"t"), provider);
}

// "2nd" for 2; a count beyond the catalogue's 31 ordinals is written as its number.
CString Ordinal(int32_t number) {
  // The catalogue is indexed from 0, so 1 reads entry 0 and 31 reads entry 30.
  if (number >= 1 && number <= 31) return DayNumberName(number - 1);
  return CString::Format(CString(u"{0}"), CObject(number));
}

}  // namespace

TCalendarRule::TCalendarRule() : Implements(CObject()) {}

TCalendarRule::TCalendarRule(const CObject& id) : Implements(id) {}

TCalendarRule::TCalendarRule(const CDateTime& start, const CDateTime& stop, CalendarRuleTypeFlag ruleType)
    : Implements(CObject()),
      Start_(CDateTime::Create(start.Ticks())),
      Stop_(CDateTime::Create(stop.Ticks())),
      RuleType_(ruleType) {}

void TCalendarRule::set_Count(int32_t value) {
  if (value == Count_) return;
  Count_ = value;
  OnPropertyChanged(CString(u"Count"));
}

void TCalendarRule::set_Start(const CDateTime& value) {
  if (!Differs(value, Start_)) return;
  // Rebuilding the date from its ticks drops the kind, as the constructor does, so stored dates
  // are alike whatever their source.
  Start_ = CDateTime::Create(value.Ticks());
  OnPropertyChanged(CString(u"Start"));
}

void TCalendarRule::set_Stop(const CDateTime& value) {
  if (!Differs(value, Stop_)) return;
  Stop_ = CDateTime::Create(value.Ticks());
  OnPropertyChanged(CString(u"Stop"));
}

void TCalendarRule::set_RangeStart(const CDateTime& value) {
  if (!Differs(value, RangeStart_)) return;
  RangeStart_ = CDateTime::Create(value.Ticks());
  OnPropertyChanged(CString(u"RangeStart"));
}

void TCalendarRule::set_RangeEnd(const CDateTime& value) {
  if (!Differs(value, RangeEnd_)) return;
  RangeEnd_ = CDateTime::Create(value.Ticks());
  OnPropertyChanged(CString(u"RangeEnd"));
}

void TCalendarRule::set_Occurrences(int32_t value) {
  if (value == Occurrences_) return;
  Occurrences_ = value;
  OnPropertyChanged(CString(u"Occurrences"));
}

void TCalendarRule::set_RuleType(CalendarRuleTypeFlag value) {
  if (value == RuleType_) return;
  // Start_ is left as it is. GetText reads its fields by the new type, so a caller that changes
  // the type must set a matching Start too.
  RuleType_ = value;
  OnPropertyChanged(CString(u"RuleType"));
}

void TCalendarRule::set_Working(bool value) {
  if (value == Working_) return;
  Working_ = value;
  OnPropertyChanged(CString(u"Working"));
}

CObject TCalendarRule::Clone() {
  // The copy is filled through the interface, since the factory chooses the class. A value added
  // to the rule must be copied here as well.
  Ref<ICalendarRule> copy = Factory::Instance()->CreateCalendarRule(ID_);
  copy->set_Start(Start_);
  copy->set_Stop(Stop_);
  copy->set_Count(Count_);
  copy->set_RangeStart(RangeStart_);
  copy->set_RangeEnd(RangeEnd_);
  copy->set_Working(Working_);
  copy->set_Occurrences(Occurrences_);
  copy->set_RuleType(RuleType_);
  return CObject(copy);
}

int32_t TCalendarRule::CompareTo(const CObject& other) {
  // Two rules with the same Start compare as equal even when their Stop, type or ID differ.
  return CDateTime::Compare(Start_, RuleOf(other)->get_Start());
}

CString TCalendarRule::GetText(const Ref<IFormatProvider>& provider) {
  Ref<DateTimeFormatInfo> info = CDateTimeFormatInfo::GetInstance(provider);
  const CString working = Working_ ? ZelqoResources::WorkingText() : ZelqoResources::NonWorkingText();
  // Only the times of day count: a rule from midnight to the next midnight is a whole day too, and
  // its text then has no time range.
  const bool wholeDay = Start_.TimeOfDay().Ticks() == 0 && Stop_.TimeOfDay().Ticks() == 0;
  const CString timeRange = wholeDay ? CString(u"")
                                     : Format(provider, ZelqoResources::BetweenText(),
                                              {CObject(TimeText(Start_, provider)), CObject(TimeText(Stop_, provider))});
  // A Count of 0 or 1 means every time and adds no words; a Count of 2 puts the ordinal for 2 into
  // the text.
  const CString every = Count_ < 2 ? CString(u"") : Format(provider, ZelqoResources::EveryText(), {CObject(Ordinal(Count_))});
  // The texts for a day of the month and for the nth weekday need a word in this place even
  // without a repeat count, so the article stands in.
  const CString monthEvery = CString::IsNullOrEmpty(every) ? ZelqoResources::The() : every;

  CString range(u"");
  // Zero ticks is the empty date, which stands for no limit.
  if (RangeStart_.Ticks() != 0)
    range = Format(provider, ZelqoResources::StartAtText(), {CObject(RangeStart_.ToString(CString(u"d"), provider))});
  if (RangeEnd_.Ticks() != 0) {
    const CString end = Format(provider, ZelqoResources::EndAtText(), {CObject(RangeEnd_.ToString(CString(u"d"), provider))});
    // With both limits the two parts are joined by the word for "and"; an end limit alone has no
    // start text before it and brings its own comma.
    range = !CString::IsNullOrEmpty(range)
                ? Format(provider, CString(u"{0} {1} {2}"), {CObject(range), CObject(ZelqoResources::And()), CObject(end)})
                : CString(u", ") + end;
  }
  // The occurrence text follows the range with no space put between them, and also appears when
  // there is no range.
  if (Occurrences_ != 0)
    range = Format(provider, CString(u"{0}{1}"),
                   {CObject(range), CObject(Format(provider, ZelqoResources::OccurrenceText(), {CObject(Occurrences_)}))});

  // Day 1 is Sunday but day names are indexed from 0: 1903-01-02 gives index 1, Monday. The names
  // are looked up on demand because the day field is a weekday only in some kinds; a fixed period
  // on the 25th would ask for index 24.
  auto dayName = [&] { return info->GetDayName(Start_.Day() - 1); };
  auto monthName = [&] { return info->GetMonthName(Start_.Month()); };
  auto longDate = [&](const CDateTime& d) { return d.ToString(CString(u"D"), provider); };

  switch (RuleType_) {
    // Working hours show just the two times; Working_, the repeat count and the range do not
    // appear in this text.
    case CalendarRuleType_WorkingHour:
      return Format(provider, ZelqoResources::WorkingHourText(),
                    {CObject(TimeText(Start_, provider)), CObject(TimeText(Stop_, provider))});
    case CalendarRuleType_RecurringDayOfWeek:
      return Format(provider, ZelqoResources::RecurringDayOfWeek(),
                    {CObject(working), CObject(every), CObject(dayName()), CObject(timeRange), CObject(range)});
    case CalendarRuleType_RecurringDayOfMonth:
      return Format(provider, ZelqoResources::RecurringDayOfMonth(),
                    {CObject(working), CObject(Ordinal(Start_.Day())), CObject(monthEvery), CObject(timeRange),
                     CObject(range)});
    case CalendarRuleType_RecurringDayPerMonth:
      // The month field holds the occurrence here: 1915-02-03 is the second Tuesday.
      return Format(provider, ZelqoResources::RecurringDayPerMonth(),
                    {CObject(working), CObject(DayOccuranceName(DayOccurance::FromInteger(Start_.Month()))),
                     CObject(dayName()), CObject(monthEvery), CObject(timeRange), CObject(range)});
    case CalendarRuleType_RecurringDayOfYear:
      return Format(provider, ZelqoResources::RecurringDayOfYear(),
                    {CObject(working), CObject(monthName()), CObject(Ordinal(Start_.Day())), CObject(timeRange),
                     CObject(range)});
    case CalendarRuleType_RecurringDayPerYear:
      // The year holds the occurrence and the month field is a real month: 1930 gives 1 and 1934
      // gives 5, the last such weekday of the month.
      return Format(provider, ZelqoResources::RecurringDayPerYear(),
                    {CObject(working), CObject(DayOccuranceName(DayOccurance::FromInteger(Start_.Year() - 1930 + 1))),
                     CObject(dayName()), CObject(monthName()), CObject(timeRange), CObject(range)});
    case CalendarRuleType_FixedPeriod:
      // A single whole day is written with Start and Stop at the same midnight. A period from 1
      // May 00:00 to 2 May 00:00 spans two dates and takes the last form below.
      if (Start_.TimeOfDay().Ticks() == 0 && Start_ == Stop_)
        return Format(provider, ZelqoResources::PeriodDay(), {CObject(working), CObject(longDate(Start_))});
      if (Start_.Date() == Stop_.Date())
        return Format(provider, ZelqoResources::PeriodDayTime(),
                      {CObject(working), CObject(longDate(Start_)), CObject(TimeText(Start_, provider)),
                       CObject(TimeText(Stop_, provider))});
      return Format(provider, ZelqoResources::PeriodDayDay(),
                    {CObject(working), CObject(longDate(Start_)), CObject(TimeText(Start_, provider)),
                     CObject(longDate(Stop_)), CObject(TimeText(Stop_, provider))});
  }
  // Reached when RuleType_ is none of the kinds above.
  return CString(u"");
}

CalendarRuleTypeFlag TCalendarRule::DecodeRuleType(const CDateTime& date) {
  const int32_t year = date.Year();
  switch (year) {
    case 1902:
      return CalendarRuleType_WorkingHour;
    case 1903:
      return CalendarRuleType_RecurringDayOfWeek;
    case 1910:
      return CalendarRuleType_RecurringDayOfMonth;
    case 1915:
      return CalendarRuleType_RecurringDayPerMonth;
    case 1920:
      return CalendarRuleType_RecurringDayOfYear;
    default:
      // Each occurrence from 1 to 5 has its own year here. Any year not named in the switch, such
      // as 1904 or 1935, is a real date, so a fixed period that starts in one of the reserved
      // years reads as a recurring kind.
      return year >= 1930 && year <= 1934 ? CalendarRuleType_RecurringDayPerYear : CalendarRuleType_FixedPeriod;
  }
}

CDateTime TCalendarRule::EncodeWorkingHour(const CTimeSpan& time) {
  return CDateTime::Create(1902, 1, 1, time);
}

Ref<ICalendarRule> TCalendarRule::EncodeWorkingHourRule(const CTimeSpan& startTime, const CTimeSpan& endTime) {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject());
  const CDateTime base = Encoded(1902, 1, 1);
  // Whole days in the span are kept, so an end of 24:00 becomes 1902-01-02 00:00 and still lies
  // after the start.
  rule->set_Start(base + startTime);
  rule->set_Stop(base + endTime);
  rule->set_RuleType(CalendarRuleType_WorkingHour);
  return rule;
}

CDateTime TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek dayOfWeek) {
  // DayOfWeek counts from Sunday as 0, while a day of the month starts at 1.
  return Encoded(1903, 1, dayOfWeek.ToInteger() + 1);
}

// January has 31 days, so each possible day of a month makes a valid date.
CDateTime TCalendarRule::EncodeRecurringDayOfMonth(int32_t day) { return Encoded(1910, 1, day); }

CDateTime TCalendarRule::EncodeRecurringDayPerMonth(int32_t weekday, int32_t occurrence) {
  CheckWeekday(weekday);
  // The occurrence becomes the month field. Only the weekday is checked here, so the caller must
  // keep the occurrence within 1 to 5.
  return Encoded(1915, occurrence, weekday);
}

// 1920 is a leap year, so 29 February can be encoded as well.
CDateTime TCalendarRule::EncodeRecurringDayOfYear(int32_t day, int32_t month) { return Encoded(1920, month, day); }

CDateTime TCalendarRule::EncodeRecurringDayPerYear(int32_t weekday, int32_t month, int32_t occurrence) {
  CheckWeekday(weekday);
  // Occurrence 1 gives 1930 and 5 gives 1934. Simply adding would turn 6 into 1935, which
  // DecodeRuleType takes for a fixed period, so other values become year 0, which no date can
  // have.
  const int32_t year = occurrence >= 1 && occurrence <= 5 ? 1929 + occurrence : 0;
  return Encoded(year, month, weekday);
}

Ref<ICalendarRule> TCalendarRule::EncodeRule(const CDateTime& start, const CDateTime& stop, bool working,
                                             CalendarRuleTypeFlag ruleType) {
  // Equal dates are refused too. The check uses the full dates, before a recurring kind drops all
  // but the fields it needs.
  if (start >= stop) throw ArgumentException(ZelqoResources::StartMustBeBeforeStop());
  // Working hours come from the installed factory, the other kinds are made directly as
  // TCalendarRule; either way the rule has no ID.
  Ref<ICalendarRule> rule = ruleType == CalendarRuleType_WorkingHour
                                ? EncodeWorkingHourRule(start.TimeOfDay(), stop.TimeOfDay())
                                : Ref<ICalendarRule>(MakeRef<TCalendarRule>());
  CDateTime encoded;
  switch (ruleType) {
    case CalendarRuleType_WorkingHour:
      encoded = Encoded(1902, 1, 1);
      break;
    case CalendarRuleType_RecurringDayOfWeek:
      // Monday 6 May 2024, 08:00 to 12:00, becomes 1903-01-02 08:00 to 1903-01-02 12:00.
      encoded = EncodeRecurringDayOfWeek(start.DayOfWeek());
      break;
    case CalendarRuleType_RecurringDayOfMonth:
      encoded = EncodeRecurringDayOfMonth(start.Day());
      break;
    case CalendarRuleType_RecurringDayPerMonth:
      encoded = EncodeRecurringDayPerMonth(start.Day(), GetDayOccurance(start).ToInteger());
      break;
    case CalendarRuleType_RecurringDayOfYear:
      encoded = EncodeRecurringDayOfYear(start.Day(), start.Month());
      break;
    case CalendarRuleType_RecurringDayPerYear:
      encoded = EncodeRecurringDayPerYear(start.Day(), start.Month(), start.Year() - 1930);
      break;
    case CalendarRuleType_FixedPeriod:
      // A fixed period keeps its real dates, so the encoded date stays unset and the step after
      // the switch must pass it by.
      rule->set_Start(start);
      rule->set_Stop(stop);
      break;
  }
  if (ruleType != CalendarRuleType_FixedPeriod) {
    rule->set_Start(encoded + start.TimeOfDay());
    // A stop at midnight means the end of the day, so a day is added. Monday 00:00 to Tuesday
    // 00:00 becomes 1903-01-02 00:00 to 1903-01-03 00:00; without this Stop would equal Start.
    rule->set_Stop(stop.TimeOfDay().Ticks() == 0 ? encoded + CTimeSpan(CTimeSpan::TicksPerDay)
                                                 : encoded + stop.TimeOfDay());
  }
  rule->set_RuleType(ruleType);
  rule->set_Working(working);
  return rule;
}

int32_t RuleComparer::Compare(const CObject& x, const CObject& y) {
  return CDateTime::Compare(RuleOf(x)->get_Start(), RuleOf(y)->get_Start());
}

int32_t RuleComparerByDate::Compare(const CObject& x, const CObject& y) {
  // The arguments are not interchangeable: x must hold the rule and y the date. This lets a list
  // sorted by Start be searched for a date without making a rule for it.
  return CDateTime::Compare(RuleOf(x)->get_Start(), CDateTime::FromCObject(y));
}

Ref<ICalendarRule> RuleOf(const CObject& value) {
  Ref<ICalendarRule> rule = Query<ICalendarRule>(value.ToInterface());
  // CompareTo and both comparers read rules through here, so sorting or searching a list with a
  // foreign entry throws instead of giving an order.
  if (!rule) throw InvalidCastException(CString(u"The value is no calendar rule."));
  return rule;
}

}  // namespace zelqo
