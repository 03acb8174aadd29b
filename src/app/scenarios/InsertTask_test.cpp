// Insert in a project window adds the new task after the selected row and its subtree, at the
// selected row's level (the Gantt window's Insert command): with the project's last row
// selected, a child of a summary, the new task is that summary's child too, and the service
// stores it there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/OtherClient.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t NewLineDesign = 300, LineDesign = 301, LayoutDrawings = 302, DesignReview = 305;

class InsertTask : public ::testing::Test, protected DemoDesktop {};

// "Name:level" of each row of the window's tree, in order.
std::vector<std::string> Outline(TfrmDockableGantt* window) {
  std::vector<std::string> rows;
  Ref<ITreeRowList> view = window->TreeControl->get_View();
  for (int32_t i = 0; i < view->Count(); ++i) {
    Ref<ITask> task = Query<ITask>(planner::ShownObject(view->get_Row(i)));
    rows.push_back((task ? task->get_Description().ToUtf8() : std::string("?")) + ":" +
                   std::to_string(view->Level(view->get_Row(i).get())));
  }
  return rows;
}

TEST_F(InsertTask, WithTheLastChildRowSelectedAddsItsSiblingUnderTheSameSummary) {
  std::vector<std::string> outline;
  Ref<contract::Task> stored;
  int64_t inserted = 0;
  const int code = Program.Run(Service->Url(), [&] {
    OtherClient other(Service->Url());
    // The steps stop at the first that fails; the program ends either way.
    [&] {
      ASSERT_TRUE(other.LoggedIn);
      TfrmDockableGantt* window = planner::OpenExpanded(NewLineDesign, LineDesign);
      ASSERT_TRUE(window);
      ASSERT_TRUE(planner::Choose(window, DesignReview));
      window->UpdateActions();
      ASSERT_TRUE(planner::Press(window->ToolBar2, window->acInsertTask));
      const int32_t row = window->TreeControl->get_Current();
      ASSERT_TRUE(planner::ClickCell(window->TreeControl, row, u"Description"));
      planner::Keys(QStringLiteral("Sign off"));
      planner::Key(Qt::Key_Return);
      ASSERT_TRUE(planner::Choose(window, LayoutDrawings));
      outline = Outline(window);
      Ref<ITask> task = Query<ITask>(planner::ShownObject(window->TreeControl->get_View()->get_Row(row)));
      ASSERT_TRUE(task);
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      inserted = task->get_ID().ToInt64();
    }();
    if (inserted > 0) stored = other.Task(NewLineDesign, inserted);
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(outline, (std::vector<std::string>{"Line design:0", "Layout drawings:1", "Weld prototype:1",
                                                "Saw test pieces:1", "Design review:1", "Sign off:1"}));
  ASSERT_TRUE(stored) << "the new task was not stored";
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Sign off");
  EXPECT_EQ(stored->get_ParentID(), LineDesign);
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

}  // namespace
}  // namespace zelqo
