#include "app/windows/main/ImportExportCommands.h"

#include "app/modules/TdmMaster.h"
#include "app/windows/TfrmExport.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "forms/services/ModalRunner.h"
#include "framework/system/FreedHeap.h"

namespace zelqo {

void PlugImportExportCommands(TMainForm& mainWindow) {
  mainWindow.SetImportCommand([window = &mainWindow] {
    HeapOnHugePagesAgain();
    {
      TfrmImport dialog(window);
      RunModal(dialog);
    }
    // The dialog has gone with its progress line per imported item, and the new project's
    // objects with it (the space's list keeps only its summary): the heap gives back what
    // they held.
    ReturnFreedHeap();
  });
  mainWindow.SetExportCommand([window = &mainWindow](QWidget* projectWindow) {
    const auto* project = dynamic_cast<const IProjectWindow*>(projectWindow);
    if (!project || !dmMaster()) return;
    // The window may outlive its project (deleted meanwhile): then there is nothing to write.
    Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(project->ProjectID());
    if (!module) return;
    TfrmExport dialog(window);
    dialog.SetProjectDataModel(module->ProjectDataModel->ProjectDataModel());
    RunModal(dialog);
  });
}

}  // namespace zelqo
