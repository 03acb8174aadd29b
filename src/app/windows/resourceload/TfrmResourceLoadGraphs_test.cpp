/*
 * Runs the resource-load window's profiler in its three modes and checks which projects are
 * profiled, what the window shows afterwards and how the GUI thread and the profiler thread share
 * the results. Without RunThread a run happens on the calling thread and its results can be read
 * at once. With it, PrepareRun and the closing steps wait until the test serves them, so a test
 * must serve before it looks at the window. HeldRun enters a run through the RunFault hook, which
 * RunProfiler calls with its locks taken, so the middle of a run can be checked without guessing
 * at timing.
 */
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QToolBar>

#include <unistd.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/windows/project/TfrmScheduleMessages.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "app/windows/resourceload/testing/ResourceLoadFixture.h"
#include "forms/services/ModalRunner.h"
#include "framework/system/CException.h"
#include "framework/system/DateExtensions.h"
#include "projectmodel/Factory.h"
#include "timebar/TTimebar.h"

namespace zelqo::testing {
namespace {

using ResourceLoadModes = ResourceLoadFixture;
using ResourceLoadHorizonTest = ResourceLoadFixture;
using ResourceLoadThread = ResourceLoadFixture;

// Mode 0 leaves P4 out, so its status is not plain Released; mode 2 takes it in as the window's
// own project, and mode 1 profiles it alone.
TEST_F(ResourceLoadModes, EachModeProfilesItsProjectsWithItsStatusFilter) {
  const struct {
    int32_t Mode;
    int64_t Project;
    std::vector<int64_t> Profiled;
    // The filter as a bit sum: Released and Started give 6, Scheduling adds 1 for mode 2's 7, and
    // mode 1 has the fixed 63.
    int32_t Filter;
  } cases[] = {
      {0, 0, {modes::P1, modes::P2}, 6},
      {2, modes::P4, {modes::P1, modes::P4, modes::P2}, 7},  // in the space's order
      {1, modes::P4, {modes::P4}, 63},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    Make(c.Mode, c.Project);
    // No RunThread here, so LoadProjects and RunProfiler finish before this returns and the
    // profiler can be read directly.
    Window->Reschedule();
    EXPECT_EQ(Profiled(), c.Profiled);
    EXPECT_EQ(Window->Profiler()->get_StatusCodeFilter().ToInteger(), c.Filter);
    // Each case gets a new window with its own profiler, so projects loaded for one mode cannot
    // pass for those of the next.
    delete Window;
    Window = nullptr;
  }
}

// The exception comes from LoadProjects, which Reschedule calls before RunProfiler takes the write
// lock, so the results must stay readable afterwards.
TEST_F(ResourceLoadModes, ModeOneWithoutAProjectRaisesAndReleasesTheLock) {
  Make(1);
  try {
    Window->Reschedule();
    FAIL() << "no exception";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "Project not set");
  }
  // Asked from a second thread, because a lock still held by this thread might let this thread in
  // again and hide the hold.
  bool readable = false;
  std::thread other([&] { readable = Window->ResultsReadable(); });
  other.join();
  EXPECT_TRUE(readable);
  // Without a thread ProfileDataValid is true, so the null comes from the profiler itself, which
  // has not run.
  EXPECT_EQ(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);
}

TEST_F(ResourceLoadModes, AProjectNoLongerReleasedIsUnloadedAtTheNextRunAndUnhooked) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  ASSERT_EQ(Profiled(), (std::vector<int64_t>{modes::P1, modes::P2}));
  Ref<TGanttDataModule> p2 = Master->DataModuleOf(CObject(modes::P2));
  ASSERT_EQ(p2->LoadCount(), 1);

  // LoadProjects compares the whole status with Released, so this change drops P2 at the next
  // PrepareRun: out of the profiler's list, unhooked, then unloaded, which takes its load count
  // from 1 to 0.
  p2->Project()->set_Status(StatusCode(StatusCode::Scheduling));
  RunInBackground();
  EXPECT_EQ(Profiled(), (std::vector<int64_t>{modes::P1}));
  EXPECT_EQ(p2->LoadCount(), 0);
  EXPECT_EQ(Logged("UnloadProject"), 1u);

  // An edit of the project unloaded asks for no run; one of a profiled project does.
  ASSERT_FALSE(Window->Thread()->RefreshNeeded());
  // Loaded by the test itself this time, not by the window. HookModule has removed the handler, so
  // the edit does not reach RequestDeferredRun; P1 is still hooked, and its edit below does.
  p2->Load();
  p2->Project()->set_Description(CString(u"P2 renamed"));
  EXPECT_FALSE(Window->Thread()->RefreshNeeded());
  p2->Unload();
  Ref<TGanttDataModule> p1 = Master->DataModuleOf(CObject(modes::P1));
  p1->Project()->set_Description(CString(u"P1 renamed"));
  EXPECT_TRUE(Window->Thread()->RefreshNeeded());
}

// With nothing collected LoadProjects leaves RunProfiles_ false, so RunProfiler returns before
// Initialize. The run still ends normally, and RefreshInterface shows the message instead of
// results.
TEST_F(ResourceLoadModes, ModeZeroWithoutReleasedProjectsSaysSoAfterABackgroundRun) {
  for (int64_t id : {modes::P1, modes::P2}) ProjectOf(id)->set_Status(StatusCode(StatusCode::Scheduling));
  Make(0);
  Window->RunThread();
  EXPECT_EQ(Window->lblInformation->text(), QStringLiteral("No data loaded"));
  RunInBackground();
  EXPECT_EQ(Window->lblInformation->text(), QStringLiteral("No projects have been released"));
  EXPECT_FALSE(Window->pnlInformation->isHidden());
  EXPECT_TRUE(Profiled().empty());
}

// After a space switch the statistics bar still showed the space left. The desktop's switch:
// the window is unloaded, the new page points it at its area (the window still unloaded),
// then it is loaded again and runs.
TEST_F(ResourceLoadModes, TheStatisticsFollowTheSpaceShownAcrossASwitch) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  TStatisticsBar& bar = *Window->pnlStatistics;
  ASSERT_NE(bar.lblTasks->text(), QStringLiteral("0"));
  // Kept to compare with the total of P4 alone later: only a different number proves that the bar
  // has moved on.
  const QString released = bar.lblTasks->text();

  Window->Unload();
  for (QLabel* value : {bar.lblTasks, bar.lblIgnored, bar.lblErrors, bar.lblResourceAssignments})
    EXPECT_EQ(value->text(), QStringLiteral("0")) << value->objectName().toStdString();
  Window->SetOperationMode(OperationMode(1));
  Window->SetProject(ProjectOf(modes::P4));
  // Unload has ended the thread, so even a deferred refresh takes the immediate path. The profiler
  // is gone as well: the call must neither throw nor bring totals back.
  EXPECT_NO_THROW(Window->Refresh(false));
  EXPECT_EQ(bar.lblTasks->text(), QStringLiteral("0"));

  // Reload makes a new profiler and listens to the project list again, but starts no thread;
  // RunThread has to follow, since Unload destroyed the old one.
  Window->Reload();
  Window->RunThread();
  RunInBackground();
  EXPECT_EQ(Profiled(), (std::vector<int64_t>{modes::P4}));
  EXPECT_EQ(bar.lblTasks->text(), QString::number(Window->Profiler()->get_TotalTasks()));
  EXPECT_NE(bar.lblTasks->text(), released);

  // Back in mode 0 with nothing released: no totals of the run before.
  Window->SetOperationMode(OperationMode(0));
  for (int64_t id : {modes::P1, modes::P2}) ProjectOf(id)->set_Status(StatusCode(StatusCode::Scheduling));
  // RefreshInterface returns early when no project is released, so it has to clear the totals
  // itself before it shows the message.
  RunInBackground();
  EXPECT_EQ(Window->lblInformation->text(), QStringLiteral("No projects have been released"));
  EXPECT_EQ(bar.lblTasks->text(), QStringLiteral("0"));
}

TEST_F(ResourceLoadModes, AProjectThatCannotBeReadIsNamedInTheWindow) {
  Make(0);
  Window->RunThread();
  // The bad answer hits a project's load inside PrepareRun. LoadNamed catches the error and throws
  // it again with the project's description in front, and that text ends up in the window.
  Service->FailNext(1, service::FailMode::Garbage);
  ::testing::AssertionResult run = StartRun();
  if (run) run = ServeUntilRunEnds();
  // A failed run is the expected outcome here, so the helper's result is checked for failure
  // rather than asserted.
  EXPECT_FALSE(run);
  EXPECT_TRUE(Window->RunFailed());
  const std::string shown = Window->lblInformation->text().toStdString();
  EXPECT_TRUE(shown.rfind("Project 'P1' could not be read: ", 0) == 0 || shown.rfind("Project 'P2' could not be read: ", 0) == 0)
      << shown;
  EXPECT_FALSE(Window->pnlInformation->isHidden());
}

TEST_F(ResourceLoadModes, ABackgroundRunShowsItsTotalsAndResults) {
  Make(0);
  Window->RunThread();
  EXPECT_FALSE(Window->ProfileDataValid());  // the first run is pending
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlInformation->isHidden());
  ASSERT_TRUE(Window->Profiles());
  // Each profile has one statistics entry; the cells are built from these.
  EXPECT_EQ(Window->Statistics()->Count(), Window->Profiles()->Count());
  EXPECT_GT(Window->Profiler()->get_TotalTasks(), 0);
  EXPECT_NE(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);
  EXPECT_TRUE(Window->tbHorizon->isVisibleTo(Window));
  EXPECT_FALSE(Window->acProject->isVisible());  // mode 0
}

TEST_F(ResourceLoadModes, CellsStandFromTheHighestPeakDownAndATabChangeRebuildsThemWithoutARun) {
  Make(0);
  Window->RunThread();
  int runs = 0;
  // RunProfiler calls the hook once at its start, even when there is nothing to profile, so this
  // counts runs and not results.
  Window->set_RunFault([&](const std::atomic<bool>&) { ++runs; });
  // The released projects' weeks, so that the profiles carry load.
  Window->SetHorizon(TimeInterval::Create(CDateTime::Create(2040, 1, 1, 0, 0, 0, 0),
                                          CDateTime::Create(2040, 1, 15, 0, 0, 0, 0)));
  RunInBackground();
  ASSERT_EQ(runs, 1);
  const int32_t count = Window->Statistics()->Count();
  ASSERT_GT(count, 1);
  QLayout* cells = Window->pnlCells->layout();
  ASSERT_EQ(cells->count(), count + 1);  // and the closing stretch
  // Sorted ascending, each new cell on top: the first cell holds the last statistics.
  for (int32_t i = 1; i < count; ++i) {
    // With three statistics, i = 1 compares items 2 and 1, and i = 2 compares items 1 and 0: the
    // cells from the top down.
    Ref<IProfileStatistics> upper = Window->Statistics()->get_Item(count - i);
    Ref<IProfileStatistics> lower = Window->Statistics()->get_Item(count - i - 1);
    EXPECT_GE(upper->get_PeakLoad(), lower->get_PeakLoad());
  }
  // Tab 0 comes last, so its view too is reached by a change from another tab and not just found
  // as it was.
  const struct {
    int Tab;
    const char* View;
  } views[] = {{1, "GanttChart"}, {2, "TaskList"}, {0, "Graph"}};
  for (const auto& v : views) {
    Window->tabView->setCurrentIndex(v.Tab);
    ASSERT_EQ(cells->count(), count + 1);
    EXPECT_NE(cells->itemAt(0)->widget()->findChild<QWidget*>(QString::fromUtf8(v.View)), nullptr) << v.View;
  }
  EXPECT_EQ(runs, 1);
}

// The mode seed with P1 released for a Saturday and ending on Sunday (no working time: its
// tasks end late and nothing can be crunched, and the project would let its end move out),
// and Paint frame's requirement without a duration (the loader says so).
std::filesystem::path LateSeedPath() {
  // The process id keeps test processes that run at the same time from sharing a file, and gives
  // the same path again when the file is removed.
  return std::filesystem::temp_directory_path() / ("zelqo-late-seed-" + std::to_string(::getpid()) + ".xml");
}

std::filesystem::path LateSeed() {
  std::ifstream in(ModesSeed());
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  // Changes the first match only; when the text is not found, the seed stays as it was.
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  // The window lasts 16 hours, from Saturday 08:00 to midnight. AllowPushOutEnd is set on purpose:
  // if the end has not moved after the run, that is due to the profiling and not to a project that
  // forbids it.
  replace("ReleaseDate=\"2040-01-02T08:00:00\"",
          "ReleaseDate=\"2039-12-31T08:00:00\" Stop=\"2040-01-01T00:00:00\" AllowPushOutEnd=\"True\"");
  replace("<ResourceRequirement ID=\"123\" TaskID=\"103\" ResourceID=\"51\" Units=\"1\" Duration=\"04:00:00\"/>",
          "<ResourceRequirement ID=\"123\" TaskID=\"103\" ResourceID=\"51\" Units=\"1\" Duration=\"00:00:00\"/>");
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(LateSeedPath()) << text;
  return LateSeedPath();
}

// LateSeed runs as the argument of the base constructor, so the file is written before the fixture
// is given its path.
class ResourceLoadLate : public ResourceLoadFixture {
 protected:
  ResourceLoadLate() : ResourceLoadFixture(LateSeed()) {}
  ~ResourceLoadLate() override { std::filesystem::remove(LateSeedPath()); }
};

// A run that finds P1 late runs a second time for its crunching: the desktop's window lists the loader's
// message once, and no window or push-out message (profiling moves no project window).
TEST_F(ResourceLoadLate, ARunThatFindsLateTasksListsTheLoadersMessagesOnceAndNoWindowMessages) {
  Make(0);
  // At the screen's top-right corner, as the desktop docks it, with room below.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  Window->resize(Window->width(), screen.height() / 2);
  // QRect::right() is the last column inside, hence the + 1: on a screen from 0 to 1919 a window
  // 400 wide goes to x = 1520 and ends exactly at the edge.
  Window->move(screen.right() + 1 - Window->width(), screen.top());
  Window->show();
  Window->RunThread();
  RunInBackground();
  ASSERT_TRUE(Window->ProfileDataValid()) << Window->lblInformation->text().toStdString();
  QDialog* shown = nullptr;
  QRect shownAt;
  // Stands in for the modal loop, which would block the test. It notes the dialog and its place
  // while it is open and returns as if the user had closed it; the earlier runner is put back
  // right after the click.
  const ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
    shown = &dialog;
    shownAt = dialog.frameGeometry();
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(Window->pnlStatistics->lblErrors, Qt::LeftButton);
  SetModalRunner(previous);
  ASSERT_TRUE(shown) << "errors: " << Window->pnlStatistics->lblErrors->text().toStdString();
  ASSERT_EQ(shown, Window->MessageWindow());
  // Beside this window and inside the screen, not centred under it.
  EXPECT_TRUE(screen.contains(shownAt));
  EXPECT_FALSE(shownAt.intersects(Window->frameGeometry()));
  std::vector<std::string> keys;
  Ref<IList> messages = Window->MessageWindow()->get_Messages();
  for (int32_t i = 0; messages && i < messages->Count(); ++i)
    keys.push_back(Query<IScheduleMessage>(messages->get_Item(i).ToInterface())->get_ID().ToString().ToUtf8());
  // A list that kept the messages of both passes would hold this key twice, and a moved window
  // would add keys of its own.
  EXPECT_EQ(keys, (std::vector<std::string>{"NoRequirementDuration"}));
  EXPECT_EQ(Window->pnlStatistics->lblErrors->text().toStdString(), "1");
  EXPECT_EQ(ProjectOf(modes::P1)->get_Window().Stop(), CDateTime::Create(2040, 1, 1));
}

// The spans from 10 March 2010, the day the fixture takes as today, are 7 days, 28 days, three
// calendar months and a year. Ten days fit none of them and fall to Other. March starts on another
// day, so it counts as Project only while a project with that same window is set.
TEST_F(ResourceLoadHorizonTest, SettingAHorizonChecksTheActionThatGivesItBack) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  const TimeInterval march = TimeInterval::Create(CDateTime::Create(2010, 3, 1, 0, 0, 0, 0),
                                                  CDateTime::Create(2010, 3, 31, 0, 0, 0, 0));
  project->set_Window(march);
  auto day = [](int y, int m, int d) { return CDateTime::Create(y, m, d, 0, 0, 0, 0); };
  const struct {
    TimeInterval Value;
    bool WithProject;
    QString Checked;
  } cases[] = {
      {TimeInterval::Create(day(2010, 3, 10), day(2010, 3, 17)), false, "Week"},
      {TimeInterval::Create(day(2010, 3, 10), day(2010, 4, 7)), false, "4 weeks"},
      {TimeInterval::Create(day(2010, 3, 10), day(2010, 6, 10)), false, "Quarter"},
      {TimeInterval::Create(day(2010, 3, 10), day(2011, 3, 10)), false, "Year"},
      {TimeInterval::Create(day(2010, 3, 10), day(2010, 3, 20)), false, "Other"},
      {march, true, "Project"},
      {march, false, "Other"},
  };
  for (const auto& c : cases) {
    Make(1);
    // Set before the horizon, which is compared with the project's window at that moment.
    if (c.WithProject) Window->SetProject(project);
    Window->SetHorizon(c.Value);
    QAction* checked = nullptr;
    for (QAction* a : {Window->acProject, Window->acWeek, Window->acMonth, Window->acQuarter, Window->acYear,
                       Window->acOther})
      if (a->isChecked()) checked = a;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->text(), c.Checked) << c.Value.Start().ToString().ToUtf8();
    if (c.Checked == "Other") {
      EXPECT_TRUE(Window->GetHorizon() == c.Value);
    }
    delete Window;
    Window = nullptr;
  }
}

TEST_F(ResourceLoadHorizonTest, WeekRunsFromTodaysMidnightAndADateResetStartsTheScaleACellBefore) {
  Make(1, modes::P4);
  EXPECT_TRUE(Window->acWeek->isChecked());
  const TimeInterval week = Window->GetHorizon();
  EXPECT_TRUE(week.Start() == CDateTime::Create(2010, 3, 10, 0, 0, 0, 0));
  EXPECT_TRUE(week.Stop() == CDateTime::Create(2010, 3, 17, 0, 0, 0, 0));
  Window->Refresh(true, true);
  const Ref<ITimescaleBand>& band = Window->Timebar2->get_ControllingBand();
  ASSERT_TRUE(band);
  // One cell is the band's count of its scale unit, so with one-day cells the scale would start on
  // 9 March.
  EXPECT_TRUE(Window->Timebar2->get_Date() == DateAdd(week.Start(), band->get_Scale(), band->get_Count(), -1));
  EXPECT_TRUE(Window->acProject->isVisible());  // mode 1
}

// A background run held inside the write lock until the test lets it go.
class HeldRun {
 public:
  // The returned hook runs on the profiler thread and keeps a pointer to this object, so no run
  // may start with it once the HeldRun is gone.
  TfrmResourceLoadGraphs::RunFault Fault() {
    return [this](const std::atomic<bool>& cancelled) {
      std::unique_lock lock(Mutex_);
      Inside_ = true;
      // Wakes WaitInside. The wait that follows goes in slices of 5 ms because a cancel only sets
      // the flag and notifies nobody; without the timeout a cancelled run would sleep on.
      Changed_.notify_all();
      while (Hold_ && !cancelled) Changed_.wait_for(lock, std::chrono::milliseconds(5));
      Inside_ = false;
      // Not an AbortException, so RunProfiler does not catch it and it leaves the run as an error.
      if (cancelled) throw std::runtime_error("cancelled");
      if (Throw_) throw std::runtime_error("profiler failed");
    };
  }
  // On return the run stands inside the hook with the window's write lock held, and stays there
  // until Release or a cancel.
  void WaitInside() {
    std::unique_lock lock(Mutex_);
    Changed_.wait(lock, [this] { return Inside_; });
  }
  // May also be called before the run starts: the hook then does not wait and, with fail set,
  // throws at once.
  void Release(bool fail = false) {
    std::lock_guard lock(Mutex_);
    Hold_ = false;
    Throw_ = fail;
    Changed_.notify_all();
  }
  void HoldAgain() {
    std::lock_guard lock(Mutex_);
    Hold_ = true;
    Throw_ = false;
  }

 private:
  std::mutex Mutex_;
  std::condition_variable Changed_;
  // True from the start, so the first run stops without any setup.
  bool Hold_ = true;
  bool Inside_ = false;
  bool Throw_ = false;
};

TEST_F(ResourceLoadThread, WhileARunHoldsTheResultsTheGuiThreadNeverWaits) {
  Make(0);
  Window->RunThread();
  // A complete run first, so that there are results which the held run must then keep back.
  RunInBackground();
  HeldRun run;
  Window->set_RunFault(run.Fault());
  Window->Refresh(true);
  Serve(1);  // PrepareRun
  // Comes after Serve: the thread enters the run only once PrepareRun has been served, so waiting
  // earlier would block for good.
  run.WaitInside();
  EXPECT_FALSE(Window->ProfileDataValid());
  // Null because RunActive_ is set, before the lock is even tried; the next check is the one that
  // meets the write lock.
  EXPECT_EQ(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);
  EXPECT_FALSE(Window->ResultsReadable());
  // A tab change finds the lock taken: its cells come when the run ends.
  Window->tabView->setCurrentIndex(2);
  EXPECT_FALSE(Window->pnlTimebar->isHidden());
  run.Release();
  Serve(2);  // NotifyProjectList, RefreshInterfaceFromThread
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlTimebar->isHidden());  // "Text" hides the time scale
  ASSERT_NE(Window->Statistics(), nullptr);
  EXPECT_NE(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);
}

TEST_F(ResourceLoadThread, UnloadDuringARunReturns) {
  Make(0);
  Window->RunThread();
  HeldRun run;
  Window->set_RunFault(run.Fault());
  Window->Refresh(true);
  Serve(1);  // PrepareRun
  run.WaitInside();
  // Terminate waits for the thread, which is still inside the hook. Only the cancel gets it out,
  // so a lost cancel would show as a test that hangs.
  Window->Unload();
  EXPECT_EQ(Window->Thread(), nullptr);
  // Steps the ended thread may have left in the queue run now and must cope with a window that has
  // no profiler.
  Dispatcher->ProcessPending();
  // PrepareRun had loaded P1; Unload gives that load back although the run never finished.
  EXPECT_EQ(Master->DataModuleOf(CObject(modes::P1))->LoadCount(), 0);
}

TEST_F(ResourceLoadThread, AFailedRunShowsItsMessageAndTheNextRequestRunsAgain) {
  Make(0);
  Window->RunThread();
  HeldRun run;
  // Released beforehand, so the run fails straight away and needs no WaitInside.
  run.Release(true);
  Window->set_RunFault(run.Fault());
  Window->Refresh(true);
  Serve(2);  // PrepareRun, ShowRunError
  EXPECT_EQ(Window->lblInformation->text(), QStringLiteral("profiler failed"));
  EXPECT_FALSE(Window->pnlInformation->isHidden());
  // The run is no longer active, but RunFailed_ keeps the data invalid until a later run succeeds.
  EXPECT_FALSE(Window->ProfileDataValid());
  EXPECT_EQ(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);

  // An empty hook is skipped by RunProfiler, so the next run is an ordinary one.
  Window->set_RunFault({});
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlInformation->isHidden());
}

TEST_F(ResourceLoadThread, ARescheduleRefreshOfAThreadedWindowRunsOnTheThread) {
  Make(0);
  Window->RunThread();
  // A default id belongs to no thread, so the first check below proves that the hook ran at all
  // and the second that it ran off the GUI thread.
  std::thread::id ranOn;
  Window->set_RunFault([&](const std::atomic<bool>&) { ranOn = std::this_thread::get_id(); });
  Window->Refresh(true, true);  // the Refresh button
  // The three steps of a good run: PrepareRun, NotifyProjectList and RefreshInterfaceFromThread.
  Serve(3);
  EXPECT_NE(ranOn, std::thread::id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(Window->ProfileDataValid());
}

}  // namespace
}  // namespace zelqo::testing
