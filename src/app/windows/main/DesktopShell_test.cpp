// The desktop shell's critical-chain dialog, asked by a project's rescheduling: the dialog
// is the main window's, starts with the buffer kinds the module kept and hands back what
// the user chose; and the resource-load refresh that a merge asks for.
#include "app/windows/main/DesktopShell.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "app/testing/SpaceFixture.h"
#include "app/windows/CCSchedulerDialog.h"
#include "app/modules/AppShell.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "forms/services/ModalRunner.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

struct Shown {
  QWidget* owner;
  int32_t mask;  // the buffer kinds checked when it opened
};

class DesktopShellDialogs : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    InstallDesktopShell(Window);
  }
  void TearDown() override {
    RemoveDesktopShell();
    SpaceFixture::TearDown();
  }

  testing::SettingsFolders Folders;
  TSettings Settings{nullptr, Folders.Location()};
  TMainForm Window{Settings};
};

TEST_F(DesktopShellDialogs, TheCriticalChainDialogOfARescheduleKeepsTheBufferKindsChosen) {
  Ref<TGanttDataModule> frame = Master->DataModuleOf(CObject(testing::appseed::FrameProject));
  frame->Load();
  frame->BeginUpdate();
  frame->Project()->set_ScheduleEngine(ScheduleEngine(6));
  frame->EndUpdate(true);

  // The user leaves out the feeding buffers and clears, then closes the dialog shown again.
  std::vector<Shown> shown;
  const char* const clicks[] = {"Button2", "Button3"};
  ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
    auto& ccDialog = dynamic_cast<TfrmRunCCScheduler&>(dialog);
    shown.push_back({dialog.parentWidget(), ccDialog.SelectedBufferTypes()});
    ccDialog.show();
    if (shown.size() == 1) ccDialog.FeedingBuffers->setChecked(false);
    QTest::mouseClick(ccDialog.findChild<QPushButton*>(QString::fromUtf8(clicks[shown.size() - 1])), Qt::LeftButton);
    return ccDialog.result();
  });
  frame->Reschedule({}, {});
  SetModalRunner(previous);

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].owner, &Window);
  EXPECT_EQ(shown[0].mask, 7);
  EXPECT_EQ(shown[1].mask, 5);
  EXPECT_EQ(frame->SelectedBufferTypes(), 5);
  frame->CancelUpdates();
  frame->Unload();
}

// Counts the deferred refreshes asked of it.
class CountingLoadWindow : public IResourceLoadWindow {
 public:
  void SetProject(const Ref<IProject>&) override {}
  void SetOperationMode(OperationMode) override {}
  void Refresh(bool, bool) override {}
  void Refresh(bool immediate) override { immediate ? ++Immediate : ++Deferred; }
  void Unload() override {}
  void Reload() override {}
  void RunThread() override {}
  bool ProfileDataValid() override { return true; }
  Ref<IProjectStatistics> ProjectStatistics(const Ref<IProject>&) override { return nullptr; }
  QWidget* Widget() override { return nullptr; }
  int Immediate = 0, Deferred = 0;
};

TEST_F(DesktopShellDialogs, AResourceLoadRefreshIsADeferredRunOfTheDesktopsLoadWindow) {
  AppShell()->RefreshResourceLoad();  // none yet: nothing happens
  CountingLoadWindow window;
  SetResourceLoadGraphs(&window);
  AppShell()->RefreshResourceLoad();
  SetResourceLoadGraphs(nullptr);
  EXPECT_EQ(window.Deferred, 1);
  EXPECT_EQ(window.Immediate, 0);
}

}  // namespace
}  // namespace zelqo
