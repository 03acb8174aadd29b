// The keyboard reaches every window the planner brings forward, without a click: a project
// opened from the desktop's list with Enter, a project window brought forward with Ctrl+Tab,
// the project window after a tool bar command that closed the cell editor, and a tool window
// that opens (Escape closes it). The keys stayed with the desktop's hidden list before, and
// went nowhere after the tool bar's Delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <functional>
#include <string>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t OfficeMove = 200, PackOffices = 201, MoveFurniture = 202;
constexpr int64_t NewLine = 300, LineFirstTask = 301;

bool Active(int64_t project) {
  QMdiSubWindow* child = MainForm()->FindProjectWindow(CObject(project));
  return child && MainForm()->MdiArea->activeSubWindow() == child;
}

// Down and Return on the desktop's list, from its first row down to the project's row.
TfrmDockableGantt* OpenWithEnter(int rowsDown, int64_t project) {
  for (int i = 0; i < rowsDown; ++i) planner::Key(Qt::Key_Down);
  planner::Key(Qt::Key_Return);
  planner::WaitUntil([project] { return Active(project); });
  planner::Settle();
  return planner::ProjectWindow(project);
}

// Ctrl held, Tab pressed tabs times, Ctrl let go: the main window's switch to the child that
// many steps back in the order they were last in front.
// Through the main window's platform window, as the keyboard gives them: the keys held are the
// program's to see.
void CtrlTab(int tabs) {
  QWindow* window = MainForm()->windowHandle();
  QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
  for (int i = 0; i < tabs; ++i) QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
  planner::Settle();
}

std::string NameOf(TfrmDockableGantt* window, int64_t task) {
  Ref<ITask> shown = window ? planner::TaskOf(window, task) : nullptr;
  return shown ? shown->get_Description().ToUtf8() : std::string("(no task)");
}

// The grid of window has the keys: Right to the Name column of the current row (task's), F2,
// the name, Return. "" when the task took the name.
std::string RenameInGrid(TfrmDockableGantt* window, int64_t task, const QString& name) {
  if (QApplication::focusWidget() != window->TreeControl)
    return "the grid of " + window->windowTitle().toStdString() + " has no focus";
  planner::Key(Qt::Key_Right);
  planner::Key(Qt::Key_F2);
  planner::Keys(name);
  planner::Key(Qt::Key_Return);
  const std::string shown = NameOf(window, task);
  return shown.find(name.toStdString()) != std::string::npos ? std::string() : "the task is named " + shown;
}

TfrmTaskProperties* Properties(TfrmDockableGantt* window) {
  return window->PropertyWindow() ? dynamic_cast<TfrmTaskProperties*>(window->PropertyWindow()->Widget()) : nullptr;
}

struct KeysCase {
  const char* name;
  // The planner's keys from the desktop's list, which has the focus; "" when every step took.
  std::function<std::string()> walk;
};

class KeyboardReach : public ::testing::TestWithParam<KeysCase>, protected DemoDesktop {};

TEST_P(KeyboardReach, WithoutAClick) {
  std::string failure = "the walk did not run";
  const int code = Program.Run(Service->Url(), [&] {
    if (!QTest::qWaitForWindowActive(MainForm())) {
      failure = "the main window is not active";
    } else {
      planner::Settle();
      failure = GetParam().walk();
    }
    Program.BoxAnswer = DialogResult::No;
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(failure, "");
}

const KeysCase Cases[] = {
    {"EnterOnTheListOpensAProjectWhoseGridTakesTheKeys",
     [] {
       TfrmDockableGantt* window = OpenWithEnter(1, OfficeMove);
       if (!window) return std::string("Enter opened no window");
       planner::Key(Qt::Key_Down);
       return RenameInGrid(window, MoveFurniture, QStringLiteral("Crates"));
     }},
    {"TheWindowMenuAndCtrlTabBringAProjectForwardWithTheKeys",
     [] {
       TfrmDockableGantt* office = OpenWithEnter(1, OfficeMove);
       if (!office) return std::string("Enter opened no window");
       // Back to the desktop, whose list has the keys again, and the next project opened.
       CtrlTab(1);
       if (!planner::ProjectList()->ProjectTreeControl->hasFocus()) return std::string("Ctrl+Tab gave no desktop list");
       TfrmDockableGantt* line = OpenWithEnter(1, NewLine);
       if (!line) return std::string("Enter opened no second window");
       // Alt+W, 2: the Window menu's second child, the first project.
       QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
       planner::Settle();
       if (!QApplication::activePopupWidget()) return std::string("Alt+W opened no menu");
       QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_2);
       planner::Settle();
       if (!Active(OfficeMove)) return std::string("the Window menu did not bring the first project forward");
       if (const std::string failure = RenameInGrid(office, PackOffices, QStringLiteral("Boxes")); !failure.empty())
         return failure;
       // Ctrl+Tab: the project in front before it.
       CtrlTab(1);
       if (!Active(NewLine)) return std::string("Ctrl+Tab did not bring the second project forward");
       return RenameInGrid(line, LineFirstTask, QStringLiteral("Drawings"));
     }},
    {"TheToolBarsDeleteOverAnOpenEditorLeavesCtrlSToSave",
     [] {
       TfrmDockableGantt* window = OpenWithEnter(1, OfficeMove);
       if (!window) return std::string("Enter opened no window");
       planner::Key(Qt::Key_Down);
       planner::Key(Qt::Key_Right);
       planner::Key(Qt::Key_F2);
       // The tool bar's buttons take no focus: the press is the one step not made with a key.
       if (!planner::Press(window->ToolBar2, window->acDeleteTask)) return std::string("Delete stayed disabled");
       if (planner::TaskOf(window, MoveFurniture)) return std::string("Delete left the task");
       QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
       planner::Settle();
       if (!planner::WaitUntil([window] { return !window->get_GanttData()->DataChanged(); }))
         return std::string("Ctrl+S saved nothing");
       return std::string();
     }},
    {"EscapeClosesThePredecessorsWindowItOpensWith",
     [] {
       TfrmDockableGantt* window = OpenWithEnter(1, OfficeMove);
       TfrmTaskProperties* pane = window ? Properties(window) : nullptr;
       if (!pane) return std::string("no task properties");
       pane->acEditPredecessors->trigger();
       planner::Settle();
       TfrmTaskPredecessorEditor* editor = TaskPredecessorEditor();
       if (!editor->isVisible()) return std::string("the window did not open");
       planner::Key(Qt::Key_Escape);
       return editor->isVisible() ? std::string("Escape left it open") : std::string();
     }},
    {"EscapeClosesTheRequirementsWindowItOpensWith",
     [] {
       TfrmDockableGantt* window = OpenWithEnter(1, OfficeMove);
       TfrmTaskProperties* pane = window ? Properties(window) : nullptr;
       if (!pane) return std::string("no task properties");
       pane->acEditResources->trigger();
       planner::Settle();
       TfrmTaskResourceRequirementEditor* editor = pane->ResourceRequirementsEditor();
       if (!editor || !editor->isVisible()) return std::string("the window did not open");
       planner::Key(Qt::Key_Escape);
       return editor->isVisible() ? std::string("Escape left it open") : std::string();
     }},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardReach, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
