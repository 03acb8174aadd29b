// The resource-load window's tests: the demo space (DemoSpaceFixture) from a seed (the mode
// seed by default: P1 and P2 Released, P3 Released and Started, P4 Scheduling), the clock
// standing still at
// 2010-03-10 14:00 (so only immediate requests start a background run). The window made by
// Make() reaches the GUI thread through a manual dispatcher: RunInBackground() asks for an
// immediate run and serves its synchronised calls; StartRun() and ServeUntilRunEnds() serve
// one run in two halves, so that the GUI thread can work while it goes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/DemoSpaceFixture.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "forms/services/MessageBox.h"
#include "framework/testing/BuildPaths.h"
#include "framework/testing/FixedClock.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo::testing {

namespace modes {
inline constexpr int64_t P1 = 100, P2 = 600, P3 = 200, P4 = 300;
}  // namespace modes

inline std::filesystem::path ModesSeed() { return build_paths::ResourceLoadSeed; }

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
  // Serves exactly that many synchronised calls, one at a time: a run's next call may already
  // wait behind the one served, and serving it too would leave a later Serve waiting for a
  // call that never comes. A call that does not come within RunStepTimeout fails the test.
  void Serve(size_t calls) {
    for (size_t served = 0; served < calls; ++served) {
      if (!Dispatcher->WaitAndProcessOneFor(RunStepTimeout)) {
        ADD_FAILURE() << "synchronised call " << served + 1 << " of " << calls << " did not come within "
                      << RunStepTimeout.count() << " s";
        return;
      }
    }
  }
  // An immediate run, served up to its PrepareRun: the run then goes on on the thread. Call
  // it after a run that did not fail; a run that fails here fails with its message.
  ::testing::AssertionResult StartRun() {
    Window->Refresh(true);
    ::testing::AssertionResult served =
        ServeWhile([this] { return !Window->RunActive() && !Window->RunFailed(); }, "start");
    return served ? RunNotFailed() : served;
  }
  // Serves synchronised calls until the run ended: whole, stopped for the GUI thread's
  // changes, or failed. The end is watched, not counted: a failed run ends with one call (its
  // error) in place of two. A failed run fails with its message.
  ::testing::AssertionResult ServeUntilRunEnds() {
    ::testing::AssertionResult served = ServeWhile([this] { return Window->RunActive(); }, "end");
    return served ? RunNotFailed() : served;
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

  // The longest wait for a synchronised call or for a run to start or end: a hang fails the
  // test with its reason rather than stopping the suite. Far above a run's time in a
  // sanitized build on a loaded machine.
  static constexpr std::chrono::seconds RunStepTimeout{120};

  FixedClock Clock;
  ScopedClock Installed;
  MessageBoxPresenter Previous;
  std::vector<MessageBoxRequest> Boxes;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  TfrmResourceLoadGraphs* Window = nullptr;

 private:
  ::testing::AssertionResult ServeWhile(const std::function<bool()>& waiting, const char* step) {
    const auto deadline = std::chrono::steady_clock::now() + RunStepTimeout;
    while (waiting()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        return ::testing::AssertionFailure()
               << "the run did not " << step << " within " << RunStepTimeout.count() << " s";
      Dispatcher->WaitAndProcessOneFor(left);
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult RunNotFailed() {
    if (!Window->RunFailed()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the run failed: " << Window->lblInformation->text().toStdString();
  }
};

}  // namespace zelqo::testing
