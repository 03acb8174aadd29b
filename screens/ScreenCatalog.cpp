#include "ScreenCatalog.h"

namespace zelqo::screens {

std::vector<ScreenEntry> AllScreens() {
  std::vector<ScreenEntry> screens;
  AddMessageBoxScreens(screens);
  AddControlPaintScreens(screens);
  AddTimebarScreens(screens);
  AddGanttScreens(screens);
  AddGraphScreens(screens);
  AddPrintScreens(screens);
  AddTreeGridScreens(screens);
  AddCCSchedulerScreens(screens);
  AddSplashScreens(screens);
  AddLoginScreens(screens);
  AddMainWindowScreens(screens);
  AddImportExportScreens(screens);
  AddCrashReportScreens(screens);
  AddUpdateErrorsScreens(screens);
  return screens;
}

}  // namespace zelqo::screens
