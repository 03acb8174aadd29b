// Opening a project in its own window: a dock host owned by the application object (and a
// child of the main window when there is one) with the dockable Gantt window docked in it,
// bound to the project's data module after its Load.
//
//   TfrmDockHost* host = OpenProjectWindow(CObject(projectID), &application);
//
// Without an application object the caller frees the window. Raises when the master data
// module knows no such project or the load fails (no window is left behind then). GUI
// thread only.
//
// The open lets the windows' events through (paints and timers, no user input) whenever
// eventInterval has passed (zero: at every chance), with the service's pushes held until the
// window shows the project. An event handled meanwhile that opens the same project gets the
// window being opened (the project is read once); one that closes the window being opened
// closes it once the open is done, and the open answers null.
#pragma once

#include <chrono>

#include "framework/system/CObject.h"
#include "framework/threading/EventPump.h"
#include "platform/TComponent.h"

namespace zelqo {

class TfrmDockHost;

TfrmDockHost* OpenProjectWindow(const CObject& projectID, platform::TComponent* application = nullptr,
                                EventPumpScope::Interval eventInterval = std::chrono::milliseconds(30));

}  // namespace zelqo
