// What a planner reaches in the program's windows at the main window's first size: editors open
// inside the screen and clear of the main window's menu, every button of a tool bar shows
// without its overflow, every field of a pane can be scrolled to, long names stay inside their
// lists.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/OtherClient.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/desktop/TfrmProductionDesktop.h"
#include "app/windows/desktop/TfrmProjectDesktop.h"
#include "app/windows/desktop/TfrmShare.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "forms/testing/InView.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeLayout.h"

namespace zelqo {
namespace {

using namespace testing;

class WindowsInReach : public ::testing::Test, protected DemoDesktop {
 protected:
  static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static QRect OnScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }
  static QString LongName() { return QStringLiteral("Long") + QString(5000, QLatin1Char('x')); }
  // The project renamed by another planner before the program starts; false where refused.
  bool RenameProject(int64_t id, const QString& name) {
    OtherClient other(Service->Url());
    return other.Save(other.Project(id), contract::UpdateState_Modified, [&](contract::Project& project) {
      project.set_Description(CString(name.toStdU16String()));
    });
  }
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


// With the load pane docked beside it, the production desktop hid its actions behind the tool
// bar's overflow button at the main window's first size: every action's button shows whole.
TEST_F(WindowsInReach, TheProductionDesktopShowsEveryActionsButtonBesideTheDockedLoadPane) {
  std::vector<std::string> hidden;
  bool shown = false;
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDesktop* desktop = planner::Desktop();
    if (desktop) {
      QTabBar* tabs = desktop->SpaceTabs;
      QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
      planner::WaitUntil([desktop] { return dynamic_cast<TfrmProductionDesktop*>(desktop->ActivePage()) != nullptr; });
    }
    auto* production = desktop ? dynamic_cast<TfrmProductionDesktop*>(desktop->ActivePage()) : nullptr;
    if (production) {
      shown = true;
      planner::Settle();
      for (QAction* action : production->ToolBar1->actions()) {
        QWidget* button = production->ToolBar1->widgetForAction(action);
        if (!button || !button->isVisible() || !ShownWhole(*button)) hidden.push_back(action->text().toStdString());
      }
    }
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(hidden, std::vector<std::string>{});
}

// A 5,000-character project name opened the Share dialog's Selection list as wide as the
// screen: the list opens at most a set width and inside the screen, the name shortened in it,
// whole in its tool tip.
TEST_F(WindowsInReach, AVeryLongProjectNameLeavesTheShareListNarrowWithTheWholeNameInItsTip) {
  const QString longName = LongName();
  ASSERT_TRUE(RenameProject(300, longName));
  QRect listAt;
  int boxWidth = 0;
  QString tip;
  Program.Dialogs = [&](QDialog& dialog) {
    auto* share = dynamic_cast<TfrmShare*>(&dialog);
    if (!share) return int{QDialog::Rejected};
    share->show();
    planner::Settle();
    QComboBox* list = share->cbSelection;
    boxWidth = list->width();
    QTest::mouseClick(list, Qt::LeftButton);
    planner::Settle();
    QWidget* popup = list->view()->window();
    if (popup->isVisible()) listAt = popup->frameGeometry();
    const int row = list->findText(longName);
    if (row >= 0) {
      QAbstractItemView* view = list->view();
      const QRect item = view->visualRect(view->model()->index(row, 0));
      QHelpEvent help(QEvent::ToolTip, item.center(), view->viewport()->mapToGlobal(item.center()));
      QApplication::sendEvent(view->viewport(), &help);
      tip = QToolTip::text();
    }
    list->hidePopup();
    return int{QDialog::Rejected};
  };
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->acSharing));
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(listAt.isEmpty()) << "the list did not open";
  EXPECT_TRUE(WorkArea().contains(listAt));
  EXPECT_LE(listAt.width(), std::max(boxWidth, 500)) << "the list opened " << listAt.width() << " wide";
  EXPECT_TRUE(tip == longName) << "the tip holds " << tip.size() << " characters";
}


// The name also widened the desktop's project list past its narrow panel, the Performance
// column out of reach without a horizontal scroll bar: the bar shows, and at its end the last
// column lies whole inside the list.
TEST_F(WindowsInReach, AVeryLongProjectNameLeavesTheProjectListsLastColumnInReach) {
  ASSERT_TRUE(RenameProject(300, LongName()));
  bool barShown = false;
  int lastRight = -1, room = 0;
  const int code = Program.Run(Service->Url(), [&] {
    TfrmProjectDesktop* list = planner::ProjectList();
    if (list) {
      TTreeControl* tree = list->ProjectTreeControl;
      tree->grab();
      planner::Settle();
      QScrollBar* bar = tree->horizontalScrollBar();
      barShown = bar->isVisible();
      bar->setSliderPosition(bar->maximum());
      planner::Settle();
      Ref<ITreeLayoutColumnList> columns = tree->get_Layout()->get_FlatColumns();
      Ref<ITreeLayoutColumn> last = columns->get_Item_layoutColumn(columns->Count() - 1);
      lastRight = last->get_Left() + last->get_Width();
      room = tree->get_ContentBounds().Right();
    }
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(barShown);
  EXPECT_LE(lastRight, room) << "the last column ends at " << lastRight << ", the list at " << room;
}

}  // namespace
}  // namespace zelqo
