// Ctrl+F4 closes a project window opened from the desktop's list, wherever its focus is: the
// grid or a field of the task properties pane. The main window keeps no frame of it and shows
// the desktop again; the project's frame stayed before, empty, in front of the desktop.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMdiArea>

#include <functional>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/widgets/TDBComboBox.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/task/TfrmTaskProperties.h"

namespace zelqo {
namespace {

using namespace testing;

struct FocusCase {
  const char* name;
  std::function<QWidget*(TfrmDockableGantt*)> focus;  // what the planner clicked last
};

class CloseWithKeys : public ::testing::TestWithParam<FocusCase>, protected DemoDesktop {};

TEST_P(CloseWithKeys, CtrlF4ClosesTheProjectWindowAndShowsTheDesktop) {
  bool opened = false, focused = false, frameLeft = true;
  bool desktopInFront = false;
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDockableGantt* window = planner::OpenFromList(300);
    if (window) {
      opened = true;
      // As on an X11 desktop, where the frame closes with Ctrl+W alone: the offscreen platform's
      // key bindings give the frame's own close Ctrl+F4 as well, which would close it first.
      auto* frame = qobject_cast<QMdiSubWindow*>(window->Host()->parentWidget());
      for (QAction* action : frame ? frame->systemMenu()->actions() : QList<QAction*>()) {
        QList<QKeySequence> keys = action->shortcuts();
        keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
        action->setShortcuts(keys);
      }
      QWidget* target = GetParam().focus(window);
      target->setFocus(Qt::MouseFocusReason);
      planner::Settle();
      focused = QApplication::focusWidget() == target;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
      planner::Settle();
      frameLeft = MainForm()->FindProjectWindow(CObject(int64_t{300})) != nullptr;
      QMdiSubWindow* active = MainForm()->MdiArea->activeSubWindow();
      desktopInFront = active && dynamic_cast<TfrmDesktop*>(active->widget());
    }
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(focused);
  EXPECT_FALSE(frameLeft) << "the project's frame stays in the main window";
  EXPECT_TRUE(desktopInFront) << "the desktop is not in front";
}

const FocusCase FocusCases[] = {
    {"TheGrid", [](TfrmDockableGantt* window) -> QWidget* { return window->TreeControl; }},
    {"TheTaskPropertiesTaskType",
     [](TfrmDockableGantt* window) -> QWidget* {
       return dynamic_cast<TfrmTaskProperties*>(window->PropertyWindow()->Widget())->cbTaskTypes;
     }},
};

INSTANTIATE_TEST_SUITE_P(Focus, CloseWithKeys, ::testing::ValuesIn(FocusCases),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
