// What a planner reaches in the program's windows at the main window's first size: editors open
// inside the screen and clear of the main window's menu, every button of a tool bar shows
// without its overflow, every field of a pane can be scrolled to, long names stay inside their
// lists.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>

#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "forms/testing/InView.h"

namespace zelqo {
namespace {

using namespace testing;

class WindowsInReach : public ::testing::Test, protected DemoDesktop {
 protected:
  static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static QRect OnScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }
};

// The calendar editor, wider than the main window and about as high, opened centred on it over
// the main window's menu ((0,10) at the program's first size under X11).
TEST_F(WindowsInReach, TheCalendarEditorOpensClearOfTheMainWindowsMenuWithItsCornerOnTheScreen) {
  QRect editorAt, menuAt;
  Program.Dialogs = [&](QDialog& dialog) {
    if (auto* editor = dynamic_cast<TfrmCalendarEditor*>(&dialog)) {
      editor->show();
      planner::Settle();
      editorAt = editor->frameGeometry();
      menuAt = OnScreen(*MainForm()->menuBar());
    }
    return int{QDialog::Rejected};
  };
  const int code = Program.Run(Service->Url(), [&] {
    MainForm()->resize(1024, 640);
    planner::Settle();
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->acCalendars));
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(editorAt.isEmpty()) << "the editor did not open";
  // The offscreen screen is narrower than the editor: its top-left corner, title and left edge
  // stay on it.
  EXPECT_TRUE(WorkArea().contains(editorAt.topLeft()));
  EXPECT_GT(editorAt.top(), menuAt.bottom()) << "at " << editorAt.x() << "," << editorAt.y() << " over the menu";
}

// Docked below the chart at the bottom site's first height (180), the task properties cut the
// General page's Owner row: every field of the pages whose fields sit at fixed places shows
// whole once the pane is scrolled to it.
TEST_F(WindowsInReach, EveryFieldOfTheDockedTaskPropertiesCanBeScrolledIntoView) {
  std::vector<std::string> cut;
  bool opened = false;
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDockableGantt* window = planner::OpenFromList(100);
    auto* properties = window ? dynamic_cast<TfrmTaskProperties*>(window->PropertyWindow()->Widget()) : nullptr;
    if (properties) {
      opened = true;
      QTabBar* tabs = properties->pcTaskDetail->tabBar();
      for (QWidget* page : {properties->tsTaskGeneral, properties->tsTaskConstraint, properties->tsTaskDates}) {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                          tabs->tabRect(properties->pcTaskDetail->indexOf(page)).center());
        planner::Settle();
        for (QWidget* field : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
          if (!field->isVisible()) continue;
          ScrollIntoView(*field);
          if (ShownWhole(*field)) continue;
          const auto* label = qobject_cast<QLabel*>(field);
          cut.push_back(page->objectName().toStdString() + "/" +
                        (label ? label->text() : field->objectName()).toStdString());
        }
      }
    }
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(cut, std::vector<std::string>{});
}

}  // namespace
}  // namespace zelqo
