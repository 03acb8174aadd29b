// DateTimeFormatInfo: the names and patterns with which one culture writes and reads
// dates — day and month names (full, abbreviated, genitive), AM/PM designators,
// separators and the standard patterns. Values come from the culture's locale record, from
// fixed patterns, or from what a caller set.
//
//   Ref<DateTimeFormatInfo> dtfi = CDateTimeFormatInfo::CurrentInfo();
//   dtfi->GetMonthName(3);          // "maart" for a Dutch user
//
// The format info of a read-only culture is read-only: its checked writes raise
// "InvalidOperation_ReadOnly". Several writes change nothing by design (ShortDatePattern,
// LongTimePattern, MonthDayPattern, DateSeparator, TimeSeparator, AMDesignator).
//
// Thread rules: getters fill fields on first use without synchronisation (equal values,
// last store wins); writes are for instances one thread owns.
#pragma once

#include <cstdint>

#include "framework/globalization/Calendar.h"
#include "framework/globalization/CompareInfo.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CultureTableRecord;

// -1 not initialised; bit 1 genitive month names; bit 8 year and month adjustment; bit 16
// spaces in day names.
struct DateTimeFormatFlags {
  int32_t Value = -1;
  static constexpr DateTimeFormatFlags FromInteger(int32_t v) { return {v}; }
  constexpr bool operator==(const DateTimeFormatFlags&) const = default;
  constexpr DateTimeFormatFlags operator&(const DateTimeFormatFlags& o) const { return {Value & o.Value}; }
};

// 0 regular, 1 genitive, 2 leap year.
struct MonthNameStyles {
  int32_t Value = 0;
  static constexpr int32_t Regular = 0;
  static constexpr int32_t Genitive = 1;
  static constexpr int32_t LeapYear = 2;
  static constexpr MonthNameStyles FromInteger(int32_t v) { return {v}; }
  constexpr int32_t ToInteger() const { return Value; }
};

class DateTimeFormatInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{ADF5E4FD-EB5B-4C8A-AEFD-533255EC4C91}");

  virtual CString GetAMDesignator() = 0;
  virtual void SetAMDesignator(const CString& value) = 0;
  virtual Ref<Calendar> GetCalendar() = 0;
  virtual Ref<CompareInfo> GetCompareInfo() = 0;
  virtual void SetCalendar(const Ref<Calendar>& value) = 0;
  virtual int32_t GetCultureId() = 0;
  virtual CString GetDateSeparator() = 0;
  virtual void SetDateSeparator(const CString& value) = 0;
  virtual CString GetDateTimeOffsetPattern() = 0;
  // Raises NotImplementedException on its first call (no era data); a one-entry list
  // holding a null name afterwards.
  virtual const StringArray& GetEraNames() = 0;
  virtual DateTimeFormatFlags GetFormatFlags() = 0;
  virtual CString GetFullDateTimePattern() = 0;
  virtual void SetFullDateTimePattern(const CString& value) = 0;
  virtual CString GetGeneralLongTimePattern() = 0;
  virtual CString GetGeneralShortTimePattern() = 0;
  virtual bool GetHasForceTwoDigitYears() = 0;
  virtual bool GetHasSpacesInDayNames() = 0;
  virtual bool GetHasYearMonthAdjustment() = 0;
  // The names themselves (no copy), Sunday first.
  virtual const StringArray& GetDayNames() = 0;
  virtual void SetDayNames(const StringArray& value) = 0;
  virtual CString GetLongDatePattern() = 0;
  virtual void SetLongDatePattern(const CString& value) = 0;
  virtual CString GetLongTimePattern() = 0;
  virtual void SetLongTimePattern(const CString& value) = 0;
  virtual CString GetMonthDayPattern() = 0;
  virtual void SetMonthDayPattern(const CString& value) = 0;
  // 13 names; the 13th is empty for Gregorian locales.
  virtual const StringArray& GetMonthNames() = 0;
  virtual void SetMonthNames(const StringArray& value) = 0;
  virtual CString GetPMDesignator() = 0;
  virtual void SetPMDesignator(const CString& value) = 0;
  virtual CString GetRFC1123Pattern() = 0;
  virtual CString GetShortDatePattern() = 0;
  virtual void SetShortDatePattern(const CString& value) = 0;
  virtual CString GetShortTimePattern() = 0;
  virtual void SetShortTimePattern(const CString& value) = 0;
  virtual CString GetSortableDateTimePattern() = 0;
  virtual CString GetTimeSeparator() = 0;
  virtual void SetTimeSeparator(const CString& value) = 0;
  virtual CString GetUniversalSortableDateTimePattern() = 0;
  virtual CString GetYearMonthPattern() = 0;
  virtual void SetYearMonthPattern(const CString& value) = 0;
  // A copy sharing names and calendar, with this instance's read-only state.
  virtual CObject Clone() = 0;
  virtual CString GetAbbreviatedDayName(int32_t dayofweek) = 0;
  virtual CString GetAbbreviatedMonthName(int32_t month) = 0;
  virtual CString GetDayName(int32_t dayofweek) = 0;
  virtual CString GetEraName(int32_t era) = 0;
  virtual CString GetMonthName(int32_t month) = 0;
  virtual CString InternalGetMonthName(int32_t month, MonthNameStyles style, bool abbreviated) = 0;
  virtual bool YearMonthAdjustment(int32_t& year, int32_t& month, bool parsedMonthName) = 0;

 protected:
  ~DateTimeFormatInfo() = default;
};

class CDateTimeFormatInfo : public Implements<TBaseInterfacedObject, DateTimeFormatInfo, IFormatProvider> {
 public:
  // The invariant culture's data with the default Gregorian calendar; not read-only.
  CDateTimeFormatInfo();
  // A culture's data and calendar; cultureID is not kept (GetCultureId answers the record's).
  CDateTimeFormatInfo(CultureTableRecord* cultureTable, int32_t cultureID, const Ref<Calendar>& cal);

  // IFormatProvider: both raise NotImplementedException.
  Ref<IInterface> GetFormat(const GUID& iid) override;
  Ref<IInterface> GetFormat(const Type& formatType) override;

  CString GetAMDesignator() override { return AmDesignator_; }
  void SetAMDesignator(const CString&) override {}
  Ref<Calendar> GetCalendar() override { return Calendar_; }
  Ref<CompareInfo> GetCompareInfo() override;
  void SetCalendar(const Ref<Calendar>& value) override { Calendar_ = value; }
  int32_t GetCultureId() override;
  CString GetDateSeparator() override;
  void SetDateSeparator(const CString&) override {}
  CString GetDateTimeOffsetPattern() override;
  const StringArray& GetEraNames() override;
  DateTimeFormatFlags GetFormatFlags() override { return DateTimeFormatFlags::FromInteger(1); }
  CString GetFullDateTimePattern() override;
  void SetFullDateTimePattern(const CString& value) override;
  CString GetGeneralLongTimePattern() override;
  CString GetGeneralShortTimePattern() override;
  bool GetHasForceTwoDigitYears() override;
  bool GetHasSpacesInDayNames() override { return (FormatFlags_.Value & 16) != 0; }
  bool GetHasYearMonthAdjustment() override { return (FormatFlags_.Value & 8) != 0; }
  const StringArray& GetDayNames() override;
  void SetDayNames(const StringArray& value) override;
  CString GetLongDatePattern() override { return LongDatePattern_; }
  void SetLongDatePattern(const CString& value) override;
  CString GetLongTimePattern() override { return LongTimePattern_; }
  void SetLongTimePattern(const CString&) override {}
  CString GetMonthDayPattern() override;
  void SetMonthDayPattern(const CString&) override {}
  const StringArray& GetMonthNames() override;
  void SetMonthNames(const StringArray& value) override;
  CString GetPMDesignator() override { return PmDesignator_; }
  void SetPMDesignator(const CString& value) override;
  CString GetRFC1123Pattern() override;
  CString GetShortDatePattern() override { return ShortDatePattern_; }
  void SetShortDatePattern(const CString&) override {}
  CString GetShortTimePattern() override;
  void SetShortTimePattern(const CString& value) override;
  CString GetSortableDateTimePattern() override;
  CString GetTimeSeparator() override;
  void SetTimeSeparator(const CString&) override {}
  CString GetUniversalSortableDateTimePattern() override;
  CString GetYearMonthPattern() override { return YearMonthPattern_; }
  void SetYearMonthPattern(const CString& value) override;
  CObject Clone() override;
  CString GetAbbreviatedDayName(int32_t dayofweek) override;
  CString GetAbbreviatedMonthName(int32_t month) override;
  CString GetDayName(int32_t dayofweek) override;
  CString GetEraName(int32_t era) override;
  CString GetMonthName(int32_t month) override;
  CString InternalGetMonthName(int32_t month, MonthNameStyles style, bool abbreviated) override;
  bool YearMonthAdjustment(int32_t& year, int32_t& month, bool parsedMonthName) override;

  bool IsReadOnly() const { return IsReadOnly_; }
  void SetReadOnly(bool value) { IsReadOnly_ = value; }
  // Makes now every value that the getters would make on first use (the era names apart),
  // so that an instance shared between threads is only read from then on.
  void MakeAllValues();
  // Read by no operation but Clone.
  int32_t GetFirstDayOfWeekValue() const { return FirstDayOfWeek_; }
  int32_t GetCalendarWeekRuleValue() const { return CalendarWeekRule_; }

  // The current thread's culture's format info.
  static Ref<DateTimeFormatInfo> CurrentInfo();
  // One process-wide instance over the invariant culture's data; not read-only.
  static Ref<DateTimeFormatInfo> InvariantInfo();
  // The provider itself when it is a format info; what its GetFormat answers for the
  // DateTimeFormatInfo type when that is one; else CurrentInfo (also for null).
  static Ref<DateTimeFormatInfo> GetInstance(const Ref<IFormatProvider>& provider);

  static void ShutdownInvariantInfo();

 private:
  void Initialize(CultureTableRecord* record, const Ref<Calendar>& cal);
  void InitializeOverridableProperties();
  void VerifyWritable();
  void ClearTokenHashTable() { FormatFlags_ = DateTimeFormatFlags::FromInteger(-1); }
  void SetDefaultPatternAsFirstItem(StringArray& patterns, const CString& defaultPattern);
  const StringArray& MonthNamesFor(MonthNameStyles style, bool abbreviated);
  const StringArray& AbbreviatedDayNames();
  const StringArray& AbbreviatedMonthNames();
  const StringArray& GenitiveMonthNames(bool abbreviated);
  const StringArray& LeapYearMonthNames();

  StringArray AllLongDatePatterns_;
  StringArray AbbreviatedDayNames_;
  StringArray AbbreviatedMonthNames_;
  int32_t CalendarWeekRule_ = -1;
  CString AmDesignator_;
  Ref<Calendar> Calendar_;
  CString DateSeparator_;
  CString DateTimeOffsetPattern_;
  CString FullDateTimePattern_;
  StringArray GenitiveMonthNames_;
  StringArray LeapYearMonthNames_;
  CString LongDatePattern_;
  CString LongTimePattern_;
  CString MonthDayPattern_;
  CString PmDesignator_;
  CString GeneralLongTimePattern_;
  CString GeneralShortTimePattern_;
  CString ShortDatePattern_;
  CString ShortTimePattern_;
  CString TimeSeparator_;
  int32_t FirstDayOfWeek_ = -1;
  CString YearMonthPattern_;
  DateTimeFormatFlags FormatFlags_ = DateTimeFormatFlags::FromInteger(-1);
  StringArray DayNames_;
  StringArray MonthNames_;
  StringArray EraNames_;
  bool EraNamesRead_ = false;
  bool IsDefaultCalendar_ = true;
  StringArray GenitiveAbbreviatedMonthNames_;
  Ref<CompareInfo> CompareInfo_;
  CultureTableRecord* CultureTableRecord_ = nullptr;  // not owned: records live until exit
  bool IsReadOnly_ = false;
};

}  // namespace zelqo
