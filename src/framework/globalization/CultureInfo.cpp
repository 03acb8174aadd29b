/*
 * Builds culture objects on top of the locale records and keeps three process-wide ones:
 * invariant, user default and user default UI. A constructor only looks up the record; the name,
 * calendar and date-time format are made when first read and then kept in the object. The
 * process-wide cultures are marked read-only and filled completely before they are handed out,
 * because threads read them without a lock. Start-up must make them in order, since the user
 * default falls back on the invariant culture and the UI default looks at the user default.
 */
#include "framework/globalization/CultureInfo.h"

#include <string>

#include "framework/globalization/CultureTableRecord.h"
#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/globalization/internal/Shared.h"
#include "framework/system/CChar.h"
#include "framework/system/CException.h"
#include "framework/system/Type.h"
#include "framework/threading/Thread.h"
#include "platform/LocaleProvider.h"

namespace zelqo {

namespace {

// The holder is a function-local static, so it is constructed at the first call and does not
// depend on the order in which source files are initialized.
internal::Shared<CultureInfo>& SharedInvariant() {
  static internal::Shared<CultureInfo> shared;
  return shared;
}
internal::Shared<CultureInfo>& SharedUserDefault() {
  static internal::Shared<CultureInfo> shared;
  return shared;
}
internal::Shared<CultureInfo>& SharedUserDefaultUI() {
  static internal::Shared<CultureInfo> shared;
  return shared;
}

// Both a null reference and an object of another class raise InvalidCastException. The pointer
// returned owns nothing, so the caller's reference has to outlive it.
CCultureInfo* AsCultureObject(const Ref<CultureInfo>& culture) {
  auto* c = culture ? dynamic_cast<CCultureInfo*>(culture->GetObject()) : nullptr;
  if (c == nullptr) throw InvalidCastException(CString(u"Invalid class typecast"));
  return c;
}

// The process-wide cultures are read-only and read by every thread: all their values are
// made before they are handed out.
void MarkReadOnly(const Ref<CultureInfo>& culture) {
  CCultureInfo* c = AsCultureObject(culture);
  // This has to come before MakeAllValues: GetCalendar and GetDateTimeFormat copy the flag into
  // the objects they make, and objects made earlier would stay writable.
  c->MakeReadOnly();
  c->MakeAllValues();
}

}  // namespace

CCultureInfo::CCultureInfo(int32_t culture, bool useUserOverride) {
  if (culture < 0) throw ArgumentOutOfRangeException(CString(u"culture"), CString(u"ArgumentOutOfRange_NeedPosNum"));
  switch (culture) {
    case 0:
    case 0x0400:  // the user default
    case 0x0800:  // the system default
    case 0x0C00:
    case 0x1000:
      throw ArgumentException(CString(u"Argument_CultureNotSupported"), CString(u"culture"));
    default:
      break;
  }
  Construct(culture, useUserOverride);
}

CCultureInfo::CCultureInfo(int32_t culture) { Construct(culture, true); }

void CCultureInfo::Construct(int32_t culture, bool useUserOverride) {
  CultureID_ = culture;
  CultureTableRecord_ = CultureTableRecord::GetCultureTableRecord(culture, useUserOverride);
  Name_ = CultureTableRecord_->ActualName();
  // A culture object is never of the interface's own type, so every culture counts as
  // derived, and its consumers ask it through GetFormat.
  IsInherited_ = !(Type::FromClass<CCultureInfo>() == Type(CultureInfo::IID));
}

Ref<IInterface> CCultureInfo::GetFormat(const GUID&) { return nullptr; }

Ref<IInterface> CCultureInfo::GetFormat(const Type& formatType) {
  if (formatType == Type(NumberFormatInfo::IID)) return Ref<IInterface>(GetNumberFormat());
  if (formatType == Type(DateTimeFormatInfo::IID)) return Ref<IInterface>(GetDateTimeFormat());
  return nullptr;
}

CString CCultureInfo::GetName() {
  // Null means not made yet. The invariant culture's name is empty but not null, so it is kept
  // like the others.
  if (NonSortName_.IsNull()) NonSortName_ = CultureTableRecord_->CultureName();
  return NonSortName_;
}

Ref<NumberFormatInfo> CCultureInfo::GetNumberFormat() {
  // Readers such as the expression parser take the decimal separator from here: a culture
  // without a number format of its own answers the process-wide default.
  return NumInfo_ ? NumInfo_ : CNumberFormatInfo::DefaultInfo();
}

void CCultureInfo::SetNumberFormat(const Ref<NumberFormatInfo>& value) {
  // The read-only check comes first, so a read-only culture given null raises
  // InvalidOperationException, not ArgumentNullException.
  VerifyWritable();
  if (!value) throw ArgumentNullException(CString(u"value"), CString(u"ArgumentNull_Obj"));
  NumInfo_ = value;
}

Ref<Calendar> CCultureInfo::GetCalendar() {
  if (!Calendar_) {
    Ref<Calendar> cal = GetCalendarInstance(CultureTableRecord_->ICALENDARTYPE());
    // The calendar gets its read-only state while it is still local. Once it is in the field,
    // other threads may read it.
    cal->SetReadOnlyState(IsReadOnly_);
    Calendar_ = cal;
  }
  return Calendar_;
}

Ref<DateTimeFormatInfo> CCultureInfo::GetDateTimeFormat() {
  if (!DateTimeInfo_) {
    CheckNeutral();
    // GetCalendar raises for a calendar type that is not supported. Nothing has been stored by
    // then, so the next call tries again and raises again.
    auto info = MakeRef<CDateTimeFormatInfo>(CultureTableRecord_, GetLangID(CultureID_), GetCalendar());
    info->SetReadOnly(IsReadOnly_);
    DateTimeInfo_ = Ref<DateTimeFormatInfo>(info);
  }
  return DateTimeInfo_;
}

void CCultureInfo::SetDateTimeFormat(const Ref<DateTimeFormatInfo>& value) {
  VerifyWritable();
  if (!value) throw ArgumentNullException(CString(u"value"), CString(u"ArgumentNull_Obj"));
  // Only the format info is replaced; GetCalendar goes on answering the calendar of the locale.
  DateTimeInfo_ = value;
}

void CCultureInfo::CheckNeutral() {
  if (GetIsNeutralCulture()) throw NotSupportedException(CString(u"Argument_CultureInvalidFormat"));
}

// Guards the two setters only. The getters that fill a field on first use do not call it, so a
// read-only culture can still make its values.
void CCultureInfo::VerifyWritable() {
  if (IsReadOnly_) throw InvalidOperationException(CString(u"InvalidOperation_ReadOnly"));
}

// A thread answers null only while the unit is not started; the user's defaults stand in.
Ref<CultureInfo> CCultureInfo::CurrentCulture() {
  Ref<CultureInfo> c = Thread::CurrentThread()->GetCurrentCulture();
  return c ? c : UserDefaultCulture();
}

Ref<CultureInfo> CCultureInfo::CurrentUICulture() {
  Ref<CultureInfo> c = Thread::CurrentThread()->GetCurrentUICulture();
  return c ? c : UserDefaultUICulture();
}

Ref<CultureInfo> CCultureInfo::InvariantCulture() {
  return SharedInvariant().Get([] {
    Ref<CultureInfo> c = MakeRef<CCultureInfo>(static_cast<int32_t>(LocaleId::Invariant), false);
    MarkReadOnly(c);
    return c;
  });
}

Ref<CultureInfo> CCultureInfo::UserDefaultCulture() {
  if (Ref<CultureInfo> c = SharedUserDefault().Peek()) return c;
  // The invariant culture stands in while the real one is being made, so a nested call finds a
  // culture instead of starting the same work again.
  SharedUserDefault().Set(InvariantCulture());
  Ref<CultureInfo> c = InitUserDefaultCulture();
  SharedUserDefault().Set(c);
  return c;
}

Ref<CultureInfo> CCultureInfo::UserDefaultUICulture() {
  if (Ref<CultureInfo> c = SharedUserDefaultUI().Peek()) return c;
  SharedUserDefaultUI().Set(InvariantCulture());
  Ref<CultureInfo> c = InitUserDefaultUICulture();
  SharedUserDefaultUI().Set(c);
  return c;
}

bool CCultureInfo::VerifyCultureName(const Ref<CultureInfo>& culture, bool throwException) {
  CCultureInfo* c = AsCultureObject(culture);
  if (!c->IsInherited()) return true;
  // The invariant culture's empty name passes, because the loop finds no character to refuse.
  CString name = culture->GetName();
  for (char16_t ch : name.View()) {
    bool ok = CChar::IsLetterOrDigit(CChar(ch)) || ch == u'-' || ch == u'_';
    if (!ok) {
      if (throwException) throw ArgumentException(CString(u"Argument_InvalidResourceCultureName"));
      return false;
    }
  }
  return true;
}

CString CCultureInfo::LCIDToLocaleName(int32_t culture) {
  auto language = LocaleProvider::GetLocaleInfo(static_cast<uint32_t>(culture), LocaleType::SISO639LANGNAME);
  auto country = LocaleProvider::GetLocaleInfo(static_cast<uint32_t>(culture), LocaleType::SISO3166CTRYNAME);
  // Both parts are required, so half a name is never returned. For 0x0409 the parts are "en" and
  // "US", giving "en-US".
  if (!language || !country || language->empty() || country->empty()) return CString::Empty();
  return CString(*language + u"-" + *country);
}

Ref<CultureInfo> CCultureInfo::GetCultureByLCIDOrName(int32_t lcid) {
  // The low ten bits hold the primary language: 0x0413 gives 0x13, while 0x0400 and 0x0800 give 0.
  // The one-argument constructor used below does not refuse such values itself.
  if ((lcid & 0x3FF) == 0) return nullptr;  // no primary language
  try {
    return MakeRef<CCultureInfo>(lcid);
  } catch (const ArgumentException&) {
    return nullptr;
  } catch (const ArgumentOutOfRangeException&) {
    return nullptr;
  }
}

Ref<Calendar> CCultureInfo::GetCalendarInstance(int32_t calendarType) {
  if (calendarType == 1) return MakeRef<CGregorianCalendar>();
  // The message's one placeholder, {0}, is the calendar type.
  const std::string type = std::to_string(calendarType);
  // A Thai locale, for example, has calendar type 7 and ends here. Its culture object can still be
  // made, since only reading the calendar or the date-time format leads to this call.
  throw CException(CString(u"Calendars of type ") + CString(type) +
                   CString(u" are currently not supported. Please contact Zelqo for an update of your ssystem."));
}

Ref<CultureInfo> CCultureInfo::InitUserDefaultCulture() {
  Ref<CultureInfo> culture = GetCultureByLCIDOrName(static_cast<int32_t>(LocaleProvider::UserDefaultLCID()));
  // The second attempt asks for the system's default, the machine's language.
  if (!culture) culture = GetCultureByLCIDOrName(static_cast<int32_t>(LocaleProvider::SystemDefaultUILanguage()));
  // The invariant culture was marked read-only when it was made, so it skips the marking below.
  if (!culture) return InvariantCulture();
  MarkReadOnly(culture);
  return culture;
}

Ref<CultureInfo> CCultureInfo::InitUserDefaultUICulture() {
  auto id = static_cast<int32_t>(LocaleProvider::UserDefaultUILanguage());
  Ref<CultureInfo> userDefault = UserDefaultCulture();
  // With equal LCIDs both defaults are one object, so the values are not made twice.
  if (id == userDefault->GetLCID()) return userDefault;
  Ref<CultureInfo> culture = GetCultureByLCIDOrName(id);
  if (!culture) culture = GetCultureByLCIDOrName(static_cast<int32_t>(LocaleProvider::SystemDefaultUILanguage()));
  if (!culture) return InvariantCulture();
  MarkReadOnly(culture);
  return culture;
}

void CCultureInfo::MakeAllValues() {
  (void)GetName();
  try {
    Ref<DateTimeFormatInfo> info = GetDateTimeFormat();
    // The interface may be implemented by another class, so the values are made only when the
    // object really is a CDateTimeFormatInfo.
    if (auto* c = dynamic_cast<CDateTimeFormatInfo*>(info->GetObject())) c->MakeAllValues();
  } catch (const CException&) {
    // An unsupported calendar: nothing was stored.
  }
}

void CCultureInfo::StartupCultures() {
  (void)InvariantCulture();
  // Both holders get the invariant culture first, so code that asks for a default culture during
  // the two steps below finds one.
  SharedUserDefault().Set(InvariantCulture());
  SharedUserDefaultUI().Set(InvariantCulture());
  SharedUserDefault().Set(InitUserDefaultCulture());
  // Must follow the user default: InitUserDefaultUICulture compares its LCID with that culture and
  // may return the same object.
  SharedUserDefaultUI().Set(InitUserDefaultUICulture());
}

void CCultureInfo::ShutdownCultures() {
  // Runs in the reverse order of start-up. Once the holders are empty, a later start-up makes the
  // cultures afresh for the locale then in force.
  SharedUserDefaultUI().Reset();
  SharedUserDefault().Reset();
  SharedInvariant().Reset();
}

}  // namespace zelqo
