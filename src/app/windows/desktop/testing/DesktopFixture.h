// The desktop's tests: the spaces of desktop-seed.xml in the local service started
// in-process, the space "Team" loaded into a master data module, the clock at 2010-03-10
// 12:00, message boxes and modal dialogs answered by the test, and a fake resource-load
// window that records what the windows ask of it (plugged in by PlugLoadWindow).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "app/startup/StartupSequence.h"
#include "app/testing/SpaceFixture.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "forms/services/MessageBox.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/testing/BuildPaths.h"
#include "grid/TTreeControl.h"
#include "forms/services/ModalRunner.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/TProjectList.h"

namespace zelqo::testing {

namespace desktopseed {
inline constexpr int64_t Team = 5, Plant = 6;
inline constexpr int64_t Owner = 1, AnnLee = 2, Bob = 3;
inline constexpr int64_t P1 = 100, P2 = 150, P3 = 160, Line = 400, Line2 = 450;
}  // namespace desktopseed

// What the windows ask of the resource-load window, in order, into a shared event list.
class FakeLoadWindow : public QWidget, public IResourceLoadWindow {
 public:
  FakeLoadWindow(QWidget* owner, std::vector<std::string>& events) : QWidget(owner), Events_(events) {
    setObjectName(QStringLiteral("FakeLoadWindow"));
    setWindowTitle(QStringLiteral("Resource load"));
  }
  void SetProject(const Ref<IProject>& project) override {
    Project = project;
    Events_.push_back("SetProject " + (project ? project->get_Description().ToUtf8() : std::string("none")));
  }
  void SetOperationMode(OperationMode mode) override {
    Mode = mode;
    Events_.push_back("SetOperationMode " + std::to_string(mode.Value));
  }
  void Refresh(bool reschedule, bool resetDate) override {
    Events_.push_back("Refresh " + std::to_string(reschedule) + " " + std::to_string(resetDate));
  }
  void Refresh(bool immediate) override { Events_.push_back(immediate ? "Refresh(true)" : "Refresh(false)"); }
  void Unload() override { Events_.push_back("Unload"); }
  void Reload() override { Events_.push_back("Reload"); }
  void RunThread() override { Events_.push_back("RunThread"); }
  bool ProfileDataValid() override { return Valid; }
  Ref<IProjectStatistics> ProjectStatistics(const Ref<IProject>& project) override {
    if (!Valid || MakeSpanStop.Ticks() == 0) return nullptr;
    return MakeRef<zelqo::ProjectStatistics>(project, TimeInterval::Create(project->get_ReleaseDate(), MakeSpanStop),
                                             CTimeSpan(int64_t{0}), CTimeSpan(int64_t{0}), nullptr);
  }
  QWidget* Widget() override { return this; }

  Ref<IProject> Project;
  OperationMode Mode{0};
  bool Valid = true;
  // The stop of every project's make span; the empty date: no statistics.
  CDateTime MakeSpanStop;

 private:
  std::vector<std::string>& Events_;
};

// Shows and hides into the event list.
class FakeSplash : public IStartupSplash {
 public:
  explicit FakeSplash(std::vector<std::string>& events) : Events_(events) {}
  void ShowSplash() override { Events_.push_back("show splash"); }
  void HideSplash() override { Events_.push_back("hide splash"); }

 private:
  std::vector<std::string>& Events_;
};

class DesktopFixture : public SpaceFixture {
 protected:
  DesktopFixture() : Clock(CDateTime::Create(2010, 3, 10, 12, 0, 0, 0), CTimeSpan(int64_t{0})), Installed(Clock) {
    SeedFile = build_paths::DesktopSeed;
  }
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    PreviousPresenter = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return Answer;
    });
    PreviousRunner = SetModalRunner([this](QDialog& dialog) { return RunDialog ? RunDialog(dialog) : QDialog::Rejected; });
  }
  void TearDown() override {
    for (QWidget* window : Windows) delete window;
    Windows.clear();
    SetResourceLoadWindowFactory({});
    SetModalRunner(PreviousRunner);
    MessageBox::SetPresenter(PreviousPresenter);
    // A space switch replaced the module of the fixture.
    if (Ref<TdmMaster> current = dmMaster(); current && current != Master) current->DataModuleDestroy();
    SpaceFixture::TearDown();
  }

  // From now on the windows make FakeLoadWindows; the last one made is LoadWindow.
  void PlugLoadWindow() {
    SetResourceLoadWindowFactory([this](QWidget* owner) {
      LoadWindow = new FakeLoadWindow(owner, Events);
      return LoadWindow;
    });
  }
  // A window freed at the end of the test, unless it went before.
  template <class W>
  W* Keep(W* window) {
    Windows.push_back(window);
    return window;
  }
  // The decoded in parameters of the requests of that operation, in order.
  std::vector<std::vector<service::ReceivedValue>> Calls(const std::string& operation) const {
    std::vector<std::vector<service::ReceivedValue>> calls;
    for (const service::ReceivedCall& call : Service->ReceivedCalls())
      if (call.Operation == operation) calls.push_back(call.Ins);
    return calls;
  }
  static int64_t IntOf(const service::ReceivedValue& value) { return std::get<int64_t>(value); }
  static std::string TextOf(const service::ReceivedValue& value) { return std::get<CString>(value).ToUtf8(); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    // A box with one text has it as its caption.
    for (const MessageBoxRequest& box : Boxes) texts.push_back((box.Text.IsNull() ? box.Caption : box.Text).ToUtf8());
    return texts;
  }
  // The text a grid's row shows in a column, as it paints it.
  static std::string Shown(TTreeControl* grid, int32_t row, int32_t column) {
    grid->Initialize();
    Ref<ITreeCell> cell = grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
    CObject result;
    bool applied = false;
    cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), result, applied);
    return result.IsNull() ? std::string() : result.ToString().ToUtf8();
  }
  static int32_t RowCount(TTreeControl* grid) {
    grid->Initialize();
    return grid->get_View() ? grid->get_View()->Count() : 0;
  }
  Ref<IProject> ProjectOf(int64_t id) const {
    Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(CObject(id));
    return module ? module->Project() : nullptr;
  }

  // The project's deletion sent to the service by the client alone: the master data module
  // keeps the project until it loads the project list again.
  void DeleteOnTheService(int64_t projectId) {
    Remote->ClearUpdates();
    Remote->AddProjectUpdate(ProjectOf(projectId), ListChangedType::ItemDeleted);
    ASSERT_TRUE(Remote->ApplyLocalUpdates());
  }

  FixedClock Clock;
  ScopedClock Installed;
  std::vector<std::string> Events;
  FakeLoadWindow* LoadWindow = nullptr;
  DialogResult Answer = DialogResult::OK;
  std::vector<MessageBoxRequest> Boxes;
  std::function<int(QDialog&)> RunDialog;
  MessageBoxPresenter PreviousPresenter;
  ModalRunner PreviousRunner;
  std::vector<QPointer<QWidget>> Windows;
};

}  // namespace zelqo::testing
