// The project window's arrangement without its window (GanttWindow.h): the Gantt chart under
// the main window's day scale on a small generated project.
#include "GanttWindow.h"
#include "ScreenCatalog.h"

namespace zelqo::screens {

static void AddGanttScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"gantt-chart", [] { return std::unique_ptr<QWidget>(new GanttWindow()); }});
}

static const ScreenRegistration kGanttScreens(&AddGanttScreens);

}  // namespace zelqo::screens
