// The resource-load window's tests: the local service started in-process from a seed (the
// mode seed by default: P1 and P2 Released, P3 Released and Started, P4 Scheduling), logged
// in with the demo login and loaded into a master data module, the clock standing still at
// 2010-03-10 14:00 (so only immediate requests start a background run). The window made by
// Make() reaches the GUI thread through a manual dispatcher: RunInBackground() asks for an
// immediate run and serves its synchronised calls.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "forms/services/MessageBox.h"
#include "framework/testing/FixedClock.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo::testing {

namespace modes {
inline constexpr int64_t P1 = 100, P2 = 600, P3 = 200, P4 = 300;
}  // namespace modes

inline std::filesystem::path ModesSeed() { return ZELQO_RESOURCELOAD_SEED; }

class ResourceLoadFixture : public ::testing::Test {
 protected:
  explicit ResourceLoadFixture(std::filesystem::path seed = ModesSeed())
      : Seed_(std::move(seed)),
        Clock(CDateTime::Create(2010, 3, 10, 14, 0, 0, 0), CTimeSpan(int64_t{0})),
        Installed(Clock) {}

  void SetUp() override {
    Service = StartDemoService(Seed_);
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", Service->Url()},
                                  MakeRef<TManualDispatcher>());
    SetRemoteData(Remote);
    const StoredLogin login = DemoLogin();
    ASSERT_TRUE(Remote->Login(login.Username, login.Password, false));
    Remote->ServerUpdates.set_Active(false);
    Master = MakeRef<TdmMaster>();
    SetDmMaster(Master);
    Master->LoadData();
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return DialogResult::OK;
    });
  }
  void TearDown() override {
    delete Window;
    Window = nullptr;
    MessageBox::SetPresenter(Previous);
    Master->DataModuleDestroy();
    Master = nullptr;
    SetDmMaster(nullptr);
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    Remote = nullptr;
    Service->Stop();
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

  std::filesystem::path Seed_;
  FixedClock Clock;
  ScopedClock Installed;
  std::unique_ptr<service::TLocalService> Service;
  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;
  MessageBoxPresenter Previous;
  std::vector<MessageBoxRequest> Boxes;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  TfrmResourceLoadGraphs* Window = nullptr;
};

}  // namespace zelqo::testing
