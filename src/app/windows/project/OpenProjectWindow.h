// Opening a project in its own window: a dock host owned by the application object (and a
// child of the main window when there is one) with the dockable Gantt window docked in it,
// bound to the project's data module after its Load.
//
//   TfrmDockHost* host = OpenProjectWindow(CObject(projectID), &application);
//
// Without an application object the caller frees the window. Raises when the master data
// module knows no such project or the load fails (no window is left behind then). GUI
// thread only.
#pragma once

#include "framework/system/CObject.h"
#include "platform/TComponent.h"

namespace zelqo {

class TfrmDockHost;

TfrmDockHost* OpenProjectWindow(const CObject& projectID, platform::TComponent* application = nullptr);

}  // namespace zelqo
