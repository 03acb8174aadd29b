// Tab and Shift+Tab in a project window with its task properties pane, pressed where the focus
// is as a planner presses them: they go round the panes a planner types into, in the order they
// are on the screen (the tool bar, the grid, the task properties pane) and back, and pass the
// time scale and the chart, which take no keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

#include "app/widgets/TDBEdit.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "gantt/TGanttControl.h"
#include "grid/TTreeControl.h"
#include "timebar/TTimebar.h"

#include <QToolButton>

namespace zelqo {
namespace {

using testing::TaskWindowFixture;
namespace demo = testing::demo;

class ProjectWindowTabOrder : public TaskWindowFixture {
 protected:
  // New line design is in scheduling: its tool bar shows Reschedule.
  void OpenFocusedOnTheGrid() {
    Open(demo::NewLineDesign);
    Hosts.back()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Hosts.back()));
    Gantt->TreeControl->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Gantt->TreeControl);
  }
  // The pane that holds the focus.
  std::string FocusedPane() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return "nothing";
    auto within = [focus](const QWidget* pane) { return pane && (pane == focus || pane->isAncestorOf(focus)); };
    if (within(Gantt->TreeControl)) return "grid";
    if (within(Gantt->Timebar) || within(Gantt->GanttChart)) return "chart";
    if (within(Gantt->CoolBar1)) return "tool bar";
    if (within(Window)) return "task properties";
    return "elsewhere: " + focus->objectName().toStdString();
  }
  // The panes that Tab (or Shift+Tab) reaches from the grid until it is back in the grid, each
  // once in the order of their first visit; the widgets on the way are kept in Visited.
  std::vector<std::string> PanesRound(bool backwards) {
    std::vector<std::string> panes{FocusedPane()};
    // More presses than the window has fields: a round that does not close is a trap.
    for (int press = 0; press < 80; ++press) {
      QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                      backwards ? Qt::ShiftModifier : Qt::NoModifier);
      QApplication::processEvents();
      Visited.push_back(QApplication::focusWidget());
      const std::string pane = FocusedPane();
      if (pane == panes.back()) continue;
      panes.push_back(pane);
      if (pane == "grid") break;
    }
    return panes;
  }

  std::vector<QWidget*> Visited;
};

TEST_F(ProjectWindowTabOrder, TabGoesRoundTheToolBarTheGridAndTheTaskPropertiesAndBack) {
  ASSERT_NO_FATAL_FAILURE(OpenFocusedOnTheGrid());
  EXPECT_EQ(PanesRound(false), (std::vector<std::string>{"grid", "task properties", "tool bar", "grid"}));
  const auto reached = [this](const QWidget* w) { return std::find(Visited.begin(), Visited.end(), w) != Visited.end(); };
  EXPECT_TRUE(reached(Window->DBEdit2)) << "the task's name is never reached";
  EXPECT_TRUE(reached(Gantt->btnReschedule));
  EXPECT_TRUE(reached(Gantt->TimebarDateTime));
  EXPECT_FALSE(reached(Window->sbTaskDetail)) << "the pane's scroll area is a Tab stop that shows nothing";
}

TEST_F(ProjectWindowTabOrder, ShiftTabGoesTheSameRoundBackwards) {
  ASSERT_NO_FATAL_FAILURE(OpenFocusedOnTheGrid());
  EXPECT_EQ(PanesRound(true), (std::vector<std::string>{"grid", "tool bar", "task properties", "grid"}));
  EXPECT_NE(std::find(Visited.begin(), Visited.end(), Window->DBEdit2), Visited.end());
}

}  // namespace
}  // namespace zelqo
