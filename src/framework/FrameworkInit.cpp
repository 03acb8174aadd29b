#include "framework/FrameworkInit.h"

#include "framework/collections/Comparer.h"
#include "framework/globalization/Globalization.h"
#include "framework/reflection/Assembly.h"
#include "framework/system/DBNull.h"
#include "framework/system/DateExtensions.h"
#include "framework/system/DayOfWeek.h"
#include "framework/system/TimeZone.h"
#include "framework/text/StringComparer.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

// The base unit's shared objects, in their order. The string hash's table is built by the
// compiler, and these singletons keep themselves until the process ends (their first use is
// thread-safe on its own); creating them here only fixes when they come into being.
void SystemStartup() {
  (void)DBNull::Value();
  (void)StringComparer::Ordinal();
  (void)StringComparer::OrdinalIgnoreCase();
  // The day-of-week record shows its days by name.
  Assembly::RegisterEnum(DayOfWeek::GetType(), false, 8,
                         CString(u"Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"));
}

void SystemShutdown() {
  Assembly::UnRegisterEnum(DayOfWeek::GetType());
  TimeZone::ReleaseCurrentTimeZone();
}

// The reflection unit stops after the lock is gone: it only drops its registries.
void ReflectionShutdown() { Assembly::Shutdown(); }

void GlobalizationStartup() { GlobalizationUnitStartup(); }

void GlobalizationShutdown() { GlobalizationUnitShutdown(); }

}  // namespace

void FrameworkStartup() {
  if (StartCount_++ > 0) return;
  ProcessLockStartup();
  SystemStartup();
  GlobalizationStartup();
  DateExtensionsStartup();
}

void FrameworkShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  DateExtensionsShutdown();
  GlobalizationShutdown();
  SystemShutdown();
  ProcessLockShutdown();
  // The collection unit drops its shared objects after the lock is gone; it takes no lock.
  Comparer::ReleaseDefault();
  ReflectionShutdown();
}

}  // namespace zelqo
