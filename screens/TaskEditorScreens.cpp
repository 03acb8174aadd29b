// The task editors on the demo project "Workshop extension" with "Weld frame" current: the
// task properties window, one picture per page, and the resource-requirement editor with the
// class requirement of "Weld frame" selected.
#include <memory>

#include <QApplication>
#include <QTabWidget>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "data/TDataModelView.h"
#include "grid/TTreeControl.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::screens {

namespace {

constexpr int64_t WorkshopExtension = 100;
constexpr int64_t WeldFrame = 102;

// A task properties window bound to the demo project's module, "Weld frame" current. The
// project window (hidden), the service and the modules live as long as the returned window.
TfrmTaskProperties* WeldFrameProperties() {
  const DemoSession session;
  QWidget* host = OpenProjectWindow(CObject(WorkshopExtension));
  auto* gantt = static_cast<TfrmDockableGantt*>(static_cast<TfrmDockHost*>(host)->DockedForm());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  auto* window = new TfrmTaskProperties();
  window->SetDataModule(module);
  window->UpdateUserInterface();
  Ref<IDataModelView> view = module->ProjectDataModel->DataModelView();
  for (int32_t i = 0; i < view->get_Rows()->Count(); ++i) {
    Ref<ITask> task = Query<ITask>(view->get_Rows()->get_RowView(i)->get_Row()->get_Data().ToInterface());
    if (task && task->get_ID().ToInt64() == WeldFrame) view->get_CurrencyManager()->set_Current(i);
  }
  session.EndWith(window, [host] { delete host; });
  return window;
}

std::unique_ptr<QWidget> PropertiesPage(int page) {
  TfrmTaskProperties* window = WeldFrameProperties();
  window->pcTaskDetail->setCurrentIndex(page);
  return std::unique_ptr<QWidget>(window);
}

// The editor of the window's "Edit ...", on its own; the window goes with it.
std::unique_ptr<QWidget> RequirementEditor() {
  TfrmTaskProperties* window = WeldFrameProperties();
  window->acEditResources->trigger();
  TfrmTaskResourceRequirementEditor* editor = window->ResourceRequirementsEditor();
  editor->setParent(nullptr, editor->windowFlags());
  QObject::connect(editor, &QObject::destroyed, [window] { delete window; });
  editor->ResourceSelectionTree->grab();
  editor->ResourceRequirementGrid->grab();
  editor->ResourceRequirementGrid->set_Current(0);
  QApplication::processEvents();
  editor->cbImplementingResourceDropDown();
  return std::unique_ptr<QWidget>(editor);
}

}  // namespace

static void AddTaskEditorScreens(std::vector<ScreenEntry>& screens) {
  const char* pages[] = {"general", "constraint", "progress", "resource-requirements", "predecessors", "comments",
                         "scheduled-intervals"};
  for (int page = 0; page < 7; ++page)
    screens.push_back({std::string("task-properties-") + pages[page], [page] { return PropertiesPage(page); }});
  screens.push_back({"task-resource-requirement-editor", [] { return RequirementEditor(); }});
}

static const ScreenRegistration kTaskEditorScreens(&AddTaskEditorScreens);

}  // namespace zelqo::screens
