// Opening a project in its own window: a dock host (a child of the main window when there
// is one) with the dockable Gantt window docked in it, bound to the project's data module
// after its Load.
//
//   TfrmDockHost* host = OpenProjectWindow(CObject(projectID));
//
// Raises when the master data module knows no such project or the load fails (no window is
// left behind then). GUI thread only.
#pragma once

#include "framework/system/CObject.h"

namespace zelqo {

class TfrmDockHost;

TfrmDockHost* OpenProjectWindow(const CObject& projectID);

}  // namespace zelqo
