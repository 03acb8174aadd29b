// The windows and dialogs zelqo_screens shows: each entry makes one, filled from the demo
// data, ready to be shown and grabbed. Every issue that builds a window or dialog adds an
// entry (in a file of its own, registered from ScreenCatalog.cpp).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelqo::screens {

struct ScreenEntry {
  std::string Name;  // the PNG's file name without ".png"
  std::function<std::unique_ptr<QWidget>()> Make;
};

// Every entry, in a fixed order.
std::vector<ScreenEntry> AllScreens();

void AddMessageBoxScreens(std::vector<ScreenEntry>& screens);
void AddControlPaintScreens(std::vector<ScreenEntry>& screens);
void AddTimebarScreens(std::vector<ScreenEntry>& screens);
void AddGanttScreens(std::vector<ScreenEntry>& screens);
void AddGraphScreens(std::vector<ScreenEntry>& screens);
void AddPrintScreens(std::vector<ScreenEntry>& screens);
void AddCCSchedulerScreens(std::vector<ScreenEntry>& screens);
void AddSplashScreens(std::vector<ScreenEntry>& screens);
void AddLoginScreens(std::vector<ScreenEntry>& screens);
void AddMainWindowScreens(std::vector<ScreenEntry>& screens);
void AddImportExportScreens(std::vector<ScreenEntry>& screens);
void AddCrashReportScreens(std::vector<ScreenEntry>& screens);
void AddTreeGridScreens(std::vector<ScreenEntry>& screens);
void AddUpdateErrorsScreens(std::vector<ScreenEntry>& screens);

}  // namespace zelqo::screens
