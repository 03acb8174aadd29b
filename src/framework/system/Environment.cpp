/*
 * Forwards the tick count to the current clock and folder lookups to the platform layer, holding
 * no state.
 */
#include "framework/system/Environment.h"

#include "framework/system/SystemClock.h"
#include "platform/ShellFolders.h"

namespace zelqo {

uint32_t Environment::TickCount() { return SystemClock::Current().TickCount(); }

CString Environment::GetFolderPath(SpecialFolder folder) {
  return CString(platform::UserFolderPath(folder.Value));
}

}  // namespace zelqo
