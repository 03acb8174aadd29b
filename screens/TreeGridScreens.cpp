// The tree/grid over a small project's task view under the program's sheet (TaskGridWindow):
// every parent expanded but one, the current cell on a child's start date; and the same grid
// scrolled so that a child is the top row, its parent's outline still drawn down the left.
#include "ScreenCatalog.h"
#include "TaskGridWindow.h"

namespace zelqo::screens {

static void AddTreeGridScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back(
      {"task_grid", [] { return std::unique_ptr<QWidget>(new TaskGridWindow(false)); }, TaskGridWindow::SampleProject});
  screens.push_back({"task_grid_scrolled", [] { return std::unique_ptr<QWidget>(new TaskGridWindow(true)); },
                     TaskGridWindow::SampleProject});
}

static const ScreenRegistration kTreeGridScreens(&AddTreeGridScreens);

}  // namespace zelqo::screens
