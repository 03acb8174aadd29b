// The project window's keys as the planner presses them in the grid: a blank row that Down
// appends is no change until something is typed into it and goes again when it is left or
// deleted, an edit cancelled with Escape is no change, Page Down keeps the rows in view, and
// Ctrl+F4 closes the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "grid/TTreeControl.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {
namespace {

using namespace testing;

class ProjectWindowKeys : public ProjectWindowFixture {
 protected:
  // The workbench, shown, with the grid focused on the row of task.
  TfrmDockableGantt* OpenAt(int64_t task) {
    TfrmDockableGantt* gantt = Gantt(Open());
    gantt->TreeControl->setFocus();
    gantt->TreeControl->set_Current(TreeRowOf(gantt, task));
    Settle(gantt);
    return gantt;
  }
  static void Settle(TfrmDockableGantt* gantt) {
    gantt->window()->grab();
    QApplication::processEvents();
    gantt->UpdateActions();
  }
  static void Press(TfrmDockableGantt* gantt, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(gantt->TreeControl, key, modifiers);
    Settle(gantt);
  }
  static int32_t Rows(TfrmDockableGantt* gantt) { return gantt->TreeControl->get_View()->Count(); }
  static int32_t Tasks(TfrmDockableGantt* gantt) { return gantt->get_GanttData()->Project()->get_Tasks()->Count(); }
  // The open editor's edit box, or null.
  static QLineEdit* EditBox(TfrmDockableGantt* gantt) {
    return gantt->TreeControl->findChild<QLineEdit*>(QStringLiteral("__NestedEditControl__"));
  }
};

TEST_F(ProjectWindowKeys, ABlankRowDownAppendsIsNoChangeAndGoesWhenLeftUntouched) {
  TfrmDockableGantt* gantt = OpenAt(workbench::B);
  const int32_t rows = Rows(gantt);
  const int32_t tasks = Tasks(gantt);
  Press(gantt, Qt::Key_Down);
  EXPECT_EQ(Rows(gantt), rows + 1);
  EXPECT_EQ(gantt->TreeControl->get_Current(), rows);
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled()) << "a blank row is no change";
  Press(gantt, Qt::Key_Up);
  EXPECT_EQ(Rows(gantt), rows);
  EXPECT_EQ(Tasks(gantt), tasks);
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled());
}

TEST_F(ProjectWindowKeys, ANameTypedIntoTheBlankRowMakesItATaskToSave) {
  TfrmDockableGantt* gantt = OpenAt(workbench::B);
  const int32_t tasks = Tasks(gantt);
  Press(gantt, Qt::Key_Down);
  Press(gantt, Qt::Key_Right);
  Press(gantt, Qt::Key_F2);
  ASSERT_TRUE(EditBox(gantt));
  QTest::keyClicks(EditBox(gantt), QStringLiteral("Paint"));
  QTest::keyClick(EditBox(gantt), Qt::Key_Return);
  Settle(gantt);
  Press(gantt, Qt::Key_Up);
  EXPECT_EQ(Tasks(gantt), tasks + 1);
  EXPECT_TRUE(gantt->acSaveChanges->isEnabled());
}

TEST_F(ProjectWindowKeys, CtrlDeleteTakesTheBlankRowAwayAndTheToolBarsDeleteOnlyWhatIsSelected) {
  TfrmDockableGantt* gantt = OpenAt(workbench::B);
  const int32_t rows = Rows(gantt);
  Press(gantt, Qt::Key_Down);
  ASSERT_EQ(Rows(gantt), rows + 1);
  Press(gantt, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Rows(gantt), rows);
  EXPECT_TRUE(TaskOf(gantt, workbench::B));
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled());

  // The tool bar's Delete on a blank row takes that row alone.
  Press(gantt, Qt::Key_Down);
  ASSERT_EQ(Rows(gantt), rows + 1);
  gantt->acDeleteTask->trigger();
  Settle(gantt);
  EXPECT_EQ(Rows(gantt), rows);
  EXPECT_TRUE(TaskOf(gantt, workbench::B));
}

TEST_F(ProjectWindowKeys, AnEditCancelledWithEscapeIsNoChange) {
  TfrmDockableGantt* gantt = OpenAt(workbench::B);
  Press(gantt, Qt::Key_Right);
  Press(gantt, Qt::Key_F2);
  ASSERT_TRUE(EditBox(gantt));
  QTest::keyClicks(EditBox(gantt), QStringLiteral("xyz"));
  QTest::keyClick(EditBox(gantt), Qt::Key_Escape);
  Settle(gantt);
  Press(gantt, Qt::Key_Escape);
  EXPECT_EQ(TaskOf(gantt, workbench::B)->get_Description(), CString(u"B"));
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled());
  EXPECT_FALSE(gantt->get_GanttData()->DataChanged());
}

// Tab leaves the grid for the window's next control; nothing was typed, so nothing is to save.
TEST_F(ProjectWindowKeys, TabOutOfTheGridIsNoChange) {
  TfrmDockableGantt* gantt = OpenAt(workbench::B);
  // A click on the current row's name cell, as the planner picks the row.
  const CRectangle cell = gantt->TreeControl->GetCellRectangle(
      gantt->TreeControl->get_View()->get_Row(gantt->TreeControl->get_Current())->get_Cells()->get_Item_cell(2));
  QTest::mouseClick(gantt->TreeControl->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(cell.X() + cell.Width() / 2, cell.Y() + cell.Height() / 2));
  Settle(gantt);
  Press(gantt, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), gantt->TreeControl) << "Tab stays in the grid";
  EXPECT_FALSE(gantt->get_GanttData()->DataChanged());
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled()) << "Save is enabled after a Tab";
}

TEST_F(ProjectWindowKeys, PageDownOnRowsThatAllFitKeepsThemInViewAndGoesToTheLastRow) {
  TfrmDockableGantt* gantt = OpenAt(workbench::A);
  Press(gantt, Qt::Key_PageDown);
  EXPECT_EQ(gantt->TreeControl->get_TopRow(), 0);
  EXPECT_EQ(gantt->TreeControl->get_Current(), Rows(gantt) - 1);
  Press(gantt, Qt::Key_PageUp);
  EXPECT_EQ(gantt->TreeControl->get_TopRow(), 0);
  EXPECT_EQ(gantt->TreeControl->get_Current(), 0);
}

TEST_F(ProjectWindowKeys, CtrlF4ClosesTheProjectWindow) {
  TfrmDockableGantt* gantt = OpenAt(workbench::A);
  QPointer<QWidget> host = gantt->Host();
  QTest::keyClick(gantt->TreeControl, Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!host || !host->isVisible());
  if (!host) Hosts.clear();
}

TEST_F(ProjectWindowKeys, EscapeInTheScheduleMessagesClosesThem) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  PinBPastTheWindowsEnd(gantt);
  gantt->acRescheduleExecute();
  ASSERT_TRUE(gantt->MessageWindow());
  QDockWidget* dock = host->DockOf(gantt->MessageWindow());
  ASSERT_TRUE(dock && dock->isVisible());
  QTest::keyClick(gantt->MessageWindow()->ScheduleMessages, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(dock->isVisible());
}

}  // namespace
}  // namespace zelqo
