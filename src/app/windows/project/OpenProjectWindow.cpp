#include "app/windows/project/OpenProjectWindow.h"

#include <memory>

#include "app/modules/TdmMaster.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "framework/system/CException.h"

namespace zelqo {

TfrmDockHost* OpenProjectWindow(const CObject& projectID) {
  auto host = std::make_unique<TfrmDockHost>();
  auto* gantt = new TfrmDockableGantt(host.get());
  host->DockForm(gantt);
  Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(projectID);
  if (!module) throw ArgumentException(CString(u"The space has no project with that ID."));
  module->Load();
  gantt->set_GanttData(module);
  gantt->show();
  TfrmDockHost* window = host.release();
  if (TMainForm* main = MainForm()) main->AddChild(window);
  else window->show();
  return window;
}

}  // namespace zelqo
