// The task editors' tests: the demo space (DemoSpaceFixture), the clock at 2026-03-04 15:20,
// message boxes and the date selector answered by the test. Open() opens a demo project in a
// dock host and its task properties window through the Gantt window's slot; Choose() makes
// a task the view's current one.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "app/modules/DateTimeSelector.h"
#include "app/testing/DemoSpaceFixture.h"
#include "app/windows/task/testing/TaskWindows.h"
#include "forms/services/MessageBox.h"
#include "framework/testing/FixedClock.h"

namespace zelqo::testing {

namespace demo {
// The demo space's projects and tasks (demo/seed.xml).
inline constexpr int64_t WorkshopExtension = 100, CutSteel = 101, WeldFrame = 102, PaintFrame = 103;
inline constexpr int64_t OfficeMove = 200, PackOffices = 201;
// "Line design" is the summary of the project's tasks, the only row of its collapsed outline.
inline constexpr int64_t NewLineDesign = 300, LineDesign = 301, LayoutDrawings = 302;
}  // namespace demo

// Answers every offer with its date, or refuses when Refuse is set.
class FakeDateSelector : public IDateTimeSelector {
 public:
  bool Editdate(CDateTime& date) override {
    Offered.push_back(date);
    if (Refuse) return false;
    date = Answer;
    return true;
  }
  CDateTime Answer;
  bool Refuse = false;
  std::vector<CDateTime> Offered;
};

class TaskWindowFixture : public DemoSpaceFixture {
 protected:
  TaskWindowFixture() : Clock(CDateTime::Create(2026, 3, 4, 15, 20, 0, 0), CTimeSpan(int64_t{0})), Installed(Clock) {}

  void SetUp() override {
    DemoSpaceFixture::SetUp();
    if (HasFatalFailure()) return;
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return DialogResult::OK;
    });
    SetDateTimeSelector(&Selector);
    InstallTaskPropertiesWindow();
  }
  void TearDown() override {
    for (TfrmDockHost* host : Hosts) delete host;
    Hosts.clear();
    SetTaskPropertiesWindowFactory({});
    SetDateTimeSelector(nullptr);
    MessageBox::SetPresenter(Previous);
    DemoSpaceFixture::TearDown();
  }

  // Opens the project's window and its task properties window, shown and painted once.
  TfrmTaskProperties* Open(int64_t projectID = demo::WorkshopExtension) {
    const OpenedTaskWindow opened = OpenTaskWindow(projectID);
    Hosts.push_back(opened.Host);
    Gantt = opened.Gantt;
    Window = opened.Window;
    Module = Gantt->get_GanttData();
    return Window;
  }
  Ref<ITask> TaskOf(int64_t id) { return Module->Project()->Lookup(CObject(id)); }
  // Makes the task the current row of the project's view.
  void Choose(int64_t id) {
    if (!ChooseTask(*Module, id)) FAIL() << "no row shows task " << id;
  }
  TDataSet* Tasks() { return Module->DataModelViewDataset; }
  size_t Records() { return static_cast<size_t>(Module->ChangeCache()->Count()); }

  FixedClock Clock;
  ScopedClock Installed;
  MessageBoxPresenter Previous;
  std::vector<MessageBoxRequest> Boxes;
  FakeDateSelector Selector;
  std::vector<TfrmDockHost*> Hosts;
  TfrmDockableGantt* Gantt = nullptr;
  TfrmTaskProperties* Window = nullptr;
  Ref<TGanttDataModule> Module;
};

}  // namespace zelqo::testing
