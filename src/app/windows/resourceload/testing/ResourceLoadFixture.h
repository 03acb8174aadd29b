// The resource-load window's tests: the demo space (DemoSpaceFixture) from a seed (the mode
// seed by default: P1 and P2 Released, P3 Released and Started, P4 Scheduling), the clock
// standing still at
// 2010-03-10 14:00 (so only immediate requests start a background run). The window made by
// Make() reaches the GUI thread through a manual dispatcher: RunInBackground() asks for an
// immediate run and serves its synchronised calls.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/DemoSpaceFixture.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "forms/services/MessageBox.h"
#include "framework/testing/FixedClock.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo::testing {

namespace modes {
inline constexpr int64_t P1 = 100, P2 = 600, P3 = 200, P4 = 300;
}  // namespace modes

inline std::filesystem::path ModesSeed() { return ZELQO_RESOURCELOAD_SEED; }

class ResourceLoadFixture : public DemoSpaceFixture {
 protected:
  explicit ResourceLoadFixture(std::filesystem::path seed = ModesSeed())
      : DemoSpaceFixture(std::move(seed)),
        Clock(CDateTime::Create(2010, 3, 10, 14, 0, 0, 0), CTimeSpan(int64_t{0})),
        Installed(Clock) {}

  void SetUp() override {
    DemoSpaceFixture::SetUp();
    if (HasFatalFailure()) return;
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return DialogResult::OK;
    });
  }
  void TearDown() override {
    delete Window;
    Window = nullptr;
    MessageBox::SetPresenter(Previous);
    DemoSpaceFixture::TearDown();
  }

  TfrmResourceLoadGraphs* Make(OperationMode mode = 0, int64_t project = 0) {
    Window = new TfrmResourceLoadGraphs(nullptr, Dispatcher);
    Window->resize(500, 700);
    if (project != 0) Window->SetProject(ProjectOf(project));
    Window->SetOperationMode(mode);
    return Window;
  }
  // An immediate background run, its three synchronised calls served.
  void RunInBackground() {
    Window->Refresh(true);
    Serve(3);
  }
  // Serves that many synchronised calls; one WaitAndProcess may serve several.
  void Serve(size_t calls) {
    for (size_t served = 0; served < calls;) served += Dispatcher->WaitAndProcess();
  }
  Ref<IProject> ProjectOf(int64_t id) {
    const Ref<ObservableCollection>& projects = Master->Projects();
    for (int32_t i = 0; i < projects->Count(); ++i) {
      Ref<IProject> project = Query<IProject>(projects->get_Item(i).ToInterface());
      if (project->get_ID().ToInt64() == id) return project;
    }
    return nullptr;
  }
  // The IDs of the projects the profiler holds, in its order.
  std::vector<int64_t> Profiled() {
    std::vector<int64_t> ids;
    Ref<IProjectList> projects = Window->Profiler()->get_Projects();
    for (int32_t i = 0; i < projects->Count(); ++i)
      ids.push_back(Query<IProject>(projects->get_Item(i).ToInterface())->get_ID().ToInt64());
    return ids;
  }
  size_t Logged(const std::string& operation) {
    size_t n = 0;
    for (const auto& entry : Service->RequestLog()) n += entry.Operation == operation;
    return n;
  }

  FixedClock Clock;
  ScopedClock Installed;
  MessageBoxPresenter Previous;
  std::vector<MessageBoxRequest> Boxes;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  TfrmResourceLoadGraphs* Window = nullptr;
};

}  // namespace zelqo::testing
