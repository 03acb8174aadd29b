// The critical-chain dialog as a user first sees it: every kind of buffer checked.
#include "ScreenCatalog.h"
#include "app/windows/CCSchedulerDialog.h"

namespace zelqo::screens {

static void AddCCSchedulerScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"cc_scheduler", [] { return std::unique_ptr<QWidget>(new TfrmRunCCScheduler()); }});
}

static const ScreenRegistration kCCSchedulerScreens(&AddCCSchedulerScreens);

}  // namespace zelqo::screens
