// A project window: the demo project "Workshop extension" opened in a dock host from the demo
// service, with its task tree, time scale and Gantt chart.
#include "ScreenCatalog.h"
#include "WorkshopExtensionWindow.h"

namespace zelqo::screens {

static void AddProjectWindowScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"project-window", [] { return WorkshopExtensionWindow(); }});
}

static const ScreenRegistration kProjectWindowScreens(&AddProjectWindowScreens);

}  // namespace zelqo::screens
