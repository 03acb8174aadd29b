// The predecessor editor on the task "Weld frame" of the demo project "Workshop extension".
#include <memory>

#include "ScreenCatalog.h"
#include "WorkshopExtensionWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "data/IDataModel.h"

namespace zelqo::screens {

namespace {

// The key by which the project's Lookup finds the task.
constexpr int64_t WeldFrame = 102;

// The project window goes with the editor.
std::unique_ptr<QWidget> PredecessorEditorOnWeldFrame() {
  // Shared rather than unique, so that the lambda connected below can hold it and still be copied.
  std::shared_ptr<QWidget> host(WorkshopExtensionWindow().release());
  // The casts are unchecked: the window has to be a dock host with a Gantt form docked in it.
  Ref<TGanttDataModule> module =
      static_cast<TfrmDockableGantt*>(static_cast<TfrmDockHost*>(host.get())->DockedForm())->get_GanttData();
  Ref<IDataModelView> view = module->ProjectDataModel->DataModelView();
  Ref<IDataRowView> row;
  // Makes the task current before the editor gets the module; if the view has no such row, the
  // current one stays.
  if (view->FindRow(module->Project()->Lookup(CObject(WeldFrame))->get_Row().get(), row))
    view->get_CurrencyManager()->set_Current(row->get_ViewIndex());
  auto editor = std::make_unique<TfrmTaskPredecessorEditor>();
  editor->set_DataModule(module);
  // QObject emits destroyed after the editor's own destructor has run, so the project window
  // outlives it.
  QObject::connect(editor.get(), &QObject::destroyed, [host]() mutable { host.reset(); });
  return editor;
}

}  // namespace

static void AddPredecessorEditorScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"project-window-predecessor-editor", [] { return PredecessorEditorOnWeldFrame(); }});
}

static const ScreenRegistration kPredecessorEditorScreens(&AddPredecessorEditorScreens);

}  // namespace zelqo::screens
