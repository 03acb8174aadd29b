// Two clients on one space: the program with a project window open, and another program of
// the same planner that saves a task or the project. The open window shows the other's save
// through the service's push; when both change the same task and the program saves second,
// its window lists the refused task, its change stays pending, and the save after the push
// stores both; a change of the project's properties stays on top of the other's pushed one.
//
// The other program speaks to the service at the wire: one program per process holds the
// process-wide service client and master data that the windows use.
#include <gtest/gtest.h>

#include <QPointer>

#include <string>
#include <vector>

#include "app/modules/TServerUpdateFailed.h"
#include "app/scenarios/testing/DemoDesktop.h"
#include "app/testing/OtherClient.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/windows/TfrmUpdateErrors.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t NewLineDesign = 300, LineDesign = 301, DesignReview = 305, LayoutDrawings = 302;
constexpr int64_t Hour = CTimeSpan::TicksPerHour;

class TwoClients : public ::testing::Test, protected DemoDesktop {
 protected:
  // Opens New line design with its summary expanded.
  TfrmDockableGantt* OpenLineDesign() {
    TfrmDockableGantt* window = planner::OpenFromList(NewLineDesign);
    if (!window || !planner::Choose(window, LineDesign)) return nullptr;
    window->UpdateActions();
    return planner::Press(window->ToolBar2, window->acExpandTask) ? window : nullptr;
  }
  // The update-errors windows open over the main window.
  static QList<TfrmUpdateErrors*> UpdateErrorWindows() { return MainForm()->findChildren<TfrmUpdateErrors*>(); }
  // "Type|Message" of each refusal the window lists.
  static std::vector<std::string> Listed(TfrmUpdateErrors* window) {
    std::vector<std::string> lines;
    planner::RowShowing(window->MessageGrid, [&](const Ref<IBaseInterface>& shown) {
      if (auto* failed = dynamic_cast<TServerUpdateFailed*>(shown.get()))
        lines.push_back(failed->get_TypeName().ToUtf8() + "|" + failed->get_Message().ToUtf8());
      return false;
    });
    return lines;
  }
};

TEST_F(TwoClients, TheOpenWindowShowsTheOthersSaveThroughThePush) {
  bool shown = false;
  const int code = Program.Run(Service->Url(), [&] {
    OtherClient other(Service->Url());
    ASSERT_TRUE(other.LoggedIn);
    TfrmDockableGantt* window = OpenLineDesign();
    ASSERT_TRUE(window);
    ASSERT_TRUE(other.Rename(NewLineDesign, DesignReview, u"Design review with Bob"));
    shown = planner::WaitUntil([&] {
      return planner::TaskOf(window, DesignReview)->get_Description() == CString(u"Design review with Bob");
    });
    // Nothing of the planner's own to save.
    window->UpdateActions();
    EXPECT_FALSE(window->acSaveChanges->isEnabled());
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(shown) << "the open window never showed the other's save";
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

TEST_F(TwoClients, BothChangeOneTaskTheSecondIsToldAndNeitherLosesTheOthersChange) {
  std::vector<std::string> listed;
  int64_t durationAfterRefusal = 0, durationAfterPush = 0;
  bool pendingAfterRefusal = false, pushShown = false, secondSaveEnabled = false;
  Ref<contract::Task> stored;
  size_t windowsAfterSecondSave = 0;
  const int code = Program.Run(Service->Url(), [&] {
    OtherClient other(Service->Url());
    // The steps stop at the first that fails; the program ends either way.
    [&] {
      ASSERT_TRUE(other.LoggedIn);
      TfrmDockableGantt* window = OpenLineDesign();
      ASSERT_TRUE(window);
      ASSERT_TRUE(planner::Type(window, DesignReview, u"Duration", QStringLiteral("3.00:00:00"), LayoutDrawings));
      ASSERT_TRUE(planner::WaitUntil([&] {
        window->UpdateActions();
        return window->acSaveChanges->isEnabled();
      }));
      // The other program saves the same task first; the planner's Save goes before the
      // service's push of it has come in.
      ASSERT_TRUE(other.Rename(NewLineDesign, DesignReview, u"Design review with Bob"));
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      ASSERT_TRUE(planner::WaitUntil([] { return !UpdateErrorWindows().isEmpty(); }));
      QPointer<TfrmUpdateErrors> errors = UpdateErrorWindows().front();
      listed = Listed(errors);
      durationAfterRefusal = planner::TaskOf(window, DesignReview)->get_Duration().Ticks();
      window->UpdateActions();
      pendingAfterRefusal = window->acSaveChanges->isEnabled();

      pushShown = planner::WaitUntil([&] {
        return planner::TaskOf(window, DesignReview)->get_Description() == CString(u"Design review with Bob");
      });
      durationAfterPush = planner::TaskOf(window, DesignReview)->get_Duration().Ticks();
      errors->close();
      planner::Settle();
      window->UpdateActions();
      secondSaveEnabled = window->acSaveChanges->isEnabled();
      ASSERT_TRUE(secondSaveEnabled) << "nothing left to save after the push";
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      windowsAfterSecondSave = static_cast<size_t>(UpdateErrorWindows().size());
    }();
    stored = other.Task(NewLineDesign, DesignReview);
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(listed, (std::vector<std::string>{"Task|Failed to update task 'Design review'"}));
  EXPECT_EQ(durationAfterRefusal, 24 * Hour) << "the refused change was not kept";
  EXPECT_TRUE(pendingAfterRefusal) << "Save was not enabled after the refusal";
  EXPECT_TRUE(pushShown) << "the other's change never showed";
  EXPECT_EQ(durationAfterPush, 24 * Hour) << "the push overwrote the planner's change";
  EXPECT_EQ(windowsAfterSecondSave, 0u) << "the save after the push was refused";
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Design review with Bob");
  EXPECT_EQ(stored->get_Duration()->get_Ticks(), 24 * Hour);
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

TEST_F(TwoClients, BothChangeTheProjectsPropertiesAndThePushKeepsThePlannersChange) {
  Program.Dialogs = [](QDialog& dialog) {
    auto* properties = dynamic_cast<TfrmProjectProps*>(&dialog);
    if (!properties) {
      ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
      return int{QDialog::Rejected};
    }
    properties->edDaysPerMonth->setText(QStringLiteral("22"));
    QTest::mouseClick(properties->btnOK, Qt::LeftButton);
    return properties->result();
  };
  bool pending = false, pushShown = false, pendingAfterPush = false;
  int32_t daysAfterPush = 0;
  size_t windowsAfterSave = 0;
  Ref<contract::Project> stored;
  const int code = Program.Run(Service->Url(), [&] {
    OtherClient other(Service->Url());
    // The steps stop at the first that fails; the program ends either way.
    [&] {
      ASSERT_TRUE(other.LoggedIn);
      TfrmDockableGantt* window = OpenLineDesign();
      ASSERT_TRUE(window);
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acProjectProperties));
      window->UpdateActions();
      pending = window->acSaveChanges->isEnabled();
      ASSERT_TRUE(pending) << "the properties dialog left nothing to save";

      ASSERT_TRUE(other.Save(other.Project(NewLineDesign), contract::UpdateState_Modified,
                             [](contract::Project& p) { p.set_Description(CString(u"New line design B")); }));
      Ref<IProject> project = window->get_GanttData()->Project();
      pushShown = planner::WaitUntil([&] { return project->get_Description() == CString(u"New line design B"); });
      daysAfterPush = Query<IExtendedProjectDataModel>(project)->get_DaysPerMonth();
      window->UpdateActions();
      pendingAfterPush = window->acSaveChanges->isEnabled();
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      windowsAfterSave = static_cast<size_t>(UpdateErrorWindows().size());
    }();
    stored = other.Project(NewLineDesign);
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(pushShown) << "the other's name never showed";
  EXPECT_EQ(daysAfterPush, 22) << "the push overwrote the planner's change";
  EXPECT_TRUE(pendingAfterPush) << "the planner's change was no longer pending";
  EXPECT_EQ(windowsAfterSave, 0u) << "the save after the push was refused";
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "New line design B");
  EXPECT_EQ(stored->get_DaysPerMonth(), 22);
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

}  // namespace
}  // namespace zelqo
