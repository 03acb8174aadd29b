/*
 * Starts the culture services in order of dependence and stops them again. Start-up builds the
 * calendar, culture table, compare info and cultures first, because the later steps hand the
 * user's cultures to threads and derive the platform's text comparison from them. Shutdown first
 * withdraws what other units hold, the text handlers, comparison and thread defaults, and then
 * drops the objects behind them.
 */
#include "framework/globalization/Globalization.h"

#include <string>

#include "framework/globalization/Calendar.h"
#include "framework/globalization/CompareInfo.h"
#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/CultureTable.h"
#include "framework/globalization/DateTimeConversion.h"
#include "framework/globalization/DateTimeFormat.h"
#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/globalization/NumberFormatInfo.h"
#include "framework/system/CDateTime.h"
#include "framework/threading/Thread.h"
#include "platform/CultureCompare.h"
#include "platform/LocaleProvider.h"

namespace zelqo {

namespace {

CString FormatDate(const CDateTime& value, const CString& format, IFormatProvider* provider) {
  // The pointer is borrowed from the caller, so Retain takes a reference of its own; a null
  // provider becomes an empty Ref.
  Ref<IFormatProvider> p = provider ? Ref<IFormatProvider>::Retain(provider) : Ref<IFormatProvider>();
  return DateTimeFormat::Format(value, format, CDateTimeFormatInfo::GetInstance(p));
}

// The comparison in force before start-up, put back at shutdown.
std::string& PreviousComparison() {
  static std::string name;
  return name;
}

// Text comparison follows the user's default culture.
void InstallUserComparison(const Ref<CultureInfo>& culture) {
  // Must be read before the replacement below: this name is what shutdown rebuilds the earlier
  // comparison from.
  PreviousComparison() = platform::CurrentCultureCompare().LocaleName();
  std::string name = LocaleProvider::IcuLocaleName(static_cast<uint32_t>(culture->GetLCID()));
  // A hyphenated name such as en-US becomes en_US, the separator ICU uses in its locale names.
  for (char& c : name)
    if (c == '-') c = '_';
  platform::SetCurrentCultureCompare(platform::MakeIcuCultureCompare(name));
}

}  // namespace

void GlobalizationUnitStartup() {
  internal::CalendarStartup();
  CCultureTable::StartupDefault();
  internal::CompareInfoStartup();
  CCultureInfo::StartupCultures();
  Thread::SetDefaultCultures(&CCultureInfo::UserDefaultCulture, &CCultureInfo::UserDefaultUICulture);
  InstallUserComparison(CCultureInfo::UserDefaultCulture());
  InstallDateTimeTextHandlers();
}

void InstallDateTimeTextHandlers() { CDateTime::SetTextHandlers(&FormatDate, &DateTimeConversion::StrToDateTime); }

void GlobalizationUnitShutdown() {
  // Cleared first, since FormatDate reaches the format infos that are dropped further down.
  CDateTime::SetTextHandlers(nullptr, nullptr);
  platform::SetCurrentCultureCompare(platform::MakeIcuCultureCompare(PreviousComparison()));
  Thread::SetDefaultCultures(nullptr, nullptr);
  CCultureInfo::ShutdownCultures();
  CDateTimeFormatInfo::ShutdownInvariantInfo();
  internal::NumberFormatInfoShutdown();
  internal::CompareInfoShutdown();
  CCultureTable::ShutdownDefault();
  internal::CalendarShutdown();
}

}  // namespace zelqo
