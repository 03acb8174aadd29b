/*
 * Drives a real project page over the fixture's three seeded projects and checks what the grid
 * shows, which actions are enabled, which requests the service received and which project windows
 * were opened. Most steps go through the grid's current row, since the page takes its selected
 * project from there. ActionList1Update is called by hand after a change of state, so these checks
 * do not wait for the page's timer. A fake load window is a local of its test and is unregistered
 * before the test body ends.
 */
#include "app/windows/desktop/TfrmProjectDesktop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/windows/desktop/testing/DesktopFixture.h"
#include "app/windows/project/TfrmDockHost.h"
#include "grid/TTreeControl.h"

namespace zelqo {
namespace {

namespace seed = testing::desktopseed;

class ProjectDesktopTest : public testing::DesktopFixture {
 protected:
  TfrmProjectDesktop* NewPage() {
    TfrmProjectDesktop* page = Keep(new TfrmProjectDesktop(nullptr));
    page->resize(900, 500);
    return page;
  }
  // The text "none" keeps a page without a current row apart from one whose project has another
  // description.
  static std::string Current(TfrmProjectDesktop& page) {
    Ref<IProject> project = page.SelectedProject();
    return project ? project->get_Description().ToUtf8() : std::string("none");
  }
  // Every TfrmDockHost alive, kept for the end of the test.
  std::vector<TfrmDockHost*> ProjectWindows() {
    // Forms() also holds the page under test and may hold other forms, so the cast picks out the
    // project windows.
    std::vector<TfrmDockHost*> hosts;
    for (QWidget* form : TAppForm::Forms())
      if (auto* host = dynamic_cast<TfrmDockHost*>(form)) hosts.push_back(Keep(host));
    return hosts;
  }
};

TEST_F(ProjectDesktopTest, ListsTheSpacesProjectsUnderItsHeaderWithTheirTexts) {
  TfrmProjectDesktop* page = NewPage();
  EXPECT_EQ(page->windowTitle().toStdString(), "Desktop");
  auto* title = page->findChild<QLabel*>(QStringLiteral("Label1"));
  auto* line = page->findChild<QLabel*>(QStringLiteral("Label2"));
  ASSERT_TRUE(title && line);
  EXPECT_EQ(title->text().toStdString(), "Active projects");
  EXPECT_EQ(line->text().toStdString(), "This page contains a list of projects accessible to you");

  TTreeControl* grid = page->ProjectTreeControl;
  // An ASSERT, because the cell reads below index rows 0 and 1.
  ASSERT_EQ(RowCount(grid), 3);
  std::vector<std::string> captions;
  for (int32_t i = 0; i < grid->get_Columns()->Count(); ++i)
    captions.push_back(grid->get_Columns()->get_Item_column(i)->get_Caption().ToUtf8());
  EXPECT_EQ(captions, (std::vector<std::string>{"ID", "Description", "Status", "Calculated finish", "Performance"}));
  EXPECT_EQ(grid->get_Columns()->get_Item_column(0)->get_Css()->get_CssClass().ToUtf8(), "right_align");
  EXPECT_EQ(grid->get_Columns()->get_Item_column(3)->get_Header()->get_CssClass().ToUtf8(), "right_align");
  // P2, without a load window.
  EXPECT_EQ(Shown(grid, 1, 0), "150");
  // One cell holds the description and both dates, parted by CRLF. The comparison is exact, so the
  // two leading blanks and the blank after each date count.
  EXPECT_EQ(Shown(grid, 1, 1), "P2\r\n  Release date: 1 Mar \r\n  Estimated finish: 9 Mar ");
  EXPECT_EQ(Shown(grid, 1, 2), "Released");
  EXPECT_EQ(Shown(grid, 1, 3), "n.a.");
  EXPECT_EQ(Shown(grid, 1, 4), "");
  // Another row gives another status, which shows that the text follows the row's project.
  EXPECT_EQ(Shown(grid, 0, 2), "Scheduling");

  const std::vector<std::pair<QAction*, const char*>> actions = {
      {page->acOpenProject, "Open"}, {page->acAddProject, "Add"}, {page->acDeleteProject, "Delete"},
      {page->acProjectProperties, "Properties"}, {page->acRelease, "Release"}};
  for (const auto& [action, caption] : actions) EXPECT_EQ(action->text().toStdString(), caption);
  EXPECT_EQ(page->acOpenProject->toolTip().toStdString(), "Open project");
  EXPECT_EQ(page->acProjectProperties->toolTip().toStdString(), "Properties");
  EXPECT_EQ(page->acProjectProperties->statusTip().toStdString(), "Opens project properties dialog");
}

TEST_F(ProjectDesktopTest, TheActionsFollowTheSelectionAndReleaseTheLoadWindowsValidity) {
  TfrmProjectDesktop* page = NewPage();
  // Without a list there is no current row, so the four actions that need a project go off. Add
  // needs none and stays on.
  page->ProjectTreeControl->set_DataList(nullptr);
  page->ActionList1Update();
  for (QAction* action : {page->acOpenProject, page->acDeleteProject, page->acProjectProperties, page->acRelease})
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  EXPECT_TRUE(page->acAddProject->isEnabled());

  // Calls the handler as the module's event would, which binds the list taken away above.
  page->ProjectSummaryListChanged(nullptr, EventArgs::Empty());
  page->ProjectTreeControl->set_Current(1);
  page->ActionList1Update();
  EXPECT_TRUE(page->acOpenProject->isEnabled() && page->acDeleteProject->isEnabled() &&
              page->acProjectProperties->isEnabled());
  EXPECT_FALSE(page->acRelease->isEnabled());  // no load window

  std::vector<std::string> events;
  testing::FakeLoadWindow window(nullptr, events);
  SetResourceLoadGraphs(&window);
  page->ActionList1Update();
  EXPECT_TRUE(page->acRelease->isEnabled());
  // Only the flag changes and nothing tells the page, so Release follows only at the next update.
  window.Valid = false;
  page->ActionList1Update();
  EXPECT_FALSE(page->acRelease->isEnabled());
  // The fake window is a local, so it is unregistered before it goes out of scope; otherwise the
  // page, which lives on, could reach a dead object.
  SetResourceLoadGraphs(nullptr);
}

TEST_F(ProjectDesktopTest, AReloadedProjectListShowsInTheList) {
  TfrmProjectDesktop* page = NewPage();
  ASSERT_EQ(RowCount(page->ProjectTreeControl), 3);
  // The project goes on the service alone. The page keeps its three rows until the module loads
  // the list again.
  DeleteOnTheService(seed::P3);
  EXPECT_EQ(RowCount(page->ProjectTreeControl), 3);

  Master->LoadProjectSummaryList();
  ASSERT_EQ(RowCount(page->ProjectTreeControl), 2);
  for (int32_t row = 0; row < 2; ++row) EXPECT_NE(Shown(page->ProjectTreeControl, row, 0), "160");
  // Compares pointers: the grid has to be bound to the module's own current list, not to a copy or
  // the list from before the reload.
  EXPECT_EQ(page->ProjectTreeControl->get_DataList().get(), static_cast<IList*>(Master->Projects().get()));

  // A page that went is no longer told.
  delete page;
  // There is no EXPECT here. The check is that this load runs without calling the handler of the
  // deleted page.
  Master->LoadProjectSummaryList();
}

TEST_F(ProjectDesktopTest, ANewCurrentRowBecomesTheLoadWindowsProject) {
  std::vector<std::string> events;
  testing::FakeLoadWindow window(nullptr, events);
  SetResourceLoadGraphs(&window);
  TfrmProjectDesktop* page = NewPage();
  page->ProjectTreeControl->set_Current(0);
  // Going from row 0 to row 1 makes sure that the current row really changes, whichever row the
  // page started on.
  page->ProjectTreeControl->set_Current(1);
  // Done before the ASSERT, as a failing ASSERT leaves the test at once and would skip it.
  SetResourceLoadGraphs(nullptr);
  ASSERT_FALSE(events.empty());
  // Only the last event counts, so entries from building the page or from row 0 do no harm.
  EXPECT_EQ(events.back(), "SetProject P2");
  EXPECT_EQ(window.Project.get(), ProjectOf(seed::P2).get());
}

TEST_F(ProjectDesktopTest, DeleteAsksAndKeepsTheRowNearTheDeletedOne) {
  TfrmProjectDesktop* page = NewPage();
  TTreeControl* grid = page->ProjectTreeControl;
  grid->set_Current(1);
  // Taken before the question, to show that a cancelled delete sends no request of any kind.
  const size_t requests = Service->ReceivedCalls().size();
  Answer = DialogResult::Cancel;
  page->acDeleteProject->trigger();
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Are you sure you want to delete project 'P2'"});
  EXPECT_EQ(Boxes[0].Buttons, (std::vector<DialogResult>{DialogResult::OK, DialogResult::Cancel}));
  EXPECT_EQ(Service->ReceivedCalls().size(), requests);
  EXPECT_EQ(RowCount(grid), 3);

  Answer = DialogResult::OK;
  // Starts at the last row, so each delete leaves no row at the old index and the current row
  // moves up: 2 to 1, 1 to 0, then -1 when the list is empty.
  grid->set_Current(2);
  page->acDeleteProject->trigger();
  EXPECT_EQ(Calls("ApplyUpdates").size(), 1u);
  EXPECT_EQ(RowCount(grid), 2);
  EXPECT_EQ(grid->get_Current(), 1);
  EXPECT_EQ(Current(*page), "P2");
  page->acDeleteProject->trigger();
  EXPECT_EQ(grid->get_Current(), 0);
  EXPECT_EQ(Current(*page), "P1");
  page->acDeleteProject->trigger();
  EXPECT_EQ(RowCount(grid), 0);
  EXPECT_EQ(grid->get_Current(), -1);
  EXPECT_EQ(Current(*page), "none");
  // Three confirmed deletes make three updates; the cancelled one adds none.
  EXPECT_EQ(Calls("ApplyUpdates").size(), 3u);
}

TEST_F(ProjectDesktopTest, OpeningAProjectTwiceMakesTwoWindowsOverOneLoad) {
  TfrmProjectDesktop* page = NewPage();
  page->ProjectTreeControl->set_Current(0);
  page->acOpenProject->trigger();
  page->acOpenProject->trigger();
  const std::vector<TfrmDockHost*> windows = ProjectWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->ProjectID().ToInt64(), seed::P1);
  EXPECT_EQ(windows[1]->ProjectID().ToInt64(), seed::P1);
  // The second window uses the project already loaded, so the service is asked for it once.
  EXPECT_EQ(Calls("Project").size(), 1u);
}

TEST_F(ProjectDesktopTest, TheListTakesTheKeysWhenShownAndEnterOpensTheSelectedProject) {
  TfrmProjectDesktop* page = NewPage();
  page->show();
  page->activateWindow();
  // Only an active window gives its child the keyboard focus, so the test waits before it looks at
  // the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(page));
  TTreeControl* grid = page->ProjectTreeControl;
  EXPECT_TRUE(grid->hasFocus());
  // No click first: the arrow keys move the current row at once.
  QTest::keyClick(grid, Qt::Key_Down);
  // One step down reaches P2 in row 1, so the current row was row 0 before any key was pressed.
  EXPECT_EQ(Current(*page), "P2");
  QTest::keyClick(grid, Qt::Key_Return);
  const std::vector<TfrmDockHost*> windows = ProjectWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->ProjectID().ToInt64(), seed::P2);
}

}  // namespace
}  // namespace zelqo
