// The service out of reach under the program: zelqo-service runs as its own process and is
// killed (nothing listens) or paused (it takes the request and never answers) while the
// planner works. Opening a project then says what a failed save says, in a plain box, never
// the crash report; a save that waits shows that it waits (the wait cursor, the seconds in
// the status bar) and ends as the service answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/DemoService.h"
#include "app/testing/DesktopProgram.h"
#include "app/windows/TfrmCrashReport.h"
#include "framework/testing/FixedClock.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"
#include "service/testing/WaitingRequests.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t WorkshopExtension = 100, NewLineDesign = 300, LineDesign = 301, LayoutDrawings = 302,
                  DesignReview = 305;

class ServiceOutOfReach : public ::testing::Test {
 protected:
  void SetUp() override {
    Service = std::make_unique<ServiceProcess>(
        std::vector<std::string>{"--port", "0", "--db", (Folder.Path() / "service.db").string(), "--seed",
                                 (DemoFolder() / "seed.xml").string()});
    Service->WaitUntilListening();
    Program.UseSettings(DemoFolder() / "Zarn.xml");
    // The crash report is a dialog: it is counted and closed.
    Program.Dialogs = [this](QDialog& dialog) {
      if (dynamic_cast<TfrmCrashReport*>(&dialog)) ++CrashReports;
      return static_cast<int>(QDialog::Rejected);
    };
  }

  FixedClock Clock{CDateTime::Create(2039, 12, 1, 9, 0, 0, 0), CTimeSpan(int64_t{0})};
  ScopedClock Installed{Clock};
  TestFolder Folder{"zelqo-service-out-of-reach"};
  std::unique_ptr<ServiceProcess> Service;
  DesktopProgram Program;
  int CrashReports = 0;
};

TEST_F(ServiceOutOfReach, OpeningAProjectSaysSoInAPlainBox) {
  bool opened = true;
  std::vector<std::string> boxes;
  const int code = Program.Run(Service->Url(), [&] {
    Service->Kill();
    const size_t before = Program.Boxes.size();
    opened = planner::OpenFromList(WorkshopExtension) != nullptr;
    for (size_t i = before; i < Program.Boxes.size(); ++i) boxes.push_back(BoxText(Program.Boxes[i]));
    MainForm()->close();
  });
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(opened);
  EXPECT_EQ(CrashReports, 0) << "the crash report shows for a service out of reach";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("An error occured while communicating with the server"), std::string::npos) << boxes[0];
}

TEST_F(ServiceOutOfReach, ASaveThatWaitsShowsItWaitsUntilTheAnswerComes) {
  bool saved = false, cursorDuringWait = false, cursorAfter = true;
  std::string panelDuringWait, panelAfter;
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDockableGantt* window = planner::OpenExpanded(NewLineDesign, LineDesign);
    ASSERT_TRUE(window);
    ASSERT_TRUE(planner::Type(window, LayoutDrawings, u"Description", QStringLiteral("Layout drawings v2"), DesignReview));
    window->UpdateActions();

    // The service takes the save and stays silent until the window has shown the wait.
    Service->Pause();
    QLabel* panel = MainForm()->StatusPanels[0];
    std::mutex lock;
    std::condition_variable shownChanged;
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!panel->text().startsWith(QStringLiteral("Waiting for the service: "))) return;
      watch.stop();
      panelDuringWait = panel->text().toStdString();
      cursorDuringWait = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      std::lock_guard guard(lock);
      shown = true;
      shownChanged.notify_all();
    });
    watch.start(20);
    // The service goes on once the window has shown the wait, or after ten seconds of
    // waiting for it (well inside the channel's own time-out).
    std::thread resume([&] {
      WaitForWaitingRequest(Service->Port());
      std::unique_lock guard(lock);
      shownChanged.wait_for(guard, std::chrono::seconds(10), [&] { return shown; });
      Service->Resume();
    });
    EXPECT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
    resume.join();
    watch.stop();
    saved = !window->get_GanttData()->DataChanged();
    panelAfter = panel->text().toStdString();
    cursorAfter = QApplication::overrideCursor() != nullptr;
    planner::CloseProjectWindow(NewLineDesign);
    MainForm()->close();
  });
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(code, 0);
  EXPECT_NE(panelDuringWait.find("Waiting for the service: "), std::string::npos)
      << "the status bar never said that the save waits";
  EXPECT_TRUE(cursorDuringWait) << "no wait cursor while the save waits";
  EXPECT_TRUE(saved) << "the save did not end once the service answered";
  EXPECT_EQ(panelAfter.find("Waiting"), std::string::npos) << panelAfter;
  EXPECT_FALSE(cursorAfter) << "the wait cursor stays";
  EXPECT_EQ(CrashReports, 0);
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

}  // namespace
}  // namespace zelqo
