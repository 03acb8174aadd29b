// The project windows' tests: the space of project-seed.xml in the local service started
// in-process, loaded into a master data module, the clock at 2026-03-04 15:20, message boxes
// answered by the test, and the project "Workbench" (A, A1, A2, A2a, B) opened in a dock host.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "app/testing/SpaceFixture.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "data/TDataModelView.h"
#include "forms/services/MessageBox.h"
#include "framework/testing/BuildPaths.h"
#include "framework/testing/FixedClock.h"
#include "grid/TTreeControl.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo::testing {

namespace workbench {
inline constexpr int64_t Project = 500, A = 510, A1 = 511, A2 = 512, A2a = 513, B = 514, Released = 600;
}  // namespace workbench

class ProjectWindowFixture : public SpaceFixture {
 protected:
  ProjectWindowFixture() : Clock(CDateTime::Create(2026, 3, 4, 15, 20, 0, 0), CTimeSpan(int64_t{0})), Installed(Clock) {
    SeedFile = build_paths::ProjectSeed;
  }
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return Answer;
    });
  }
  void TearDown() override {
    for (TfrmDockHost* host : Hosts) delete host;
    Hosts.clear();
    MessageBox::SetPresenter(Previous);
    SpaceFixture::TearDown();
  }

  // Opens the project with every parent expanded, shown and painted once.
  TfrmDockHost* Open(int64_t projectID = workbench::Project) {
    TfrmDockHost* host = OpenProjectWindow(CObject(projectID));
    Hosts.push_back(host);
    host->resize(1000, 500);
    Ref<IDataModelView> view = Gantt(host)->get_GanttData()->ProjectDataModel->DataModelView();
    IDataModel* table = view->get_DataModel();
    Ref<IRowList> rows = table->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (table->HasChildren(rows->get_Row(i).get()))
        view->SetRowProperties(rows->get_Row(i).get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    host->show();
    host->grab();
    QApplication::processEvents();
    return host;
  }
  static TfrmDockableGantt* Gantt(TfrmDockHost* host) { return static_cast<TfrmDockableGantt*>(host->DockedForm()); }
  static Ref<ITask> TaskOf(TfrmDockableGantt* gantt, int64_t id) {
    return gantt->get_GanttData()->Project()->Lookup(CObject(id));
  }
  // The tree's row showing the task; -1 when none does.
  static int32_t TreeRowOf(TfrmDockableGantt* gantt, int64_t id) {
    Ref<ITreeRowList> view = gantt->TreeControl->get_View();
    for (int32_t i = 0; i < view->Count(); ++i) {
      Ref<IDataRowView> row = Query<IDataRowView>(view->get_Row(i)->get_DataItem().ToInterface());
      Ref<ITask> task = Query<ITask>(row->get_Row()->get_Data().ToInterface());
      if (task && task->get_ID().ToInt64() == id) return i;
    }
    return -1;
  }
  // "Name:level" of each row of the project's task table, in order.
  static std::vector<std::string> Outline(TfrmDockableGantt* gantt) {
    std::vector<std::string> out;
    Ref<IRowList> rows = gantt->get_GanttData()->ProjectDataModel->DataModel()->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      Ref<ITask> task = Query<ITask>(rows->get_Row(i)->get_Data().ToInterface());
      out.push_back(task->get_Description().ToUtf8() + ":" + std::to_string(rows->get_Row(i)->get_Level()));
    }
    return out;
  }
  // An edit of one task property through the task table, as a window makes it.
  static void Edit(TfrmDockableGantt* gantt, int64_t id, const char16_t* property, const CObject& value) {
    Ref<IDataModel> table = gantt->get_GanttData()->ProjectDataModel->DataModel();
    Ref<IDataRow> row = TaskOf(gantt, id)->get_Row();
    table->BeginEdit(row.get());
    table->SetPropertyValue(property, row.get(), value);
    table->EndEdit(row.get());
  }
  // Pins B's start after the scheduling window's end, which no run can keep: the next run of
  // the project has a schedule message.
  static void PinBPastTheWindowsEnd(TfrmDockableGantt* gantt) {
    Edit(gantt, workbench::B, u"Constraint", Constraint(Constraint_MSO).Box());
    Edit(gantt, workbench::B, u"ConstraintDate", At(4, 20, 8).ToCObject());
  }
  static CDateTime At(int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0) {
    return CDateTime::Create(2026, month, day, hour, minute, 0, 0);
  }

  FixedClock Clock;
  ScopedClock Installed;
  DialogResult Answer = DialogResult::Yes;
  std::vector<MessageBoxRequest> Boxes;
  MessageBoxPresenter Previous;
  std::vector<TfrmDockHost*> Hosts;
};

}  // namespace zelqo::testing
