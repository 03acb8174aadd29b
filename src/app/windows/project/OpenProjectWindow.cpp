#include "app/windows/project/OpenProjectWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "app/modules/TdmMaster.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/OwnedWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "framework/system/CException.h"

namespace zelqo {

TfrmDockHost* OpenProjectWindow(const CObject& projectID, platform::TComponent* application) {
  auto host = std::make_unique<TfrmDockHost>();
  auto* gantt = new TfrmDockableGantt(host.get());
  host->DockForm(gantt);
  Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(projectID);
  if (!module) throw ArgumentException(CString(u"The space has no project with that ID."));
  module->Load();
  gantt->set_GanttData(module);
  gantt->show();
  TfrmDockHost* window = host.release();
  if (application) new TOwnedWindow(application, window);
  TMainForm* main = MainForm();
  if (!main) {
    window->show();
    return window;
  }
  QMdiSubWindow* child = main->AddChild(window);
  // The Gantt window's activation is its MDI child's; the first one came with AddChild.
  QObject::connect(child, &QMdiSubWindow::aboutToActivate, gantt, &TfrmDockableGantt::FormActivate);
  if (main->MdiArea->activeSubWindow() == child) gantt->FormActivate();
  return window;
}

}  // namespace zelqo
