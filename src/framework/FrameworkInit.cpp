#include "framework/FrameworkInit.h"

#include "framework/system/TimeZone.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

// The base unit's shared objects. The string hash's table is built by the compiler, so it
// needs no step here.
void SystemStartup() {}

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
