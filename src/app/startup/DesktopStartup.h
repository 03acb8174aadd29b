// The desktop program: creates the QApplication titled with the product name, starts the
// drawing, grid and chart layers and runs the start-up sequence over the objects that exist
// (the settings, the main window with the desktop's message boxes, the service client with a
// Qt dispatcher and the connection page, the splash window, the proxy, the login loop, the
// master data module and its load, the date-time selector, the message loop over the main
// window, whose closing runs the install offer). The update check and the desktop plug their
// steps in here as they come.
//
//   return RunDesktop(argc, argv, switches);    // the process's exit code
#pragma once

#include "app/startup/CommandSwitches.h"

namespace zelqo {

int RunDesktop(int& argc, char** argv, const CommandSwitches& switches);

}  // namespace zelqo
