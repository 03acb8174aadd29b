// Two clients on one space: the program with a project window open, and another program of
// the same planner that saves a task. The open window shows the other's save through the
// service's push.
//
// The other program speaks to the service at the wire: one program per process holds the
// process-wide service client and master data that the windows use.
#include <gtest/gtest.h>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/OtherClient.h"
#include "app/scenarios/testing/PlannerHands.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t NewLineDesign = 300, LineDesign = 301, DesignReview = 305;

class TwoClients : public ::testing::Test, protected DemoDesktop {
 protected:
  // Opens New line design with its summary expanded.
  TfrmDockableGantt* OpenLineDesign() {
    TfrmDockableGantt* window = planner::OpenFromList(NewLineDesign);
    if (!window || !planner::Choose(window, LineDesign)) return nullptr;
    window->UpdateActions();
    return planner::Press(window->ToolBar2, window->acExpandTask) ? window : nullptr;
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

}  // namespace
}  // namespace zelqo
