// A task deleted in the project window with its links and requirement: the save stores the
// deletion without a refusal (the service deletes the task's links and requirements with it,
// so the client sends no deletion of its own for them), and a fresh client finds none of
// them. The update-errors window that a refused save opens closes with its button, with
// Escape, and with the project window that saved.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/OtherClient.h"
#include "app/windows/TfrmUpdateErrors.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t NewLineDesign = 300, LineDesign = 301, LayoutDrawings = 302, WeldPrototype = 303,
                  DesignReview = 305;
// Weld prototype's links (from Layout drawings, to Design review) and its requirement.
constexpr int64_t FromLayout = 311, ToReview = 313, WelderClass = 321;

class DeleteTask : public ::testing::Test, protected DemoDesktop {
 protected:
  DeleteTask() { Service->KeepRefusals(true); }

  static TfrmDockableGantt* OpenLineDesign() {
    return planner::OpenExpanded(NewLineDesign, LineDesign);
  }
  static QList<TfrmUpdateErrors*> UpdateErrorWindows() { return MainForm()->findChildren<TfrmUpdateErrors*>(); }
  std::vector<std::string> Refusals() const {
    std::vector<std::string> lines;
    for (const service::RefusedObject& refusal : Service->Refusals()) lines.push_back(refusal.Line());
    return lines;
  }
  // The other program renames Design review, then the planner changes its duration and saves:
  // the service refuses the planner's older version and the window lists it.
  static QPointer<TfrmUpdateErrors> RefusedSave(OtherClient& other, TfrmDockableGantt* window) {
    if (!planner::Type(window, DesignReview, u"Duration", QStringLiteral("3.00:00:00"), LayoutDrawings)) return nullptr;
    if (!other.Rename(NewLineDesign, DesignReview, u"Design review with Bob")) return nullptr;
    window->UpdateActions();
    if (!planner::Press(window->ToolBar1, window->acSaveChanges)) return nullptr;
    if (!planner::WaitUntil([] { return !UpdateErrorWindows().isEmpty(); })) return nullptr;
    return UpdateErrorWindows().front();
  }
};

TEST_F(DeleteTask, ItsLinksAndRequirementGoWithItWithoutARefusal) {
  bool gone = false, pending = true;
  size_t errorWindows = 0;
  std::vector<std::string> descriptions;
  Ref<contract::Dependency> fromLayout, toReview;
  Ref<contract::ResourceRequirement> welder;
  const int code = Program.Run(Service->Url(), [&] {
    [&] {
      TfrmDockableGantt* window = OpenLineDesign();
      ASSERT_TRUE(window);
      ASSERT_TRUE(planner::Choose(window, WeldPrototype));
      window->UpdateActions();
      ASSERT_TRUE(planner::Press(window->ToolBar2, window->acDeleteTask));
      gone = !planner::TaskOf(window, WeldPrototype);
      window->UpdateActions();
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      planner::Settle();
      errorWindows = static_cast<size_t>(UpdateErrorWindows().size());
      pending = window->get_GanttData()->DataChanged();
    }();
    OtherClient other(Service->Url());
    if (other.LoggedIn) {
      descriptions = other.TaskDescriptions(NewLineDesign);
      fromLayout = other.Dependency(NewLineDesign, FromLayout);
      toReview = other.Dependency(NewLineDesign, ToReview);
      welder = other.Requirement(NewLineDesign, WelderClass);
    }
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(gone) << "the task was not deleted";
  EXPECT_EQ(errorWindows, 0u) << "the save of the deletion was refused in part";
  EXPECT_EQ(Refusals(), std::vector<std::string>());
  EXPECT_FALSE(pending) << "the deletion stays pending";
  EXPECT_EQ(std::count(descriptions.begin(), descriptions.end(), "Weld prototype"), 0);
  EXPECT_EQ(descriptions.size(), 4u);
  EXPECT_FALSE(fromLayout);
  EXPECT_FALSE(toReview);
  EXPECT_FALSE(welder);
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

// How the planner closes the update-errors window.
enum class Closing { CloseButton, EscapeKey, ProjectWindowCloses };

class UpdateErrorsWindowCloses : public DeleteTask, public ::testing::WithParamInterface<Closing> {};

TEST_P(UpdateErrorsWindowCloses, ByTheWayThePlannerChooses) {
  bool shown = false, closed = false;
  const int code = Program.Run(Service->Url(), [&] {
    OtherClient other(Service->Url());
    [&] {
      ASSERT_TRUE(other.LoggedIn);
      TfrmDockableGantt* window = OpenLineDesign();
      ASSERT_TRUE(window);
      QPointer<TfrmUpdateErrors> errors = RefusedSave(other, window);
      ASSERT_TRUE(errors);
      shown = errors->isVisible();
      switch (GetParam()) {
        case Closing::CloseButton: {
          QPushButton* close = errors->findChild<QPushButton*>(QStringLiteral("btnClose"));
          ASSERT_TRUE(close) << "the window has no close button";
          QTest::mouseClick(close, Qt::LeftButton);
          break;
        }
        case Closing::EscapeKey:
          errors->activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(errors));
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : errors.data(), Qt::Key_Escape);
          break;
        case Closing::ProjectWindowCloses:
          // The refused change is not saved: the close question is answered No.
          Program.BoxAnswer = DialogResult::No;
          planner::CloseProjectWindow(NewLineDesign);
          break;
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      planner::Settle();
      closed = !errors || !errors->isVisible();
    }();
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(closed) << "the update-errors window stays open";
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdateErrorsWindowCloses,
                         ::testing::Values(Closing::CloseButton, Closing::EscapeKey, Closing::ProjectWindowCloses),
                         [](const ::testing::TestParamInfo<Closing>& info) {
                           switch (info.param) {
                             case Closing::CloseButton:
                               return std::string("CloseButton");
                             case Closing::EscapeKey:
                               return std::string("EscapeKey");
                             case Closing::ProjectWindowCloses:
                               return std::string("ProjectWindowCloses");
                           }
                           return std::string();
                         });

}  // namespace
}  // namespace zelqo
