// zelqo: the program. With "/reschedule" the unattended reschedule run, which needs no
// display, and its result as the exit code (0 done, 1 login refused, 2 ended by an error,
// 3 log not written); otherwise the desktop program. The heap goes on huge pages first
// (HugePageHeap.h) and keeps little of what is freed (FreedHeap.h), then the crash reporter; an error that escapes is reported (the
// unattended run keeps its report in bugreport.txt) and ends the process with 1.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/crash/CrashReporter.h"
#include "app/modules/AppInit.h"
#include "app/startup/AutoRun.h"
#include "app/startup/CommandSwitches.h"
#include "app/startup/DesktopStartup.h"
#include "framework/system/FreedHeap.h"
#include "framework/system/HugePageHeap.h"
#include "remote/ProductName.h"
#include "remote/settings/SettingsLocation.h"
#include "remote/settings/TSettings.h"

int main(int argc, char** argv) {
  using namespace zelqo;
  UseHugePageHeap();
  KeepLittleFreedHeap();
  try {
    // The framework, the project model and the service client's layer with the extended
    // model classes, so every model object is an extended one.
    AppScope app;
    SetProductName(CString(u"Zarn"));
    // Its file beside the settings file that the program will use.
    CrashReporterScope reporter(TSettings::FindFile(SettingsLocation::ForProcess()).Path.parent_path());
    const std::vector<std::string> arguments(argv, argv + argc);
    const CommandSwitches switches = ScanCommandSwitches(arguments);
    SetProcessSwitches(switches);
    if (switches.Reschedule) {
      AutoRunSettings settings;
      settings.Arguments = arguments;
      settings.LogFile = LogFileBesideExecutable();
      settings.Sleep = [](int32_t milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
      };
      settings.Errors = &std::cerr;
      return static_cast<int>(AutoRun::Reschedule(settings));
    }
    return RunDesktop(argc, argv, switches);
  } catch (const std::exception& error) {
    ReportCrash(std::current_exception());
    std::cerr << "zelqo: " << error.what() << std::endl;
    return 1;
  }
}
