// The desktop program: creates the QApplication titled with the product name, starts the
// drawing, grid and chart layers and runs the start-up sequence over the objects that exist
// (the settings, the main window with the desktop's message boxes and its import and export
// commands, the service client with a Qt dispatcher and the connection page, the splash
// window, whose About box the main window shows, the self-update, the proxy, the login loop,
// the master data module and its load, the date-time selector, the message loop over the
// main window, whose closing runs the install offer), and the desktop window, which the main
// window shows at its first activation.
//
//   return RunDesktop(argc, argv, switches);    // the process's exit code
//
// RunDesktopStartup is the start-up alone, for a QApplication and layers that already run:
// tests start the whole desktop program with it, their dialogs answered through RunModal.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/CommandSwitches.h"
#include "remote/settings/SettingsLocation.h"

namespace zelqo {

int RunDesktop(int& argc, char** argv, const CommandSwitches& switches);

struct DesktopStartupOptions {
  // Where the settings file is found; the process's own places when empty.
  std::optional<SettingsLocation> SettingsPlace;
  // Waits: the pause before the splash goes and after a cancelled login (the thread sleeps
  // when empty).
  std::function<void(int32_t milliseconds)> Sleep;
};

// The exit code: 0 when the program ran or the login was given up, 1 after a start-up error,
// which the crash reporter has shown.
int RunDesktopStartup(const std::vector<std::string>& arguments, bool clickOnce,
                      const DesktopStartupOptions& options = {});

}  // namespace zelqo
