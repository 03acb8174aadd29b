// TCalendarRule: when resources are working or not: during the working hours of every day,
// on a weekday, a day of the month, the nth weekday of a month, a day of the year, the nth
// weekday of a month of the year, or during one fixed period. The rule's kind is encoded in
// the year of its Start, so one list sorted by Start keeps the kinds apart and every rule of
// one weekday, day or month sorts under one fixed date:
//
//   | kind                 | Start's date                                   |
//   | WorkingHour          | 1902-01-01                                     |
//   | RecurringDayOfWeek   | 1903-01-(weekday 1 = Sunday … 7 = Saturday)    |
//   | RecurringDayOfMonth  | 1910-01-(day of month)                         |
//   | RecurringDayPerMonth | 1915-(occurrence 1 … 4, 5 = last)-(weekday)    |
//   | RecurringDayOfYear   | 1920-(month)-(day)                             |
//   | RecurringDayPerYear  | (1929 + occurrence)-(month)-(weekday)          |
//   | FixedPeriod          | the real dates                                 |
//
// The time of day of Start and Stop is the rule's start and stop time; a whole-day rule has
// both at midnight. RangeStart and RangeEnd limit the days a recurring rule applies on (the
// empty date: no limit); Count repeats it every Count weeks, months or years from RangeStart,
// Occurrences limits the number of repeats (0: no limit).
//
//   Ref<ICalendarRule> monday = MakeRef<TCalendarRule>(
//       TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Monday),
//       TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Monday), CalendarRuleType_RecurringDayOfWeek);
//   monday->get_Text();   // "Resources are not working on Monday"
//
// Property writes raise a property change with the property's name when the value changes;
// they do not check the encoding.
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/DayOfWeek.h"
#include "framework/system/IComparable.h"
#include "framework/system/IComparer.h"
#include "framework/system/IFormatProvider.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TCalendarRule : public Implements<TInterfaceWithID, ICalendarRule, ICloneable, IComparable> {
 public:
  // No ID, Count 1, a working-hour rule, not working, the empty date everywhere.
  TCalendarRule();
  explicit TCalendarRule(const CObject& id);
  // Start and stop by their ticks (kind dropped).
  TCalendarRule(const CDateTime& start, const CDateTime& stop, CalendarRuleTypeFlag ruleType);

  int32_t get_Count() override { return Count_; }
  void set_Count(int32_t value) override;
  CDateTime get_Start() override { return Start_; }
  void set_Start(const CDateTime& value) override;
  CDateTime get_Stop() override { return Stop_; }
  void set_Stop(const CDateTime& value) override;
  CDateTime get_RangeStart() override { return RangeStart_; }
  void set_RangeStart(const CDateTime& value) override;
  CDateTime get_RangeEnd() override { return RangeEnd_; }
  void set_RangeEnd(const CDateTime& value) override;
  int32_t get_Occurrences() override { return Occurrences_; }
  void set_Occurrences(int32_t value) override;
  CalendarRuleTypeFlag get_RuleType() override { return RuleType_; }
  void set_RuleType(CalendarRuleTypeFlag value) override;
  bool get_Working() override { return Working_; }
  void set_Working(bool value) override;
  // The description in the current culture.
  CString get_Text() override { return GetText(nullptr); }
  // The description with the day and month names and the date and time patterns of provider
  // (null: the current culture); the texts themselves come from the message catalogue.
  CString GetText(const Ref<IFormatProvider>& provider);
  CString ToString() override { return get_Text(); }

  // A rule from the installed factory with the same ID and values.
  CObject Clone() override;
  // By Start; other must hold a rule.
  int32_t CompareTo(const CObject& other) override;

  // The kind a Start date encodes.
  static CalendarRuleTypeFlag DecodeRuleType(const CDateTime& date);
  // 1902-01-01 with the time's hours, minutes, seconds and milliseconds (whole days dropped).
  static CDateTime EncodeWorkingHour(const CTimeSpan& time);
  // A new working-hour rule from the factory, without ID: 1902-01-01 plus each full span.
  static Ref<ICalendarRule> EncodeWorkingHourRule(const CTimeSpan& startTime, const CTimeSpan& endTime);
  static CDateTime EncodeRecurringDayOfWeek(DayOfWeek dayOfWeek);
  static CDateTime EncodeRecurringDayOfMonth(int32_t day);
  // weekday 1 = Sunday … 7; occurrence 1 … 4, 5 = last. ArgumentOutOfRangeException "ADay".
  static CDateTime EncodeRecurringDayPerMonth(int32_t weekday, int32_t occurrence);
  static CDateTime EncodeRecurringDayOfYear(int32_t day, int32_t month);
  // weekday 1 … 7 ("ADay"); an occurrence outside 1 … 5 is rejected by the date's range check.
  static CDateTime EncodeRecurringDayPerYear(int32_t weekday, int32_t month, int32_t occurrence);
  // A rule of the kind from real dates; start must lie before stop.
  static Ref<ICalendarRule> EncodeRule(const CDateTime& start, const CDateTime& stop, bool working,
                                       CalendarRuleTypeFlag ruleType);

 private:
  int32_t Count_ = 1;
  CDateTime Start_;
  CDateTime Stop_;
  CDateTime RangeStart_;
  CDateTime RangeEnd_;
  int32_t Occurrences_ = 0;
  CalendarRuleTypeFlag RuleType_ = CalendarRuleType_WorkingHour;
  bool Working_ = false;
};

// Orders rules by Start.
class RuleComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

// Compares a rule's Start (x) with a boxed date (y).
class RuleComparerByDate : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

// The rule a CObject holds; InvalidCastException for anything else.
Ref<ICalendarRule> RuleOf(const CObject& value);

}  // namespace zelqo
