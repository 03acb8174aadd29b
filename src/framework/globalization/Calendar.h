// Calendar: turns a date into year, month, day, day of week and era, answers leap-year
// questions and builds dates from their parts. The framework has one calendar, the
// Gregorian calendar; every culture and every date-time format info holds an instance.
//
//   Ref<Calendar> cal = CGregorianCalendar::GetDefaultInstance();
//   cal->GetDayOfWeek(CDateTime::Create(2010, 1, 1));   // Friday
//
// Thread rules: a calendar holds no state its operations change; any thread.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CDateTime.h"
#include "framework/system/DayOfWeek.h"

namespace zelqo {

class Calendar : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{06C5FFAC-AD59-46D8-BD11-86FEA544B039}");

  virtual int32_t GetID() = 0;
  virtual int32_t GetBaseCalendarID() = 0;
  // Raises NotImplementedException: no calendar table holds era data.
  virtual int32_t GetCurrentEraValue() = 0;
  virtual CDateTime MaxSupportedDateTime() = 0;
  virtual CDateTime MinSupportedDateTime() = 0;
  virtual int32_t GetTwoDigitYearMax() = 0;
  virtual void SetTwoDigitYearMax(int32_t value) = 0;
  virtual DayOfWeek GetDayOfWeek(const CDateTime& time) = 0;
  virtual int32_t GetYear(const CDateTime& time) = 0;
  virtual int32_t GetMonth(const CDateTime& time) = 0;
  virtual int32_t GetDayOfMonth(const CDateTime& time) = 0;
  virtual int32_t GetEra(const CDateTime& time) = 0;
  virtual bool IsLeapYear(int32_t year) = 0;
  virtual bool IsLeapYear(int32_t year, int32_t era) = 0;
  virtual void SetReadOnlyState(bool readOnly) = 0;
  virtual int32_t ToFourDigitYear(int32_t year) = 0;
  // False (result MinValue) when the parts make no date or the era is unknown.
  virtual bool TryToDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                             int32_t second, int32_t millisecond, int32_t era, CDateTime& result) = 0;

 protected:
  ~Calendar() = default;
};

// The identity of the Gregorian calendar: the exact date-time parser asks for it.
class IGregorianCalendar : public virtual Calendar {
 public:
  static constexpr GUID IID = Guid("{7E8C6798-3610-4BF4-89C6-B29FFCDCFD55}");

 protected:
  ~IGregorianCalendar() = default;
};

// The calendar base: the operations every calendar shares, over the abstract ones.
class CCalendar : public Implements<TBaseInterfacedObject, Calendar> {
 public:
  CCalendar();

  int32_t GetID() override { return -1; }
  int32_t GetBaseCalendarID() override { return GetID(); }
  int32_t GetCurrentEraValue() override;
  CDateTime MaxSupportedDateTime() override;
  CDateTime MinSupportedDateTime() override;
  int32_t GetTwoDigitYearMax() override { return TwoDigitYearMax_; }
  // The window is fixed: a write changes nothing.
  void SetTwoDigitYearMax(int32_t) override {}
  bool IsLeapYear(int32_t year) override { return IsLeapYear(year, 0); }
  bool IsLeapYear(int32_t year, int32_t era) override = 0;
  void SetReadOnlyState(bool readOnly) override { IsReadOnly_ = readOnly; }
  // Years 0 … 99 fall into the hundred years ending with GetTwoDigitYearMax.
  int32_t ToFourDigitYear(int32_t year) override;
  bool TryToDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                     int32_t millisecond, int32_t era, CDateTime& result) override;

  virtual CDateTime ToDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                               int32_t second, int32_t millisecond, int32_t era) = 0;

  // The last year a two-digit year stands for (Windows' default window: 1930 … 2029).
  static constexpr int32_t DefaultTwoDigitYearMax = 2029;

 private:
  int32_t TwoDigitYearMax_ = DefaultTwoDigitYearMax;
  int32_t CurrentEraValue_ = -1;
  bool IsReadOnly_ = false;
};

// GregorianCalendarTypes: 1 is the localized Gregorian calendar.
struct GregorianCalendarTypes {
  int32_t Value = 1;
  static constexpr GregorianCalendarTypes FromInteger(int32_t v) { return {v}; }
  constexpr int32_t ToInteger() const { return Value; }
};

class CGregorianCalendar : public Implements<CCalendar, IGregorianCalendar> {
 public:
  CGregorianCalendar() = default;

  int32_t GetID() override { return Type_.ToInteger(); }
  DayOfWeek GetDayOfWeek(const CDateTime& time) override;
  int32_t GetYear(const CDateTime& time) override;
  int32_t GetMonth(const CDateTime& time) override;
  int32_t GetDayOfMonth(const CDateTime& time) override;
  int32_t GetEra(const CDateTime&) override { return 1; }
  using CCalendar::IsLeapYear;
  bool IsLeapYear(int32_t year, int32_t era) override;
  CDateTime ToDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                       int32_t millisecond, int32_t era) override;

  // The year (part 0), day of year (1), month (2) or day (3) of the ticks, kind bits cleared.
  static int32_t GetDatePart(int64_t ticks, int32_t part);
  // The process-wide instance (not read-only), made on first use.
  static Ref<Calendar> GetDefaultInstance();

 private:
  GregorianCalendarTypes Type_{1};
};

// The table that would hold the data of calendars other than the Gregorian one. None
// exists, so every lookup raises NotImplementedException.
class CalendarTable : public TObject {
 public:
  int32_t ICURRENTERA(int32_t calendarId);
  static CalendarTable& Default();
};

namespace internal {
void CalendarStartup();
void CalendarShutdown();
}  // namespace internal

}  // namespace zelqo
