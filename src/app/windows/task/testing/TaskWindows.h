// Opening a loaded project's window with its task properties window, and choosing the task
// the window shows, for the tests of the task editors and of what runs beside them.
//
//   InstallTaskPropertiesWindow();
//   testing::OpenedTaskWindow opened = testing::OpenTaskWindow(projectID);   // delete opened.Host
//   ASSERT_TRUE(testing::ChooseTask(*opened.Gantt->get_GanttData(), taskID));
#pragma once

#include <QApplication>

#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "data/TDataModelView.h"

namespace zelqo::testing {

struct OpenedTaskWindow {
  // Owned by the caller.
  TfrmDockHost* Host;
  TfrmDockableGantt* Gantt;
  TfrmTaskProperties* Window;
};

// The project's window in a dock host and its task properties window, shown and painted once.
inline OpenedTaskWindow OpenTaskWindow(int64_t projectID) {
  TfrmDockHost* host = OpenProjectWindow(CObject(projectID));
  host->resize(1000, 600);
  auto* gantt = static_cast<TfrmDockableGantt*>(host->DockedForm());
  host->show();
  gantt->OpenTaskPropertyWindow();
  auto* window = dynamic_cast<TfrmTaskProperties*>(gantt->PropertyWindow()->Widget());
  host->grab();
  QApplication::processEvents();
  return {host, gantt, window};
}

// Makes the task the current row of the module's view; false when no row shows it.
inline bool ChooseTask(TGanttDataModule& module, int64_t id) {
  Ref<IDataModelView> view = module.ProjectDataModel->DataModelView();
  for (int32_t i = 0; i < view->get_Rows()->Count(); ++i) {
    Ref<ITask> task = Query<ITask>(view->get_Rows()->get_RowView(i)->get_Row()->get_Data().ToInterface());
    if (task && task->get_ID().ToInt64() == id) {
      view->get_CurrencyManager()->set_Current(i);
      QApplication::processEvents();
      return true;
    }
  }
  return false;
}

}  // namespace zelqo::testing
