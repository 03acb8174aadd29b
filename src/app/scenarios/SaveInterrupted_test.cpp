// A save that the service does not see through: zelqo-service runs as its own process over a
// database file and goes away as the planner saves, either before Save is pressed or with the
// save already sent and unread. The window says so, the edits stay pending (Save stays
// enabled, nothing typed is lost) and the service holds none of them; once the service runs
// again on the same port and database, the same Save stores them, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/OtherClient.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/DemoService.h"
#include "app/testing/DesktopProgram.h"
#include "framework/testing/FixedClock.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"
#include "service/testing/WaitingRequests.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t NewLineDesign = 300, LineDesign = 301, LayoutDrawings = 302, DesignReview = 305;

// How the service goes away.
enum class Going {
  // Killed before Save is pressed: nothing listens on the port.
  BeforeTheSave,
  // Stopped before Save is pressed and killed once the save waits unread in its socket.
  WithTheSaveUnread,
};

struct Interruption {
  const char* name;
  Going going;
};

// The tasks' descriptions of the project as a client of its own finds them, sorted.
std::vector<std::string> StoredDescriptions(const std::string& url) {
  OtherClient reader(url);
  EXPECT_TRUE(reader.LoggedIn);
  return reader.LoggedIn ? reader.TaskDescriptions(NewLineDesign) : std::vector<std::string>();
}

class SaveInterrupted : public ::testing::TestWithParam<Interruption> {
 protected:
  void SetUp() override {
    Start({"--port", "0", "--db", Database(), "--seed", (DemoFolder() / "seed.xml").string()});
    Program.UseSettings(DemoFolder() / "Zarn.xml");
  }

  std::string Database() const { return (Folder.Path() / "service.db").string(); }
  void Start(std::vector<std::string> arguments) {
    Service = std::make_unique<ServiceProcess>(std::move(arguments));
    Service->WaitUntilListening();
  }
  // The service goes away as the case says while the planner presses Save.
  void SaveWhileTheServiceGoes(TfrmDockableGantt* window) {
    if (GetParam().going == Going::BeforeTheSave) {
      Service->Kill();
      EXPECT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      return;
    }
    Service->Pause();
    bool waited = false;
    std::thread killer([&] {
      waited = WaitForWaitingRequest(Service->Port());
      Service->Kill();
    });
    EXPECT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
    killer.join();
    EXPECT_TRUE(waited) << "the save never reached the stopped service";
  }

  FixedClock Clock{CDateTime::Create(2039, 12, 1, 9, 0, 0, 0), CTimeSpan(int64_t{0})};
  ScopedClock Installed{Clock};
  TestFolder Folder{"zelqo-save-interrupted"};
  std::unique_ptr<ServiceProcess> Service;
  DesktopProgram Program;
};

TEST_P(SaveInterrupted, TheEditsStayPendingAndTheSaveSucceedsOnceTheServiceIsBack) {
  bool pendingAfterFailure = false, saveEnabledAfterFailure = false, pendingAfterSecondSave = true;
  std::vector<std::string> boxesOfTheFailure, storedAfterFailure, shown, storedBefore;
  std::string url;
  const int code = Program.Run(Service->Url(), [&] {
    url = Service->Url();
    storedBefore = StoredDescriptions(url);
    TfrmDockableGantt* window = planner::OpenExpanded(NewLineDesign, LineDesign);
    ASSERT_TRUE(window);
    // A rename and a new task after the last one.
    ASSERT_TRUE(planner::Type(window, LayoutDrawings, u"Description", QStringLiteral("Layout drawings v2"), DesignReview));
    window->UpdateActions();
    ASSERT_TRUE(planner::Press(window->ToolBar2, window->acInsertTask));
    ASSERT_TRUE(planner::ClickCell(window->TreeControl, window->TreeControl->get_Current(), u"Description"));
    planner::Keys(QStringLiteral("Order steel"));
    planner::Key(Qt::Key_Return);
    ASSERT_TRUE(planner::Choose(window, LayoutDrawings));

    const size_t boxesBefore = Program.Boxes.size();
    SaveWhileTheServiceGoes(window);
    for (size_t i = boxesBefore; i < Program.Boxes.size(); ++i) boxesOfTheFailure.push_back(BoxText(Program.Boxes[i]));
    pendingAfterFailure = window->get_GanttData()->DataChanged();
    window->UpdateActions();
    saveEnabledAfterFailure = window->acSaveChanges->isEnabled();

    // The service runs again over the same database and port.
    Start({"--port", std::to_string(Service->Port()), "--db", Database()});
    storedAfterFailure = StoredDescriptions(url);
    EXPECT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
    pendingAfterSecondSave = window->get_GanttData()->DataChanged();
    Ref<ITaskList> tasks = window->get_GanttData()->Project()->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i) shown.push_back(tasks->get_Item_task(i)->get_Description().ToUtf8());
    std::sort(shown.begin(), shown.end());
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  // The window says so, once.
  ASSERT_EQ(boxesOfTheFailure.size(), 1u) << "the window says nothing of the failed save";
  EXPECT_NE(boxesOfTheFailure[0].find("An error occured while communicating with the server"), std::string::npos)
      << boxesOfTheFailure[0];
  EXPECT_TRUE(pendingAfterFailure);
  EXPECT_TRUE(saveEnabledAfterFailure);
  // Nothing half-stored.
  EXPECT_EQ(storedAfterFailure, storedBefore);
  EXPECT_FALSE(pendingAfterSecondSave);
  for (size_t i = 1; i < Program.Boxes.size(); ++i) ADD_FAILURE() << "box after the failure: " << BoxText(Program.Boxes[i]);

  // A fresh client finds every edit, each once, as the window shows them.
  const std::vector<std::string> stored = StoredDescriptions(url);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "Layout drawings v2"), 1);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "Order steel"), 1);
  EXPECT_EQ(stored.size(), storedBefore.size() + 1);
  EXPECT_EQ(stored, shown);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, SaveInterrupted,
                         ::testing::Values(Interruption{"TheServiceIsGoneBeforeTheSave", Going::BeforeTheSave},
                                           Interruption{"TheServiceGoesWithTheSaveUnread", Going::WithTheSaveUnread}),
                         [](const ::testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
