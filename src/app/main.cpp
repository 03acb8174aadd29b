// zelqo: the program. With "/reschedule" the unattended reschedule run, which needs no
// display, and its result as the exit code (0 done, 1 login refused, 2 ended by an error,
// 3 log not written); otherwise the desktop program. An error of the desktop start-up is
// written to standard error and ends the process with 1.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/modules/AppInit.h"
#include "app/startup/AutoRun.h"
#include "app/startup/CommandSwitches.h"
#include "app/startup/DesktopStartup.h"
#include "remote/ProductName.h"

int main(int argc, char** argv) {
  using namespace zelqo;
  try {
    // The framework, the project model and the service client's layer with the extended
    // model classes, so every model object is an extended one.
    AppScope app;
    SetProductName(CString(u"Zarn"));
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
    std::cerr << "zelqo: " << error.what() << std::endl;
    return 1;
  }
}
