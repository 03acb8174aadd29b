/*
 * Supplies the names and patterns with which one culture's dates are written and read.
 * Construction binds a culture table record and a calendar, then loads the designators, the long
 * time pattern and the main date patterns at once; the other getters take their value from the
 * record, or join it from other patterns, on first use and keep it in a field. A null string, an
 * empty list or -1 marks a field as not yet made. The checked setters test the read-only flag
 * before they store, and some also reset a joined pattern so that the next getter rebuilds it.
 * GetInstance picks the instance for a provider, with the current culture as the last resort.
 */
#include "framework/globalization/DateTimeFormatInfo.h"

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/CultureTableRecord.h"
#include "framework/globalization/internal/Shared.h"
#include "framework/system/CException.h"
#include "framework/system/Type.h"

namespace zelqo {

namespace {

// The holder is a function-local static, so it is constructed on the first call, and the language
// makes that construction safe when threads race for it. InvariantInfo and ShutdownInvariantInfo
// both reach the instance through here.
internal::Shared<DateTimeFormatInfo>& SharedInvariantInfo() {
  static internal::Shared<DateTimeFormatInfo> shared;
  return shared;
}

// Shared by the string setters, whose parameter is called "value" in each case, which is why the
// name is fixed here. They call it for a null string only; an empty one is accepted as a value.
[[noreturn]] void ThrowNullString() {
  throw ArgumentNullException(CString(u"value"), CString(u"ArgumentNull_String"));
}

// A list made on first use is taken from the record when it is missing or starts empty.
bool NeedsFill(const StringArray& names) { return names.empty() || CString::IsNullOrEmpty(names[0]); }

// Both bounds are inclusive: with 0 and 6, the values 0 and 6 pass while -1 and 7 raise. Callers
// run this before they turn the value into an unsigned index, where a negative number would become
// a huge one.
void CheckRange(int32_t value, int32_t low, int32_t high, const char16_t* paramName) {
  if (value < low || value > high)
    throw ArgumentOutOfRangeException(CString(paramName), CString(u"ArgumentOutOfRange_Range"));
}

}  // namespace

// The culture table record is reached through the concrete culture class, so the interface's
// object is cast down first. A different implementation behind the interface raises
// InvalidCastException here instead of leading to a null dereference on the next line.
CDateTimeFormatInfo::CDateTimeFormatInfo() {
  auto* invariant = dynamic_cast<CCultureInfo*>(CCultureInfo::InvariantCulture()->GetObject());
  if (invariant == nullptr) throw InvalidCastException(CString(u"Invalid class typecast"));
  Initialize(invariant->GetCultureTableRecord(), CGregorianCalendar::GetDefaultInstance());
}

CDateTimeFormatInfo::CDateTimeFormatInfo(CultureTableRecord* cultureTable, int32_t /*cultureID*/,
                                         const Ref<Calendar>& cal) {
  Initialize(cultureTable, cal);
}

// The record and calendar must be stored before the properties are loaded, because
// InitializeOverridableProperties dereferences the record at once. A null record is therefore not
// allowed.
void CDateTimeFormatInfo::Initialize(CultureTableRecord* record, const Ref<Calendar>& cal) {
  CultureTableRecord_ = record;
  IsDefaultCalendar_ = true;
  Calendar_ = cal;
  InitializeOverridableProperties();
}

// Fills only the fields that still hold their unset mark, null or -1, so a value already present
// is kept. The getters of these strings return the field directly and have no first-use step of
// their own, so a pattern left out here would stay null.
void CDateTimeFormatInfo::InitializeOverridableProperties() {
  CultureTableRecord& r = *CultureTableRecord_;
  if (AmDesignator_.IsNull()) AmDesignator_ = r.S1159();
  if (PmDesignator_.IsNull()) PmDesignator_ = r.S2359();
  if (LongTimePattern_.IsNull()) LongTimePattern_ = r.STIMEFORMAT();
  if (FirstDayOfWeek_ == -1) FirstDayOfWeek_ = r.IFIRSTDAYOFWEEK();
  if (CalendarWeekRule_ == -1) CalendarWeekRule_ = r.IFIRSTWEEKOFYEAR();
  // The patterns below would come from the calendar table for a calendar other than the
  // culture's default one; every format info is bound to its culture's default calendar.
  if (YearMonthPattern_.IsNull()) YearMonthPattern_ = r.SYEARMONTH();
  if (ShortDatePattern_.IsNull()) ShortDatePattern_ = r.SSHORTDATE();
  if (LongDatePattern_.IsNull()) LongDatePattern_ = r.SLONGDATE();
}

// Both overloads raise, so a format info must not be asked for its format as other providers are.
// GetInstance respects this by testing whether the provider is itself a format info before it
// calls GetFormat.
Ref<IInterface> CDateTimeFormatInfo::GetFormat(const GUID&) { throw NotImplementedException(); }
Ref<IInterface> CDateTimeFormatInfo::GetFormat(const Type&) { throw NotImplementedException(); }

// The setters that store a value call this first, so a read-only instance raises before its
// argument is looked at and before a field changes.
void CDateTimeFormatInfo::VerifyWritable() {
  if (IsReadOnly_) throw InvalidOperationException(CString(u"InvalidOperation_ReadOnly"));
}

Ref<CompareInfo> CDateTimeFormatInfo::GetCompareInfo() {
  if (!CompareInfo_) CompareInfo_ = CCompareInfo::GetCompareInfo(GetCultureId());
  return CompareInfo_;
}

int32_t CDateTimeFormatInfo::GetCultureId() { return CultureTableRecord_->CultureID(); }

CString CDateTimeFormatInfo::GetDateSeparator() {
  if (DateSeparator_.IsNull()) DateSeparator_ = CultureTableRecord_->SDATE();
  return DateSeparator_;
}

// Joins short date, long time and the offset token: "M/d/yyyy" and "HH:mm:ss" give "M/d/yyyy
// HH:mm:ss zzz". The joined text can be kept for good because the setters of both source patterns
// change nothing; if one of them began to store, it would also have to reset this field.
CString CDateTimeFormatInfo::GetDateTimeOffsetPattern() {
  if (DateTimeOffsetPattern_.IsNull())
    DateTimeOffsetPattern_ = CString::Concat({GetShortDatePattern(), CString(u" "), GetLongTimePattern(), CString(u" zzz")});
  return DateTimeOffsetPattern_;
}

const StringArray& CDateTimeFormatInfo::GetEraNames() {
  if (EraNames_.empty()) {
    // The one-entry list with a null name is stored before the record is read. If that read
    // raises, the list is no longer empty, so later calls return the placeholder and do not try
    // the record again. Calendars with an ID other than 1 keep the placeholder from the start.
    EraNames_.assign(1, CString());
    if (GetCalendar()->GetID() == 1) EraNames_ = CultureTableRecord_->SADERA();
  }
  return EraNames_;
}

// Holds either the text a caller set or long date, a space and long time joined on demand.
// SetLongDatePattern resets it to null, so the next call here joins it again with the new long
// date.
CString CDateTimeFormatInfo::GetFullDateTimePattern() {
  if (FullDateTimePattern_.IsNull())
    FullDateTimePattern_ = CString::Concat({GetLongDatePattern(), CString(u" "), GetLongTimePattern()});
  return FullDateTimePattern_;
}

void CDateTimeFormatInfo::SetFullDateTimePattern(const CString& value) {
  VerifyWritable();
  if (value.IsNull()) ThrowNullString();
  FullDateTimePattern_ = value;
}

// Built from two patterns whose setters do nothing, so unlike the short-time variant it needs no
// reset.
CString CDateTimeFormatInfo::GetGeneralLongTimePattern() {
  if (GeneralLongTimePattern_.IsNull())
    GeneralLongTimePattern_ = CString::Concat({GetShortDatePattern(), CString(u" "), GetLongTimePattern()});
  return GeneralLongTimePattern_;
}

// Depends on the short time pattern, which callers can change; SetShortTimePattern nulls this
// field so that the text is joined again here.
CString CDateTimeFormatInfo::GetGeneralShortTimePattern() {
  if (GeneralShortTimePattern_.IsNull())
    GeneralShortTimePattern_ = CString::Concat({GetShortDatePattern(), CString(u" "), GetShortTimePattern()});
  return GeneralShortTimePattern_;
}

bool CDateTimeFormatInfo::GetHasForceTwoDigitYears() {
  // Japanese (3) and Taiwan (4) calendars write two-digit years; neither exists here.
  int32_t id = GetCalendar()->GetID();
  return id == 3 || id == 4;
}

const StringArray& CDateTimeFormatInfo::GetDayNames() {
  if (NeedsFill(DayNames_)) DayNames_ = CultureTableRecord_->SDAYNAMES();
  return DayNames_;
}

const StringArray& CDateTimeFormatInfo::AbbreviatedDayNames() {
  if (NeedsFill(AbbreviatedDayNames_)) AbbreviatedDayNames_ = CultureTableRecord_->SABBREVDAYNAMES();
  return AbbreviatedDayNames_;
}

const StringArray& CDateTimeFormatInfo::GetMonthNames() {
  if (NeedsFill(MonthNames_)) MonthNames_ = CultureTableRecord_->SMONTHNAMES();
  return MonthNames_;
}

const StringArray& CDateTimeFormatInfo::AbbreviatedMonthNames() {
  if (NeedsFill(AbbreviatedMonthNames_)) AbbreviatedMonthNames_ = CultureTableRecord_->SABBREVMONTHNAMES();
  return AbbreviatedMonthNames_;
}

// One body serves both the full and the abbreviated list by working through a reference to the
// chosen field. When the record has no genitive names, the regular names of the same length are
// copied in, so callers get a usable list without testing for a missing one.
const StringArray& CDateTimeFormatInfo::GenitiveMonthNames(bool abbreviated) {
  StringArray& names = abbreviated ? GenitiveAbbreviatedMonthNames_ : GenitiveMonthNames_;
  if (names.empty()) {
    names = abbreviated ? CultureTableRecord_->SABBREVMONTHGENITIVENAMES() : CultureTableRecord_->SMONTHGENITIVENAMES();
    if (names.empty()) names = abbreviated ? AbbreviatedMonthNames() : GetMonthNames();
  }
  return names;
}

// There is no separate source for leap-year names here: the list is a copy of the regular month
// names, taken on the first call.
const StringArray& CDateTimeFormatInfo::LeapYearMonthNames() {
  if (LeapYearMonthNames_.empty()) LeapYearMonthNames_ = GetMonthNames();
  return LeapYearMonthNames_;
}

// Requires exactly seven names, since GetDayName accepts 0 to 6 and indexes the list without
// another size test. All checks come before the first change, so a rejected list leaves the
// instance as it was.
void CDateTimeFormatInfo::SetDayNames(const StringArray& value) {
  VerifyWritable();
  if (value.empty()) throw ArgumentNullException(CString(u"value"), CString(u"ArgumentNull_Array"));
  if (value.size() != 7) throw ArgumentException(CString(u"Argument_InvalidArrayLength"), CString(u"value"));
  ClearTokenHashTable();
  DayNames_ = value;
}

// Thirteen entries are required even for a twelve-month calendar, because GetMonthName accepts
// month 13 and reads index 12.
void CDateTimeFormatInfo::SetMonthNames(const StringArray& value) {
  VerifyWritable();
  if (value.empty()) throw ArgumentNullException(CString(u"value"), CString(u"ArgumentNull_Array"));
  if (value.size() != 13) throw ArgumentException(CString(u"Argument_InvalidArrayLength"), CString(u"value"));
  MonthNames_ = value;
  ClearTokenHashTable();
}

// Moves the matching pattern to the front and shifts those before it back by one, keeping their
// order: with {a, b, c} and c the result is {c, a, b}. The match is copied out first because the
// shift overwrites its slot. Without a match the list stays unchanged; nothing is added.
void CDateTimeFormatInfo::SetDefaultPatternAsFirstItem(StringArray& patterns, const CString& defaultPattern) {
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (CString::Equals(patterns[i], defaultPattern)) {
      CString found = patterns[i];
      for (size_t j = i; j > 0; --j) patterns[j] = patterns[j - 1];
      patterns[0] = found;
      return;
    }
  }
}

void CDateTimeFormatInfo::SetLongDatePattern(const CString& value) {
  VerifyWritable();
  if (value.IsNull()) ThrowNullString();
  ClearTokenHashTable();
  SetDefaultPatternAsFirstItem(AllLongDatePatterns_, value);
  LongDatePattern_ = value;
  // The full pattern contains the long date, so it is dropped and joined again on the next read.
  // This also discards a full pattern that a caller set earlier; set the long date first when both
  // are wanted.
  FullDateTimePattern_ = CString();
}

CString CDateTimeFormatInfo::GetMonthDayPattern() {
  if (MonthDayPattern_.IsNull()) MonthDayPattern_ = CultureTableRecord_->SMONTHDAY();
  return MonthDayPattern_;
}

void CDateTimeFormatInfo::SetPMDesignator(const CString& value) {
  VerifyWritable();
  if (value.IsNull()) ThrowNullString();
  ClearTokenHashTable();
  PmDesignator_ = value;
}

// The colons are quoted because a bare ':' in a pattern stands for the time separator, while this
// format must read the same in every culture. 'GMT' is quoted so that its M is not taken as a
// month letter. The word is literal text: the pattern itself converts nothing to UTC.
CString CDateTimeFormatInfo::GetRFC1123Pattern() { return CString(u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"); }

CString CDateTimeFormatInfo::GetShortTimePattern() {
  if (ShortTimePattern_.IsNull()) ShortTimePattern_ = CultureTableRecord_->SSHORTTIME();
  return ShortTimePattern_;
}

void CDateTimeFormatInfo::SetShortTimePattern(const CString& value) {
  VerifyWritable();
  if (value.IsNull()) ThrowNullString();
  ShortTimePattern_ = value;
  // Null marks the joined short date and short time as stale; GetGeneralShortTimePattern rebuilds
  // it.
  GeneralShortTimePattern_ = CString();
}

// Each separator and the 'T' are quoted, so no culture's separators get in and the 'T' stays a
// plain letter. The fields run from year to second with fixed widths, which makes the text order
// match the time order for four-digit years.
CString CDateTimeFormatInfo::GetSortableDateTimePattern() { return CString(u"yyyy'-'MM'-'dd'T'HH':'mm':'ss"); }

CString CDateTimeFormatInfo::GetTimeSeparator() {
  if (TimeSeparator_.IsNull()) TimeSeparator_ = CultureTableRecord_->STIME();
  return TimeSeparator_;
}

CString CDateTimeFormatInfo::GetUniversalSortableDateTimePattern() {
  // The 'Z' is quoted and so only written out; moving the date to UTC is the formatter's task.
  return CString(u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
}

// No other pattern is joined from this one, so there is nothing to reset after the store.
void CDateTimeFormatInfo::SetYearMonthPattern(const CString& value) {
  VerifyWritable();
  if (value.IsNull()) ThrowNullString();
  YearMonthPattern_ = value;
}

// Starts from a default instance, which already holds invariant data, and overwrites it field by
// field. A new field has to be added to this list, or the clone would silently carry the default's
// value. The fields are assigned directly and not through the setters, since several setters
// ignore their argument. Calendar, compare info and record are shared with the source.
CObject CDateTimeFormatInfo::Clone() {
  Ref<CDateTimeFormatInfo> copy = MakeRef<CDateTimeFormatInfo>();
  CDateTimeFormatInfo& c = *copy;
  c.AllLongDatePatterns_ = AllLongDatePatterns_;
  c.AbbreviatedDayNames_ = AbbreviatedDayNames_;
  c.AbbreviatedMonthNames_ = AbbreviatedMonthNames_;
  c.CalendarWeekRule_ = CalendarWeekRule_;
  c.AmDesignator_ = AmDesignator_;
  c.Calendar_ = Calendar_;
  c.DateSeparator_ = DateSeparator_;
  c.DateTimeOffsetPattern_ = DateTimeOffsetPattern_;
  c.FullDateTimePattern_ = FullDateTimePattern_;
  c.GenitiveMonthNames_ = GenitiveMonthNames_;
  c.LeapYearMonthNames_ = LeapYearMonthNames_;
  c.LongDatePattern_ = LongDatePattern_;
  c.LongTimePattern_ = LongTimePattern_;
  c.MonthDayPattern_ = MonthDayPattern_;
  c.PmDesignator_ = PmDesignator_;
  c.GeneralLongTimePattern_ = GeneralLongTimePattern_;
  c.GeneralShortTimePattern_ = GeneralShortTimePattern_;
  c.ShortDatePattern_ = ShortDatePattern_;
  c.ShortTimePattern_ = ShortTimePattern_;
  c.TimeSeparator_ = TimeSeparator_;
  c.FirstDayOfWeek_ = FirstDayOfWeek_;
  c.YearMonthPattern_ = YearMonthPattern_;
  c.FormatFlags_ = FormatFlags_;
  c.DayNames_ = DayNames_;
  c.MonthNames_ = MonthNames_;
  c.EraNames_ = EraNames_;
  c.IsDefaultCalendar_ = IsDefaultCalendar_;
  c.GenitiveAbbreviatedMonthNames_ = GenitiveAbbreviatedMonthNames_;
  c.CompareInfo_ = CompareInfo_;
  c.CultureTableRecord_ = CultureTableRecord_;
  c.IsReadOnly_ = IsReadOnly_;
  return CObject(Ref<DateTimeFormatInfo>(copy));
}

CString CDateTimeFormatInfo::GetAbbreviatedDayName(int32_t dayofweek) {
  CheckRange(dayofweek, 0, 6, u"dayofweek");
  return AbbreviatedDayNames()[static_cast<size_t>(dayofweek)];
}

CString CDateTimeFormatInfo::GetDayName(int32_t dayofweek) {
  CheckRange(dayofweek, 0, 6, u"dayofweek");
  return GetDayNames()[static_cast<size_t>(dayofweek)];
}

CString CDateTimeFormatInfo::GetAbbreviatedMonthName(int32_t month) {
  // Months count from 1 while the list counts from 0, so March (3) reads index 2. The value 13
  // passes for calendars with a thirteenth month.
  CheckRange(month, 1, 13, u"month");
  return AbbreviatedMonthNames()[static_cast<size_t>(month - 1)];
}

CString CDateTimeFormatInfo::GetMonthName(int32_t month) {
  CheckRange(month, 1, 13, u"month");
  return GetMonthNames()[static_cast<size_t>(month - 1)];
}

// Era 0 stands for the calendar's current era and is resolved first. Eras count from 1, so era 1
// reads index 0; a number below 1 or beyond the list raises.
CString CDateTimeFormatInfo::GetEraName(int32_t era) {
  if (era == 0) era = GetCalendar()->GetCurrentEraValue();
  const StringArray& names = GetEraNames();
  if (era - 1 < 0 || era - 1 >= static_cast<int32_t>(names.size()))
    throw ArgumentOutOfRangeException(CString(u"era"), CString(u"ArgumentOutOfRange_InvalidEraValue"));
  return names[static_cast<size_t>(era - 1)];
}

// The style takes precedence over the length: the leap-year list exists in full form only, so
// abbreviated has no effect there. Unknown style values fall through to the regular names.
const StringArray& CDateTimeFormatInfo::MonthNamesFor(MonthNameStyles style, bool abbreviated) {
  switch (style.Value) {
    case MonthNameStyles::Genitive: return GenitiveMonthNames(abbreviated);
    case MonthNameStyles::LeapYear: return LeapYearMonthNames();
    default: return abbreviated ? AbbreviatedMonthNames() : GetMonthNames();
  }
}

CString CDateTimeFormatInfo::InternalGetMonthName(int32_t month, MonthNameStyles style, bool abbreviated) {
  const StringArray& names = MonthNamesFor(style, abbreviated);
  // The upper bound is the length of the chosen list and not a fixed 13, because the lists come
  // from different sources and the index must fit the one in use.
  CheckRange(month, 1, static_cast<int32_t>(names.size()), u"month");
  return names[static_cast<size_t>(month - 1)];
}

// Adjusts the caller's variables in place and answers whether the date can be used. Year 763
// becomes 5763, while 1000 and above stay. For a month parsed by name in a common year, 9 becomes
// 8 and 8 becomes 7, but 7 itself is refused as the leap month. A caller that gets false must not
// count on the year still having its original value, since it is raised before the checks.
bool CDateTimeFormatInfo::YearMonthAdjustment(int32_t& year, int32_t& month, bool parsedMonthName) {
  if ((FormatFlags_.Value & 8) == 0) return true;
  // The Hebrew calendar's rule: years below 1000 are read in the sixth millennium, and a
  // month parsed by name counts from the leap month on in common years.
  if (year < 1000) year += 5000;
  Ref<Calendar> cal = GetCalendar();
  // The range test uses the raised year and comes before IsLeapYear, so the calendar is asked only
  // about years it supports.
  if (year < cal->GetYear(cal->MinSupportedDateTime()) || year > cal->GetYear(cal->MaxSupportedDateTime()))
    return false;
  if (parsedMonthName && !cal->IsLeapYear(year)) {
    if (month >= 8) --month;
    else if (month == 7) return false;
  }
  return true;
}

Ref<DateTimeFormatInfo> CDateTimeFormatInfo::CurrentInfo() {
  Ref<CultureInfo> culture = CCultureInfo::CurrentCulture();
  auto* c = dynamic_cast<CCultureInfo*>(culture->GetObject());
  if (c == nullptr) throw InvalidCastException(CString(u"Invalid class typecast"));
  // Every culture counts as inherited, so it always answers through GetFormat.
  return Query<DateTimeFormatInfo>(c->GetFormat(Type(DateTimeFormatInfo::IID)));
}

// Calls the getters for their side effect of filling the fields and drops the results. A new
// getter that fills its field on first use belongs in this list too; otherwise threads sharing the
// invariant instance could write that field at the same time.
void CDateTimeFormatInfo::MakeAllValues() {
  (void)GetCompareInfo();
  (void)GetDateSeparator();
  (void)GetTimeSeparator();
  (void)GetShortTimePattern();
  (void)GetMonthDayPattern();
  (void)GetDateTimeOffsetPattern();
  (void)GetFullDateTimePattern();
  (void)GetGeneralLongTimePattern();
  (void)GetGeneralShortTimePattern();
  (void)GetDayNames();
  (void)AbbreviatedDayNames();
  (void)GetMonthNames();
  (void)AbbreviatedMonthNames();
  (void)GenitiveMonthNames(false);
  (void)GenitiveMonthNames(true);
  (void)LeapYearMonthNames();
}

// The instance is filled completely inside the maker, before it is handed to the holder, so no
// other thread can receive it half made.
Ref<DateTimeFormatInfo> CDateTimeFormatInfo::InvariantInfo() {
  return SharedInvariantInfo().Get([] {
    auto info = MakeRef<CDateTimeFormatInfo>();
    info->MakeAllValues();  // shared by every thread that writes sortable or universal dates
    return Ref<DateTimeFormatInfo>(info);
  });
}

Ref<DateTimeFormatInfo> CDateTimeFormatInfo::GetInstance(const Ref<IFormatProvider>& provider) {
  // This test has to come first: a CDateTimeFormatInfo is also a format provider, but its
  // GetFormat raises, so asking it below would fail.
  if (Ref<DateTimeFormatInfo> self = Query<DateTimeFormatInfo>(provider)) return self;
  if (provider) {
    if (Ref<DateTimeFormatInfo> answer = Query<DateTimeFormatInfo>(provider->GetFormat(Type(DateTimeFormatInfo::IID))))
      return answer;
  }
  return CurrentInfo();
}

// Drops the holder's own reference; code that still keeps a Ref to the instance holds it alive.
void CDateTimeFormatInfo::ShutdownInvariantInfo() { SharedInvariantInfo().Reset(); }

}  // namespace zelqo
