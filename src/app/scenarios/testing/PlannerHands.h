// What a planner does with the program's windows, as mouse clicks and keys: picks a project
// in the desktop's list and opens it, clicks a task's cell and types into it, presses a tool
// bar's button. Every step settles the events it caused before it returns. For the scenario
// tests, which run inside the program's message loop (testing::DesktopProgram).
//
//   TfrmDockableGantt* window = planner::OpenFromList(200);
//   planner::Type(window, 201, u"Description", QStringLiteral("Pack the offices"), 202);
//   planner::Press(window->ToolBar1, window->acSaveChanges);
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <string>

#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"
#include "app/testing/TreeCellText.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/desktop/TfrmProjectDesktop.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "data/IDataModel.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "grid/TTreeControl.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::testing::planner {

// The steps run inside one callback of the program's message loop, where objects let go with
// deleteLater would wait for its end; they go here, as they would between two clicks.
inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the message loop until done says so, for at most about ten seconds of waiting for
// events: what a person waits for (a window's idle update of its buttons, the service's push
// through the event poll's thread) comes as an event.
inline bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    // The loop runs 20 ms at a time; then done is asked again.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// The object a tree row shows: the item of a plain list, the data of a data model's row.
inline Ref<IBaseInterface> ShownObject(const Ref<ITreeRow>& row) {
  Ref<IBaseInterface> item = row->get_DataItem().ToInterface();
  if (Ref<IDataRowView> view = Query<IDataRowView>(item)) return view->get_Row()->get_Data().ToInterface();
  return item;
}

// The view row of the tree whose object is wanted; -1 when none is.
inline int32_t RowShowing(TTreeControl* tree, const std::function<bool(const Ref<IBaseInterface>&)>& wanted) {
  tree->Initialize();
  Ref<ITreeRowList> view = tree->get_View();
  for (int32_t i = 0; view && i < view->Count(); ++i)
    if (wanted(ShownObject(view->get_Row(i)))) return i;
  return -1;
}
// The view row of the tree that shows the task of that ID; -1 when none does.
inline int32_t RowOfTask(TTreeControl* tree, int64_t id) {
  return RowShowing(tree, [id](const Ref<IBaseInterface>& shown) {
    Ref<ITask> task = Query<ITask>(shown);
    return task && task->get_ID().ToInt64() == id;
  });
}

using testing::CellText;

// Clicks the middle of the cell of the row whose column shows property (the first cell
// when property is null).
inline bool ClickCell(TTreeControl* tree, int32_t row, const char16_t* property = nullptr) {
  if (row < 0) return false;
  Ref<ITreeCellList> cells = tree->get_View()->get_Row(row)->get_Cells();
  for (int32_t i = 0; i < cells->Count(); ++i) {
    Ref<ITreeCell> cell = cells->get_Item_cell(i);
    if (property != nullptr && cell->get_Column()->get_PropertyName() != CString(property)) continue;
    const CRectangle r = tree->GetCellRectangle(cell);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.X() + r.Width() / 2, r.Y() + r.Height() / 2));
    Settle();
    return true;
  }
  return false;
}

// Clicks the tool bar's button of the action, once the window's idle update has enabled it.
inline bool Press(QToolBar* bar, QAction* action) {
  QWidget* button = bar->widgetForAction(action);
  if (button == nullptr || !WaitUntil([button] { return button->isEnabled(); })) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  return true;
}

inline void Keys(const QString& text) {
  for (QChar c : text) {
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    Settle();
  }
}
inline void Key(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
  Settle();
}

// --- the desktop ---

// Clicks the desktop's category button of the action (Calendars, Share, ...).
inline bool ClickCategory(QAction* action) {
  for (QToolButton* button : MainForm()->findChildren<QToolButton*>())
    if (button->defaultAction() == action && button->isVisible()) {
      QTest::mouseClick(button, Qt::LeftButton);
      Settle();
      return true;
    }
  return false;
}

// The desktop of the main window; null before it shows.
inline TfrmDesktop* Desktop() {
  for (QMdiSubWindow* child : MainForm()->MdiArea->subWindowList())
    if (auto* desktop = dynamic_cast<TfrmDesktop*>(child->widget())) return desktop;
  return nullptr;
}

// The project of that name in the space as the program lists it; 0 when none is.
inline int64_t ListedProject(const char16_t* name) {
  Ref<ObservableCollection> projects = dmMaster()->Projects();
  for (int32_t i = 0; i < projects->Count(); ++i) {
    Ref<IProject> project = Query<IProject>(projects->get_Item(i).ToInterface());
    if (project->get_Description() == CString(name)) return project->get_ID().ToInt64();
  }
  return 0;
}

// File > Import's dialog: the file and the new project's name typed in, Import pressed.
inline void Import(TfrmImport* dialog, const std::string& file, const QString& project) {
  dialog->edImportFrom->setText(QString::fromStdString(file));
  dialog->edProjectname->setText(project);
  QTest::mouseClick(dialog->btnImport, Qt::LeftButton);
}

inline TfrmProjectDesktop* ProjectList() {
  TfrmDesktop* desktop = Desktop();
  return desktop ? dynamic_cast<TfrmProjectDesktop*>(desktop->ActivePage()) : nullptr;
}

inline TfrmDockableGantt* ProjectWindow(int64_t projectId) {
  QMdiSubWindow* child = MainForm()->FindProjectWindow(CObject(projectId));
  auto* host = child ? dynamic_cast<TfrmDockHost*>(child->widget()) : nullptr;
  return host ? dynamic_cast<TfrmDockableGantt*>(host->DockedForm()) : nullptr;
}

// Clicks the project's row in the desktop's list and the Open button; the project's window.
inline TfrmDockableGantt* OpenFromList(int64_t projectId) {
  TfrmProjectDesktop* list = ProjectList();
  if (list == nullptr) return nullptr;
  const int32_t row = RowShowing(list->ProjectTreeControl, [projectId](const Ref<IBaseInterface>& shown) {
    Ref<IProject> project = Query<IProject>(shown);
    return project && project->get_ID().ToInt64() == projectId;
  });
  if (!ClickCell(list->ProjectTreeControl, row, u"Description")) return nullptr;
  list->ActionList1Update();
  if (!Press(list->ToolBar1, list->acOpenProject)) return nullptr;
  TfrmDockableGantt* window = ProjectWindow(projectId);
  if (window != nullptr) {
    window->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(window->window())) return nullptr;
    window->grab();
    Settle();
  }
  return window;
}

// --- a project window ---

inline Ref<ITask> TaskOf(TfrmDockableGantt* window, int64_t id) {
  return window->get_GanttData()->Project()->Lookup(CObject(id));
}

// Clicks the task's row (its description), which makes it the current task.
inline bool Choose(TfrmDockableGantt* window, int64_t task) {
  return ClickCell(window->TreeControl, RowOfTask(window->TreeControl, task), u"Description");
}

// Opens the project from the desktop's list with its summary task expanded (the summary
// clicked, then the tool bar's Expand pressed); null where a step fails.
inline TfrmDockableGantt* OpenExpanded(int64_t projectId, int64_t summaryTask) {
  TfrmDockableGantt* window = OpenFromList(projectId);
  if (!window || !Choose(window, summaryTask)) return nullptr;
  window->UpdateActions();
  return Press(window->ToolBar2, window->acExpandTask) ? window : nullptr;
}

// Clicks the task's cell, types text and presses Return; then clicks the description of
// leaveTo, which ends the row's edit.
inline bool Type(TfrmDockableGantt* window, int64_t task, const char16_t* property, const QString& text,
                 int64_t leaveTo) {
  if (!ClickCell(window->TreeControl, RowOfTask(window->TreeControl, task), property)) return false;
  Keys(text);
  Key(Qt::Key_Return);
  return Choose(window, leaveTo);
}

// Closes the project's window as its frame's close button does.
inline void CloseProjectWindow(int64_t projectId) {
  if (QMdiSubWindow* child = MainForm()->FindProjectWindow(CObject(projectId))) child->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Settle();
}

}  // namespace zelqo::testing::planner
