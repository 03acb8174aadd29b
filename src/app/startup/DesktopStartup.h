// The desktop program: creates the QApplication titled with the product name, starts the
// drawing, grid and chart layers and runs the start-up sequence over the objects that exist
// (the settings, the service client with a Qt dispatcher, the splash window, the proxy, the
// master data module and its load, the message loop). The main window, installer, update
// check, login loop, date-time selector and desktop plug their steps in here as they come.
//
//   return RunDesktop(argc, argv, switches);    // the process's exit code
#pragma once

#include "app/startup/CommandSwitches.h"

namespace zelqo {

int RunDesktop(int& argc, char** argv, const CommandSwitches& switches);

}  // namespace zelqo
