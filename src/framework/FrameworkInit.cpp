#include "framework/FrameworkInit.h"

#include "framework/system/DBNull.h"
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
}

void SystemShutdown() { TimeZone::ReleaseCurrentTimeZone(); }

void GlobalizationStartup() {}

void GlobalizationShutdown() {}

}  // namespace

void FrameworkStartup() {
  if (StartCount_++ > 0) return;
  ProcessLockStartup();
  SystemStartup();
  GlobalizationStartup();
}

void FrameworkShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  GlobalizationShutdown();
  SystemShutdown();
  ProcessLockShutdown();
}

}  // namespace zelqo
