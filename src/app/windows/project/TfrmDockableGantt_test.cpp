// The dockable Gantt window over the real local service: opening a project, the close
// question, the commands' look and enabling, the outline commands, rescheduling.
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/project/TfrmDockableGantt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/testing/SentUpdates.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/OwnedWindow.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "forms/testing/ReportedErrors.h"
#include "gantt/TGanttControl.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "framework/system/CException.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/RecordingPrompt.h"
#include "remote/testing/SettingsFolders.h"
#include "timebar/TTimebar.h"

namespace zelqo {
namespace {

using namespace testing;

class DockableGanttTest : public ProjectWindowFixture {};

TEST_F(DockableGanttTest, OpeningShowsTheProjectInTheTreeTheTimeScaleAndTheChart) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  EXPECT_EQ(host->windowTitle().toStdString(), "Workbench");
  EXPECT_EQ(host->ProjectID(), CObject(workbench::Project));
  const char* captions[] = {"*", "ID", "Name", "Duration", "Constraint", "Constraint date", "Start", "Stop"};
  Ref<ITreeColumnList> columns = gantt->TreeControl->get_Columns();
  ASSERT_EQ(columns->Count(), 8);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(columns->get_Item_column(i)->get_Caption().ToUtf8(), captions[i]) << i;
  EXPECT_EQ(gantt->TreeControl->get_View()->Count(), 5);

  EXPECT_EQ(gantt->Timebar->get_ScaleIndex(), 1);
  EXPECT_EQ(gantt->Timebar->get_ActiveScale()->get_Name().ToUtf8(), "Day scale");
  EXPECT_EQ(gantt->Timebar->get_ControllingBand()->get_Name().ToUtf8(), "Day band");
  EXPECT_EQ(gantt->Timebar->get_Date(), At(3, 1));
  EXPECT_EQ(gantt->GanttChart->get_BackgroundOptions()->get_ProjectStartDate(), At(3, 2, 8));
  EXPECT_EQ(gantt->GanttChart->get_BackgroundOptions()->get_ProjectEndDate(), At(3, 31));
  EXPECT_EQ(Requests("Project"), 1u);
  // The chart made bars for the tasks.
  ASSERT_TRUE(gantt->GanttChart->get_View());
  EXPECT_EQ(gantt->GanttChart->get_View()->Count(), 5);
}

TEST_F(DockableGanttTest, WithoutAWindowStartTheTimeScaleStartsOneStepBeforeToday) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  module->BeginUpdate();
  module->Project()->set_Window(TimeInterval::Create(CDateTime::MinValue(), At(3, 31)));
  module->EndUpdate(true);
  gantt->set_GanttData(module);
  EXPECT_EQ(gantt->Timebar->get_Date(), At(3, 3));
}

// A project whose tasks share an ID (an import left a second task B in the service): the
// window opens with what could be read, a plain message names the task left out, and
// nothing is recorded to be sent.
TEST_F(DockableGanttTest, AProjectWhoseTasksShareAnIdOpensWhatItCanAndNamesTheOthers) {
  testing::RecordingPromptScope prompt;
  auto copy = MakeRef<contract::Task>();
  copy->set_ID(workbench::B);
  copy->set_ProjectID(workbench::Project);
  copy->set_Version(1);
  copy->set_State(contract::UpdateState_Modified);
  copy->set_ContainsData(true);
  copy->set_Imported(true);
  copy->set_Description(CString(u"B imported"));
  copy->set_Status(StatusCode::Scheduling);
  copy->set_SortOrder(6);
  auto imports = MakeRef<contract::UpdateableObjectArray>();
  imports->Add(copy);
  Service->SetNextImports(workbench::Project, imports);

  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  EXPECT_EQ(gantt->get_GanttData()->Project()->get_Tasks()->Count(), 5);
  EXPECT_EQ(gantt->TreeControl->get_View()->Count(), 5);
  ASSERT_EQ(prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(prompt.Prompt->Boxes[0].Text,
            "Project 'Workbench' could not be read completely. Objects that share an ID with another were left "
            "out:\r\nTask 514 'B'");
  EXPECT_FALSE(gantt->get_GanttData()->DataChanged());
}

TEST_F(DockableGanttTest, OpeningAProjectTheSpaceDoesNotHaveRaisesAndLeavesNoWindow) {
  EXPECT_ANY_THROW(OpenProjectWindow(CObject(int64_t{999})));
  EXPECT_EQ(Requests("Project"), 0u);
}

// --- the close question ---

struct CloseCase {
  const char* name;
  bool change;
  int64_t project;
  DialogResult answer;
  bool closes;
  bool asked;
  size_t applyUpdates;  // batches the service received
  size_t projectRequests;
  bool changesKept;     // the edit is still in the module
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseQuestionTest : public ProjectWindowFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, AnswersDecideWhatHappensToTheChanges) {
  const CloseCase& c = GetParam();
  TfrmDockHost* host = Open(c.project);
  TfrmDockableGantt* gantt = Gantt(host);
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  const int64_t task = c.project == workbench::Project ? workbench::B : 610;
  if (c.change) Edit(gantt, task, u"Description", CObject(CString(u"Renamed")));
  Answer = c.answer;
  const bool closed = gantt->FormCloseQuery();
  EXPECT_EQ(closed, c.closes);
  ASSERT_EQ(Boxes.size(), c.asked ? 1u : 0u);
  if (c.asked) {
    // Titled "Data has changed" over the question (the window title is the program's).
    EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "Data has changed");
    EXPECT_EQ(Boxes[0].Text.ToUtf8(), "Data has changed, save changes?");
    EXPECT_EQ(Boxes[0].Buttons, (std::vector<DialogResult>{DialogResult::Yes, DialogResult::No, DialogResult::Cancel}));
  }
  EXPECT_EQ(Requests("ApplyUpdates"), c.applyUpdates);
  EXPECT_EQ(Requests("Project"), c.projectRequests);
  EXPECT_EQ(module->DataChanged(), c.changesKept);
  // A window that may close has unloaded its module (the service was told once).
  EXPECT_EQ(module->LoadCount(), c.closes ? 0 : 1);
  EXPECT_EQ(Requests("UnloadProject"), c.closes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(
        CloseCase{"Yes_SavesAndUnloads", true, workbench::Project, DialogResult::Yes, true, true, 1, 1, false},
        CloseCase{"No_Released_DropsAndReloads", true, workbench::Released, DialogResult::No, true, true, 0, 2, false},
        CloseCase{"No_Scheduling_DropsOnly", true, workbench::Project, DialogResult::No, true, true, 0, 1, false},
        CloseCase{"Cancel_KeepsEverything", true, workbench::Project, DialogResult::Cancel, false, true, 0, 1, true},
        CloseCase{"Unchanged_AsksNothing", false, workbench::Project, DialogResult::Cancel, true, false, 0, 1, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(DockableGanttTest, ASaveThatDoesNotReachTheServiceKeepsTheWindowOpen) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  Edit(gantt, workbench::B, u"Description", CObject(CString(u"Renamed")));
  Service->Stop();
  Answer = DialogResult::Yes;
  EXPECT_FALSE(gantt->FormCloseQuery());
  EXPECT_TRUE(gantt->get_GanttData()->DataChanged());
  EXPECT_EQ(gantt->get_GanttData()->LoadCount(), 1);
}

TEST_F(DockableGanttTest, ClosingTheHostAsksTheGanttWindowAndCancelKeepsBoth) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  Edit(gantt, workbench::B, u"Description", CObject(CString(u"Renamed")));
  Answer = DialogResult::Cancel;
  EXPECT_FALSE(host->close());
  EXPECT_TRUE(host->isVisible());
  EXPECT_TRUE(gantt->isVisible());
  EXPECT_EQ(Boxes.size(), 1u);
}

// --- the schedule-messages window ---

TEST_F(DockableGanttTest, TheMessagesWindowFloatsBesideTheHostAndTheUserMayDockIt) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  PinBPastTheWindowsEnd(gantt);
  gantt->acRescheduleExecute();
  ASSERT_TRUE(gantt->MessageWindow());
  QDockWidget* dock = host->DockOf(gantt->MessageWindow());
  ASSERT_TRUE(dock);
  EXPECT_TRUE(dock->isFloating());
  EXPECT_TRUE(dock->isVisible());
  EXPECT_TRUE(gantt->MessageWindow()->isVisible());
  EXPECT_GE(dock->width(), 466);
  EXPECT_EQ(host->SiteSize(DockSite::Bottom), 0);
  // Docked by the user, it opens its site at the site's default size.
  dock->setFloating(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(host->SiteClients(DockSite::Bottom), QList<QDockWidget*>{dock});
  EXPECT_EQ(host->SiteSize(DockSite::Bottom), TfrmDockHost::DefaultSiteSize(DockSite::Bottom));
  // Closed, the next run with messages shows it again where it was.
  dock->close();
  gantt->acRescheduleExecute();
  EXPECT_EQ(host->DockOf(gantt->MessageWindow()), dock);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_FALSE(dock->isFloating());
}

// --- the application object owns the window ---

// Lets deferred deletions (a window closed with WA_DeleteOnClose) happen.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST_F(DockableGanttTest, TheHostIsOneOfTheApplicationObjectsComponentsAndGoesWithIt) {
  QPointer<TfrmDockHost> host;
  {
    platform::TComponent application(nullptr);
    host = OpenProjectWindow(CObject(workbench::Project), &application);
    ASSERT_EQ(application.ComponentCount(), 1);
    auto* owned = dynamic_cast<TOwnedWindow*>(application.Components(0));
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->Window(), host.data());
  }
  EXPECT_FALSE(host);
}

TEST_F(DockableGanttTest, AHostClosedFirstLeavesTheApplicationObject) {
  platform::TComponent application(nullptr);
  QPointer<TfrmDockHost> host = OpenProjectWindow(CObject(workbench::Project), &application);
  OpenProjectWindow(CObject(workbench::Released), &application);
  ASSERT_EQ(application.ComponentCount(), 2);
  ASSERT_TRUE(host->close());
  DeleteClosedWindows();
  EXPECT_FALSE(host);
  ASSERT_EQ(application.ComponentCount(), 1);
  EXPECT_TRUE(dynamic_cast<TOwnedWindow*>(application.Components(0))->Window());
}

// --- events handled while the window opens ---

constexpr EventPumpScope::Interval EveryChance = EventPumpScope::Interval::zero();

// An open lets events through (paints, timers) while it reads the project and fills the
// window; what such an event does to the same project must not read it twice or leave a
// half-made window behind.
TEST_F(DockableGanttTest, AnOpenOfTheSameProjectFromAnEventInsideTheOpenGetsTheWindowBeingOpened) {
  bool handled = false;
  TfrmDockHost* again = nullptr;
  QTimer::singleShot(0, [&] {
    handled = true;
    again = OpenProjectWindow(CObject(workbench::Project), nullptr, EveryChance);
  });
  TfrmDockHost* host = OpenProjectWindow(CObject(workbench::Project), nullptr, EveryChance);
  Hosts.push_back(host);
  ASSERT_TRUE(handled);
  EXPECT_EQ(again, host);
  EXPECT_EQ(Requests("Project"), 1u);
  const Ref<TGanttDataModule> module = Gantt(host)->get_GanttData();
  EXPECT_EQ(module->LoadCount(), 1);
  EXPECT_EQ(module->Project()->get_Tasks()->Count(), 5);
  EXPECT_FALSE(module->DataChanged());
}

TEST_F(DockableGanttTest, AWindowClosedWhileItOpensClosesOnceOpenedAndUnloadsItsProject) {
  bool handled = false, closedAtOnce = true;
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* opening = dynamic_cast<TfrmDockHost*>(window)) {
        handled = true;
        closedAtOnce = opening->close();
      }
  });
  EXPECT_EQ(OpenProjectWindow(CObject(workbench::Project), nullptr, EveryChance), nullptr);
  ASSERT_TRUE(handled);
  EXPECT_FALSE(closedAtOnce);
  DeleteClosedWindows();
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(dynamic_cast<TfrmDockHost*>(window));
  const Ref<TGanttDataModule> module = Master->DataModuleOf(CObject(workbench::Project));
  EXPECT_EQ(module->LoadCount(), 0);
  EXPECT_EQ(Requests("UnloadProject"), 1u);
  // Opened again, it shows the project as a first open does.
  TfrmDockHost* host = Open();
  EXPECT_EQ(Gantt(host)->TreeControl->get_View()->Count(), 5);
}

// Letting events through at every chance changes nothing of what the window shows.
TEST_F(DockableGanttTest, AnOpenThatLetsEventsThroughAtEveryChanceShowsTheSameProject) {
  auto shown = [this](EventPumpScope::Interval interval) {
    QPointer<TfrmDockHost> host = OpenProjectWindow(CObject(workbench::Project), nullptr, interval);
    TfrmDockableGantt* gantt = Gantt(host);
    const Ref<IProject> project = gantt->get_GanttData()->Project();
    std::vector<std::string> seen = Outline(gantt);
    seen.push_back(host->windowTitle().toStdString());
    seen.push_back(std::to_string(project->get_Dependencies()->Count()));
    seen.push_back(std::to_string(project->get_ResourceRequirements()->Count()));
    seen.push_back(gantt->Timebar->get_Date().ToString().ToUtf8());
    seen.push_back(gantt->get_GanttData()->DataChanged() ? "changed" : "unchanged");
    EXPECT_TRUE(host->close());
    DeleteClosedWindows();
    EXPECT_FALSE(host);
    return seen;
  };
  EXPECT_EQ(shown(EveryChance), shown(std::chrono::hours(1)));
}

// --- events handled while the window saves ---

// The Save command lets events through (paints, timers) while the records go and the answer
// is merged; a save or a close that such an event asks for must neither save twice nor
// close the window mid-save: the save asked again does nothing, the close comes after.
// What an event let through while Save or Reschedule runs may ask for: the command of the test
// first, then Save and the closes.
struct AskedMidCommand {
  const char* asked;
  std::function<void(TfrmDockHost*, TfrmDockableGantt*)> ask;
  bool closes;
};
std::vector<AskedMidCommand> AskedMidCommands(AskedMidCommand first) {
  return {std::move(first),
          {"the window's Save", [](TfrmDockHost*, TfrmDockableGantt* gantt) { gantt->acSaveChangesExecute(); }, false},
          {"a close of the window", [](TfrmDockHost*, TfrmDockableGantt* gantt) { gantt->close(); }, true},
          {"a close of the host", [](TfrmDockHost* host, TfrmDockableGantt*) { host->close(); }, true}};
}

TEST_F(DockableGanttTest, ASaveOrACloseAskedForWhileTheWindowSavesWaitsForTheSave) {
  const auto cases = AskedMidCommands(
      {"the module's save", [](TfrmDockHost*, TfrmDockableGantt* gantt) { gantt->get_GanttData()->SaveData(); }, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    QPointer<TfrmDockHost> host = OpenProjectWindow(CObject(workbench::Project));
    TfrmDockableGantt* gantt = Gantt(host);
    const Ref<TGanttDataModule> module = gantt->get_GanttData();
    gantt->EventInterval = EveryChance;
    Edit(gantt, workbench::B, u"Description", CObject(CString(c.asked)));
    const size_t saves = Requests("ApplyUpdates");
    bool askedMidSave = false;
    QTimer::singleShot(0, [&] {
      askedMidSave = module->Saving();
      c.ask(host, gantt);
    });
    gantt->acSaveChangesExecute();
    EXPECT_TRUE(askedMidSave);
    EXPECT_EQ(Requests("ApplyUpdates"), saves + 1);
    EXPECT_EQ(SentUpdates(*Service).back(), std::vector<std::string>{"Task Modified 514"});
    EXPECT_FALSE(module->DataChanged());
    // Closed after the save, the window had nothing left to ask about.
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(module->LoadCount(), c.closes ? 0 : 1);
    DeleteClosedWindows();
    EXPECT_EQ(host.isNull(), c.closes);
    if (host) {
      EXPECT_TRUE(host->close());
    }
    DeleteClosedWindows();
    // What the service stores: the rename, read back by the next open.
    TfrmDockHost* again = OpenProjectWindow(CObject(workbench::Project));
    EXPECT_EQ(TaskOf(Gantt(again), workbench::B)->get_Description().ToUtf8(), c.asked);
    EXPECT_TRUE(again->close());
    DeleteClosedWindows();
  }
}

// Reschedule lets events through too while the engine runs and its dates are written: a
// command such an event asks for does not run inside it, and a close comes after it.
TEST_F(DockableGanttTest, ACommandOrACloseAskedForWhileTheWindowReschedulesWaitsForTheRun) {
  const auto cases = AskedMidCommands(
      {"the window's Reschedule", [](TfrmDockHost*, TfrmDockableGantt* gantt) { gantt->acRescheduleExecute(); }, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    QPointer<TfrmDockHost> host = OpenProjectWindow(CObject(workbench::Project));
    TfrmDockableGantt* gantt = Gantt(host);
    gantt->EventInterval = EveryChance;
    Boxes.clear();
    const size_t saves = Requests("ApplyUpdates");
    bool askedMidRun = false;
    QTimer::singleShot(0, [&] {
      askedMidRun = !gantt->ProjectHasBeenScheduled;
      c.ask(host, gantt);
    });
    Answer = DialogResult::No;
    gantt->acRescheduleExecute();
    EXPECT_TRUE(askedMidRun);
    EXPECT_EQ(Requests("ApplyUpdates"), saves);
    DeleteClosedWindows();
    EXPECT_EQ(host.isNull(), c.closes);
    // Closed after the run, the window asked about the run's dates once.
    EXPECT_EQ(Boxes.size(), c.closes ? 1u : 0u);
    if (host) {
      EXPECT_TRUE(gantt->ProjectHasBeenScheduled);
      EXPECT_TRUE(gantt->get_GanttData()->DataChanged());
      EXPECT_TRUE(host->close());
    }
    DeleteClosedWindows();
  }
}

// Letting events through at every chance changes nothing of what the save sends and of what
// the window shows.
TEST_F(DockableGanttTest, ASaveThatLetsEventsThroughAtEveryChanceSendsAndShowsTheSame) {
  auto sent = [this](EventPumpScope::Interval interval, const char16_t* name) {
    TfrmDockHost* host = Open();
    TfrmDockableGantt* gantt = Gantt(host);
    gantt->EventInterval = interval;
    Edit(gantt, workbench::A2a, u"Description", CObject(CString(name)));
    const std::vector<std::string> shown = Outline(gantt);
    const int32_t rows = gantt->TreeControl->get_View()->Count();
    gantt->acSaveChangesExecute();
    EXPECT_EQ(Outline(gantt), shown);
    EXPECT_EQ(gantt->TreeControl->get_View()->Count(), rows);
    EXPECT_FALSE(gantt->get_GanttData()->DataChanged());
    EXPECT_TRUE(host->close());
    DeleteClosedWindows();
    std::erase(Hosts, host);
    return SentUpdates(*Service).back();
  };
  EXPECT_EQ(sent(EveryChance, u"First"), sent(std::chrono::hours(1), u"Second"));
}

// --- commands ---

TEST_F(DockableGanttTest, CommandsCarryTheirCaptionsHintsAndShortcuts) {
  TfrmDockableGantt* gantt = Gantt(Open());
  struct Case {
    QAction* action;
    const char* caption;
    const char* hint;
    const char* shortcut;
  };
  const Case cases[] = {
      {gantt->acSaveChanges, "Save", "Save changes", "Ctrl+S"},
      {gantt->acReschedule, "Reschedule", "Reschedule current project", "F9"},
      {gantt->acAnalyse, "Resource load", "Analyse resource load", ""},
      {gantt->acProjectProperties, "Properties", "Edit project properties", ""},
      {gantt->acIndentTask, "acIndentTask", "Indent selected task", "Shift+Alt+Right"},
      {gantt->acOutdentTask, "acOutdentTask", "Outdent selected task", "Shift+Alt+Left"},
      {gantt->acMoveUp, "acMoveUp", "Move task up", "Shift+Alt+Up"},
      {gantt->acMoveDown, "acMoveDown", "Move task down", "Shift+Alt+Down"},
      {gantt->acInsertTask, "Insert", "Insert task", "Ins"},
      {gantt->acDeleteTask, "Delete", "Delete selected task", "Ctrl+Del"},
      {gantt->acExpandTask, "acExpand", "Expand", "Shift+Alt++"},
      {gantt->acCollapseTask, "acCollapse", "Collapse", "Shift+Alt+-"},
      {gantt->acStandardEngine_ASAP, "Standard schedule engine (ASAP)", "", ""},
      {gantt->acStandardEngine_JIT, "Standard schedule engine (JIT)", "", ""},
      {gantt->acISA95, "Extended scheduler with resource class support", "", ""},
      {gantt->acCriticalChain, "Critical Chain Scheduler (CCPM)", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.action->text().toStdString(), c.caption);
    if (*c.hint) {
      EXPECT_EQ(c.action->toolTip().toStdString(), c.hint) << c.caption;
    }
    EXPECT_EQ(c.action->shortcut(), QKeySequence(QString::fromUtf8(c.shortcut))) << c.caption;
  }
  EXPECT_TRUE(gantt->acShowPredecessorLines->isChecked());
  // The engine menu is the reschedule button's drop-down.
  EXPECT_EQ(gantt->btnReschedule->menu(), gantt->PopupMenu1);
  EXPECT_EQ(gantt->PopupMenu1->actions().size(), 4);
}

TEST_F(DockableGanttTest, SaveIsEnabledWhileThereAreChangesAndSendsThem) {
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->UpdateActions();
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled());
  Edit(gantt, workbench::B, u"Description", CObject(CString(u"Renamed")));
  gantt->UpdateActions();
  EXPECT_TRUE(gantt->acSaveChanges->isEnabled());
  gantt->acSaveChanges->trigger();
  EXPECT_EQ(Requests("ApplyUpdates"), 1u);
  EXPECT_FALSE(gantt->acSaveChanges->isEnabled());
}

TEST_F(DockableGanttTest, RescheduleAndResourceLoadShowOnlyWhileTheProjectIsScheduling) {
  TfrmDockableGantt* scheduling = Gantt(Open());
  scheduling->UpdateActions();
  EXPECT_TRUE(scheduling->acReschedule->isVisible());
  EXPECT_TRUE(scheduling->acAnalyse->isVisible());
  // No resource-load window is plugged in: the command cannot open one.
  EXPECT_FALSE(scheduling->acAnalyse->isEnabled());
  TfrmDockableGantt* released = Gantt(Open(workbench::Released));
  released->UpdateActions();
  EXPECT_FALSE(released->acReschedule->isVisible());
  EXPECT_TRUE(released->btnReschedule->isHidden());
  EXPECT_FALSE(released->acAnalyse->isVisible());
}

TEST_F(DockableGanttTest, ShowPredecessorLinesTogglesTheChartsLines) {
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->acShowPredecessorLines->trigger();
  EXPECT_FALSE(gantt->GanttChart->get_PredecessorLineOptions()->get_Visible());
  EXPECT_FALSE(gantt->acShowPredecessorLines->isChecked());
  gantt->acShowPredecessorLines->trigger();
  EXPECT_TRUE(gantt->GanttChart->get_PredecessorLineOptions()->get_Visible());
  EXPECT_TRUE(gantt->acShowPredecessorLines->isChecked());
}

// --- outline ---

struct OutlineCase {
  const char* name;
  int64_t task;
  QAction* TfrmDockableGantt::*command;
  std::vector<std::string> outline;  // empty: the command is disabled
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

class OutlineTest : public ProjectWindowFixture, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineTest, MovesTheCurrentTaskAndKeepsItCurrent) {
  const OutlineCase& c = GetParam();
  TfrmDockableGantt* gantt = Gantt(Open());
  ASSERT_EQ(Outline(gantt), (std::vector<std::string>{"A:0", "A1:1", "A2:1", "A2a:2", "B:0"}));
  gantt->TreeControl->set_Current(TreeRowOf(gantt, c.task));
  gantt->UpdateActions();
  QAction* command = gantt->*(c.command);
  if (c.outline.empty()) {
    EXPECT_FALSE(command->isEnabled());
    return;
  }
  ASSERT_TRUE(command->isEnabled());
  command->trigger();
  EXPECT_EQ(Outline(gantt), c.outline);
  EXPECT_EQ(gantt->TreeControl->get_Current(), TreeRowOf(gantt, c.task));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutlineTest,
    ::testing::Values(
        OutlineCase{"IndentFirstRow_Disabled", workbench::A, &TfrmDockableGantt::acIndentTask, {}},
        OutlineCase{"IndentA2_UnderA1", workbench::A2, &TfrmDockableGantt::acIndentTask,
                    {"A:0", "A1:1", "A2:2", "A2a:3", "B:0"}},
        OutlineCase{"IndentB_AfterA2sSubtree", workbench::B, &TfrmDockableGantt::acIndentTask,
                    {"A:0", "A1:1", "A2:1", "A2a:2", "B:1"}},
        OutlineCase{"OutdentA1_AfterA", workbench::A1, &TfrmDockableGantt::acOutdentTask,
                    {"A:0", "A2:1", "A2a:2", "A1:0", "B:0"}},
        OutlineCase{"MoveUpA2_BeforeA1", workbench::A2, &TfrmDockableGantt::acMoveUp,
                    {"A:0", "A2:1", "A2a:2", "A1:1", "B:0"}},
        OutlineCase{"MoveDownA1_AfterA2", workbench::A1, &TfrmDockableGantt::acMoveDown,
                    {"A:0", "A2:1", "A2a:2", "A1:1", "B:0"}},
        OutlineCase{"IndentA2a_Disabled", workbench::A2a, &TfrmDockableGantt::acIndentTask, {}},
        OutlineCase{"MoveUpA1_Disabled", workbench::A1, &TfrmDockableGantt::acMoveUp, {}}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST_F(DockableGanttTest, InsertAddsATaskAfterTheCurrentTasksSubtreeAtItsLevel) {
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->TreeControl->set_Current(TreeRowOf(gantt, workbench::A1));
  gantt->UpdateActions();
  ASSERT_TRUE(gantt->acInsertTask->isEnabled());
  gantt->acInsertTask->trigger();
  gantt->TreeControl->EndEdit();
  Ref<IRowList> rows = gantt->get_GanttData()->ProjectDataModel->DataModel()->get_Rows();
  ASSERT_EQ(rows->Count(), 6);
  const auto task = [&rows](int32_t i) { return Query<ITask>(rows->get_Row(i)->get_Data().ToInterface()); };
  EXPECT_EQ(task(1)->get_ID().ToInt64(), workbench::A1);
  EXPECT_EQ(task(3)->get_ID().ToInt64(), workbench::A2);
  EXPECT_EQ(rows->get_Row(2)->get_Level(), 1);
  Ref<ITask> inserted = task(2);
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->get_Priority(), 500);
  EXPECT_EQ(inserted->get_Duration(), CTimeSpan(CTimeSpan::TicksPerDay));
  EXPECT_TRUE(gantt->get_GanttData()->DataChanged());
}

TEST_F(DockableGanttTest, DeleteRemovesTheCurrentTaskWithoutAsking) {
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->TreeControl->set_Current(TreeRowOf(gantt, workbench::B));
  gantt->UpdateActions();
  gantt->acDeleteTask->trigger();
  EXPECT_FALSE(TaskOf(gantt, workbench::B));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(gantt->get_GanttData()->DataChanged());
}

TEST_F(DockableGanttTest, ExpandAndCollapseFollowTheCurrentRow) {
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->TreeControl->set_Current(TreeRowOf(gantt, workbench::A));
  gantt->UpdateActions();
  EXPECT_FALSE(gantt->acExpandTask->isEnabled());
  ASSERT_TRUE(gantt->acCollapseTask->isEnabled());
  gantt->acCollapseTask->trigger();
  EXPECT_EQ(gantt->TreeControl->get_View()->Count(), 2);
  EXPECT_TRUE(gantt->acExpandTask->isEnabled());
  EXPECT_FALSE(gantt->acCollapseTask->isEnabled());
  gantt->acExpandTask->trigger();
  EXPECT_EQ(gantt->TreeControl->get_View()->Count(), 5);
  // A leaf has nothing to expand or collapse.
  gantt->TreeControl->set_Current(TreeRowOf(gantt, workbench::B));
  gantt->UpdateActions();
  EXPECT_FALSE(gantt->acExpandTask->isEnabled());
  EXPECT_FALSE(gantt->acCollapseTask->isEnabled());
}

// --- rescheduling ---

TEST_F(DockableGanttTest, F9ReschedulesWritesTheDatesAndOpensMessagesOnlyWhenThereAreAny) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Edit(gantt, workbench::B, u"Duration", CTimeSpan(2 * CTimeSpan::TicksPerHour).ToCObject());
  gantt->acReschedule->trigger();
  EXPECT_TRUE(gantt->ProjectHasBeenScheduled);
  ASSERT_TRUE(gantt->ScheduleMessages());
  EXPECT_EQ(gantt->MessageWindow() != nullptr, gantt->ScheduleMessages()->Count() > 0);
  if (gantt->MessageWindow()) {
    EXPECT_EQ(gantt->MessageWindow()->get_Messages().get(), gantt->ScheduleMessages().get());
  }
  Ref<ITask> b = TaskOf(gantt, workbench::B);
  EXPECT_EQ(b->get_Stop() - b->get_Start() >= CTimeSpan(2 * CTimeSpan::TicksPerHour), true);
}

// A reschedule after which no task shows in the visible weeks scrolls to the first task.
TEST_F(DockableGanttTest, ARescheduleThatLeavesNoTaskInViewScrollsToTheFirstTask) {
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->Timebar->set_Date(At(7, 6));
  gantt->acRescheduleExecute();
  CDateTime first = CDateTime::MaxValue();
  Ref<ITaskList> tasks = gantt->get_GanttData()->Project()->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i)
    if (tasks->get_Item_task(i)->get_Start() < first) first = tasks->get_Item_task(i)->get_Start();
  EXPECT_LE(gantt->Timebar->get_Date(), first);
  EXPECT_LT(first, gantt->Timebar->X2DateTime(gantt->GanttChart->width()));
  // With a task in view the chart stays where it is.
  gantt->Timebar->set_Date(At(3, 3));
  gantt->acRescheduleExecute();
  EXPECT_EQ(gantt->Timebar->get_Date(), At(3, 3));
}

// A project whose tasks all lie outside the weeks after its start opens at its first task.
TEST_F(DockableGanttTest, OpeningWithNoTaskNearTheProjectStartShowsTheFirstTask) {
  Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(CObject(workbench::Project));
  ASSERT_TRUE(module);
  // The project's start moves back two months, saved as the project properties save it.
  module->BeginUpdate();
  module->Project()->set_Window(TimeInterval::Create(At(1, 5, 8), At(3, 31)));
  module->EndUpdate(false);
  module->SaveData();
  TfrmDockableGantt* gantt = Gantt(Open());
  ASSERT_EQ(gantt->get_GanttData()->Project()->get_Window().Start(), At(1, 5, 8));
  CDateTime first = CDateTime::MaxValue();
  Ref<ITaskList> tasks = gantt->get_GanttData()->Project()->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i)
    if (tasks->get_Item_task(i)->get_Start() < first) first = tasks->get_Item_task(i)->get_Start();
  ASSERT_GT(first, At(3, 1));
  EXPECT_LE(gantt->Timebar->get_Date(), first);
  EXPECT_LT(first, gantt->Timebar->X2DateTime(gantt->GanttChart->width())) << "the first task is out of view";
}

// Reschedule > JIT once on a project without an end date: its warnings are that run's; a
// later ASAP run places the tasks again (a changed duration moves the stop), and so does the
// tool bar's button after it (the project keeps the engine last chosen).
TEST_F(DockableGanttTest, AJustInTimeRunWithoutAnEndDateDoesNotHoldBackTheNextRuns) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  module->BeginUpdate();
  module->Project()->set_Window(TimeInterval::Create(At(3, 2, 8), CDateTime::MinValue()));
  module->EndUpdate(true);
  // The run's warnings that a task has no end date to be placed back from.
  const auto noEndDate = [gantt] {
    int count = 0;
    Ref<IList> messages = gantt->ScheduleMessages();
    for (int32_t i = 0; messages && i < messages->Count(); ++i)
      count += Query<IScheduleMessage>(messages->get_Item(i).ToInterface())->get_ID().ToString() ==
               CString(u"TaskHasNoEndDate");
    return count;
  };
  gantt->acStandardEngine_JIT->trigger();
  EXPECT_GT(noEndDate(), 0);

  Edit(gantt, workbench::B, u"Duration", CTimeSpan(4 * 8 * CTimeSpan::TicksPerHour).ToCObject());
  const CDateTime stop = TaskOf(gantt, workbench::B)->get_Stop();
  gantt->acStandardEngine_ASAP->trigger();
  EXPECT_NE(TaskOf(gantt, workbench::B)->get_Stop(), stop);
  EXPECT_EQ(noEndDate(), 0);
  gantt->acReschedule->trigger();
  EXPECT_EQ(noEndDate(), 0);
}

// The messages of a run: those about this project's tasks, each once.
TEST_F(DockableGanttTest, TheMessagesWindowListsEachMessageOfThisProjectOnce) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  module->BeginUpdate();
  module->Project()->set_Window(TimeInterval::Create(At(3, 2, 8), CDateTime::MinValue()));
  module->EndUpdate(true);
  PinBPastTheWindowsEnd(gantt);
  gantt->acStandardEngine_JIT->trigger();
  Ref<IList> messages = gantt->ScheduleMessages();
  ASSERT_TRUE(messages);
  ASSERT_GT(messages->Count(), 0);
  std::set<std::string> seen;
  for (int32_t i = 0; i < messages->Count(); ++i) {
    Ref<IScheduleMessage> message = Query<IScheduleMessage>(messages->get_Item(i).ToInterface());
    ASSERT_TRUE(message);
    if (Ref<ITask> task = message->get_Task()) {
      EXPECT_TRUE(gantt->get_GanttData()->Project()->Equals(CObject(task->get_Project())));
    }
    const std::string key = (message->get_Task() ? message->get_Task()->get_ID().ToString().ToUtf8() : "") + "|" +
                            message->get_MessageText().ToUtf8();
    EXPECT_TRUE(seen.insert(key).second) << key;
  }
}

// A cycle of links is the planner's data: the Reschedule button and every engine of its menu
// end the run with the fatal message in the messages window, naming the cycle alone (A1 only
// leads into it), and nothing reaches the crash report.
TEST_F(DockableGanttTest, ACycleOfLinksEndsEveryRescheduleInTheMessagesWindowNotTheCrashReport) {
  FakeShellScope shell;
  TfrmDockableGantt* gantt = Gantt(Open());
  auto link = [&](int64_t predecessor, int64_t successor) {
    Ref<ITask> after = TaskOf(gantt, successor);
    after->get_Predecessors()->Add(Factory::Instance()->CreateTaskDependency(
        CObject(), CObject(TaskOf(gantt, predecessor)), CObject(after), DependencyType::FromInteger(0),
        CTimeSpan(int64_t{0})));
  };
  link(workbench::A1, workbench::A2a);
  link(workbench::A2a, workbench::B);
  link(workbench::B, workbench::A2a);
  const testing::ReportedErrors reported;
  const std::vector<std::string>& reports = reported.Messages;
  gantt->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(gantt->window()));
  const struct {
    const char* name;
    std::function<void()> run;
  } commands[] = {
      {"Reschedule", [&] { QTest::mouseClick(gantt->btnReschedule, Qt::LeftButton); }},
      {"ASAP", [&] { gantt->acStandardEngine_ASAP->trigger(); }},
      {"JIT", [&] { gantt->acStandardEngine_JIT->trigger(); }},
      {"critical chain",
       [&] {
         shell.Shell->Answers.push_back({PromptResult::OK, Buffers(7)});
         gantt->acCriticalChain->trigger();
       }},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    EXPECT_NO_THROW(command.run());
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports.back());
    ASSERT_TRUE(gantt->MessageWindow());
    EXPECT_TRUE(gantt->MessageWindow()->isVisible());
    std::vector<std::string> fatal;
    for (int32_t i = 0; i < gantt->ScheduleMessages()->Count(); ++i) {
      Ref<IScheduleMessage> message = Query<IScheduleMessage>(gantt->ScheduleMessages()->get_Item(i).ToInterface());
      if (message->get_Severity() == Severity_Fatal) fatal.push_back(message->get_MessageText().ToUtf8());
    }
    ASSERT_EQ(fatal.size(), 1u);
    const bool namesTheCycle = fatal[0].find("(513 -> 514 -> 513)") != std::string::npos ||
                               fatal[0].find("(514 -> 513 -> 514)") != std::string::npos;
    EXPECT_TRUE(namesTheCycle) << fatal[0];
  }
}

// The extended scheduler of the engine menu runs: B shortened to half a day ends at noon.
// A class requirement that no combination of capable resources can meet (two welders at once,
// and the space has one) ends that run on B: the messages window names B and says so.
TEST_F(DockableGanttTest, TheExtendedSchedulerRunsAndATaskItCannotPlaceIsNamed) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Edit(gantt, workbench::B, u"Duration", CTimeSpan(4 * CTimeSpan::TicksPerHour).ToCObject());
  gantt->acISA95->trigger();
  ASSERT_TRUE(gantt->ProjectHasBeenScheduled);
  Ref<ITask> b = TaskOf(gantt, workbench::B);
  EXPECT_EQ(b->get_Stop() - b->get_Start(), CTimeSpan(4 * CTimeSpan::TicksPerHour));

  Ref<IS95ResourceClass> welder = Query<IS95ResourceClass>(
      Master->Application()->get_ResourceClasses()->get_Item(0).ToInterface());
  ASSERT_TRUE(welder);
  Ref<IS95ResourceRequirement> twoWelders = Factory::Instance()->CreateS95ResourceRequirement(
      CObject(int64_t{-900}), CObject(b), welder, nullptr);
  twoWelders->set_Units(2.0);
  twoWelders->set_Duration(CTimeSpan(4 * CTimeSpan::TicksPerHour));
  gantt->get_GanttData()->Project()->get_ResourceRequirements()->Add(CObject(twoWelders));
  EXPECT_NO_THROW(gantt->acISA95->trigger());
  ASSERT_TRUE(gantt->MessageWindow());
  EXPECT_TRUE(gantt->MessageWindow()->isVisible());
  Ref<IScheduleMessage> fatal;
  for (int32_t i = 0; i < gantt->ScheduleMessages()->Count(); ++i) {
    Ref<IScheduleMessage> message = Query<IScheduleMessage>(gantt->ScheduleMessages()->get_Item(i).ToInterface());
    if (message->get_Severity() == Severity_Fatal) fatal = message;
  }
  ASSERT_TRUE(fatal);
  EXPECT_EQ(fatal->get_MessageText().ToUtf8(), "Task could not be scheduled");
  ASSERT_TRUE(fatal->get_Task());
  EXPECT_EQ(fatal->get_Task()->get_ID(), CObject(workbench::B));
}

TEST_F(DockableGanttTest, EngineChoicesSetTheProjectsEngine) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<IProject> project = gantt->get_GanttData()->Project();
  gantt->acISA95->trigger();
  EXPECT_EQ(project->get_ScheduleEngine(), ScheduleEngine(2));
  EXPECT_TRUE(gantt->ProjectHasBeenScheduled);
  gantt->acStandardEngine_JIT->trigger();
  EXPECT_EQ(project->get_ScheduleEngine(), ScheduleEngine(1));
  EXPECT_TRUE(gantt->ProjectHasBeenScheduled);
  gantt->acStandardEngine_ASAP->trigger();
  EXPECT_EQ(project->get_ScheduleEngine(), ScheduleEngine(0));
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

using namespace testing;

// A task properties window that cannot apply its edits.
class FailingPropertiesWindow : public QWidget, public ITaskPropertiesWindow {
 public:
  explicit FailingPropertiesWindow(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Properties")); }
  void SetDataModule(const Ref<TGanttDataModule>&) override {}
  void UpdateUserInterface() override {}
  void ApplyChanges() override { throw InvalidOperationException(CString(u"The edit is not valid.")); }
  QWidget* Widget() override { return this; }
};

// The project window as a child of the main window.
class GanttInMainWindowTest : public ProjectWindowFixture {
 protected:
  void SetUp() override {
    ProjectWindowFixture::SetUp();
    Main = std::make_unique<TMainForm>(*Settings);
    SetMainForm(Main.get());
    Main->SetMessagePump([] {});
  }
  void TearDown() override {
    SetTaskPropertiesWindowFactory(nullptr);
    ProjectWindowFixture::TearDown();
    SetMainForm(nullptr);
    Main.reset();
  }

  SettingsFolders Folders;
  std::unique_ptr<TSettings> Settings = std::make_unique<TSettings>(nullptr, Folders.Location());
  std::unique_ptr<TMainForm> Main;
};

TEST_F(GanttInMainWindowTest, TheHostIsTheMainWindowsProjectWindowForItsProject) {
  TfrmDockHost* host = Open();
  QMdiSubWindow* child = Main->FindProjectWindow(CObject(workbench::Project));
  ASSERT_TRUE(child);
  EXPECT_EQ(child->widget(), host);
  EXPECT_FALSE(Main->FindProjectWindow(CObject(workbench::Released)));
}

TEST_F(GanttInMainWindowTest, TheApplicationObjectFreesTheMainWindowsChildWithItsFrame) {
  {
    platform::TComponent application(nullptr);
    OpenProjectWindow(CObject(workbench::Project), &application);
    ASSERT_EQ(Main->MdiArea->subWindowList().size(), 1);
  }
  EXPECT_TRUE(Main->MdiArea->subWindowList().isEmpty());
}

// A form that records the windows of the active-window broadcasts it receives.
class BroadcastReceiver : public TAppForm {
 public:
  std::vector<QWidget*> Windows;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == ActiveWindowChangedEvent::EventType)
      Windows.push_back(static_cast<ActiveWindowChangedEvent*>(e)->Window());
    return TAppForm::event(e);
  }
};

TEST_F(GanttInMainWindowTest, ActivatingAProjectWindowTellsEveryFormWithItsHost) {
  Main->show();
  BroadcastReceiver receiver;
  TfrmDockHost* first = Open();
  ASSERT_FALSE(receiver.Windows.empty());
  EXPECT_EQ(receiver.Windows.back(), first);
  TfrmDockHost* second = Open(workbench::Released);
  EXPECT_EQ(receiver.Windows.back(), second);
  Main->MdiArea->setActiveSubWindow(Main->FindProjectWindow(CObject(workbench::Project)));
  EXPECT_EQ(receiver.Windows.back(), first);
  // The main window's own activation reaches every child, but only an MDI child that
  // becomes the active one speaks.
  const size_t told = receiver.Windows.size();
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(Main.get(), &activate);
  EXPECT_EQ(receiver.Windows.size(), told);
}

// The desktop as the main window holds it: a child that is no project window.
class StandInDesktop : public QWidget, public IDesktopWindow {};

TEST_F(GanttInMainWindowTest, ActivatingTheDesktopUnbindsAnEditorAndTheProjectWindowBindsItAgain) {
  Main->show();
  TfrmTaskPredecessorEditor editor;
  QMdiSubWindow* desktop = Main->AddChild(new StandInDesktop);
  TfrmDockHost* host = Open();
  Ref<TGanttDataModule> module = Gantt(host)->get_GanttData();
  EXPECT_EQ(editor.get_DataModule(), module) << "the new project window is the active one";
  Main->MdiArea->setActiveSubWindow(desktop);
  EXPECT_FALSE(editor.get_DataModule());
  Main->MdiArea->setActiveSubWindow(Main->FindProjectWindow(CObject(workbench::Project)));
  EXPECT_EQ(editor.get_DataModule(), module);
}

// A master-data editor speaks for itself when it is activated as a window of its own.
class AnnouncingEditor : public TAppForm {
 public:
  AnnouncingEditor() { AnnounceActivation(); }
};

TEST_F(GanttInMainWindowTest, ActivatingAnEditorWindowUnbindsTheToolWindows) {
  Main->show();
  TfrmTaskPredecessorEditor follower;
  TfrmDockHost* host = Open();
  ASSERT_EQ(follower.get_DataModule(), Gantt(host)->get_GanttData());
  AnnouncingEditor editor;
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&editor, &activate);
  EXPECT_FALSE(follower.get_DataModule());
  // Inside another window (an MDI child) the activation of that window is not its own.
  Main->BroadcastActiveWindowChanged(host);
  ASSERT_TRUE(follower.get_DataModule());
  AnnouncingEditor child;
  child.setParent(Main.get(), Qt::Widget);
  QCoreApplication::sendEvent(&child, &activate);
  EXPECT_TRUE(follower.get_DataModule());
}

TEST_F(GanttInMainWindowTest, RescheduleHidesTheProgressDisplayAfterwardsAlsoWhenTheEngineRaises) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Main->SetProgress(40);
  gantt->acRescheduleExecute();
  EXPECT_TRUE(Main->ProgressBar->isHidden());
  // A task properties window whose pending edits cannot be applied makes the run fail.
  SetTaskPropertiesWindowFactory([](QWidget* owner) { return new FailingPropertiesWindow(owner); });
  gantt->OpenTaskPropertyWindow();
  ASSERT_TRUE(gantt->PropertyWindow());
  Main->SetProgress(40);
  ASSERT_FALSE(Main->ProgressBar->isHidden());
  EXPECT_THROW(gantt->acRescheduleExecute(), InvalidOperationException);
  EXPECT_TRUE(Main->ProgressBar->isHidden());
  EXPECT_FALSE(QApplication::overrideCursor());
}

// File > Exit closes the main window: each project window with unsaved work asks its own
// question first, and Cancel keeps the program (and every window) open.
TEST_F(GanttInMainWindowTest, ExitAsksEachChangedProjectWindowAndCancelKeepsTheProgramOpen) {
  Main->show();
  Open(workbench::Released);
  TfrmDockableGantt* gantt = Gantt(Open());
  gantt->acInsertTask->trigger();
  ASSERT_TRUE(gantt->acSaveChanges->isEnabled());

  Answer = DialogResult::Cancel;
  Main->actExit->trigger();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.ToUtf8(), "Data has changed, save changes?");
  EXPECT_TRUE(Main->isVisible());
  EXPECT_EQ(Main->MdiArea->subWindowList().size(), 2);
  EXPECT_TRUE(gantt->get_GanttData()->DataChanged());
  EXPECT_EQ(Requests("ApplyUpdates"), 0u);

  Answer = DialogResult::Yes;
  Main->actExit->trigger();
  // The windows went with the main window's children.
  Hosts.clear();
  EXPECT_EQ(Boxes.size(), 2u);
  EXPECT_FALSE(Main->isVisible());
  EXPECT_TRUE(Main->MdiArea->subWindowList().isEmpty());
  EXPECT_EQ(Requests("ApplyUpdates"), 1u);
}

TEST_F(GanttInMainWindowTest, ARunWithMessagesShowsThemInTheMessagesWindow) {
  TfrmDockableGantt* gantt = Gantt(Open());
  PinBPastTheWindowsEnd(gantt);
  gantt->acRescheduleExecute();
  ASSERT_TRUE(gantt->ScheduleMessages());
  ASSERT_GT(gantt->ScheduleMessages()->Count(), 0);
  ASSERT_TRUE(gantt->MessageWindow());
  EXPECT_TRUE(gantt->MessageWindow()->isVisible());
  EXPECT_EQ(gantt->MessageWindow()->get_Messages().get(), gantt->ScheduleMessages().get());
}

QRect OnScreen(const QWidget& widget) {
  return widget.isWindow() ? widget.frameGeometry() : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The messages window opened at the screen's top-left, over the project window's Save and
// Reschedule, its messages cut at its right edge: it opens beside the project window where the
// screen has room, else over it clear of its tool bars, inside the screen, wide enough to read.
TEST_F(GanttInMainWindowTest, TheMessagesWindowOpensBesideTheProjectWindowInsideTheScreenAndReadable) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* Name;
    QRect MainWindow;
    bool Beside;
  } cases[] = {
      {"a main window at the screen's top-left", {screen.topLeft(), screen.size() / 2}, true},
      {"a main window that fills the screen", screen, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Main->setGeometry(c.MainWindow);
    Main->show();
    TfrmDockHost* host = Open();
    Main->FindProjectWindow(CObject(workbench::Project))->showMaximized();
    QApplication::processEvents();
    TfrmDockableGantt* gantt = Gantt(host);
    PinBPastTheWindowsEnd(gantt);
    QTest::mouseClick(gantt->btnReschedule, Qt::LeftButton);
    ASSERT_TRUE(gantt->MessageWindow());
    QDockWidget* dock = host->DockOf(gantt->MessageWindow());
    ASSERT_TRUE(dock);
    dock->grab();
    QApplication::processEvents();
    const QRect messages = OnScreen(*dock);
    EXPECT_TRUE(screen.contains(messages)) << messages.x() << "," << messages.y() << " " << messages.width() << "x"
                                           << messages.height();
    EXPECT_FALSE(messages.intersects(OnScreen(*gantt->CoolBar1)));
    EXPECT_EQ(messages.intersects(OnScreen(*host)), !c.Beside);
    TTreeControl* grid = gantt->MessageWindow()->ScheduleMessages;
    grid->grab();
    int columns = 0;
    for (int32_t i = 0; i < grid->get_Layout()->get_Columns()->Count(); ++i)
      columns += grid->get_Layout()->get_Columns()->get_Item_layoutColumn(i)->get_Width();
    EXPECT_LE(columns, grid->viewport()->width()) << "the message column is cut";
  }
}

}  // namespace
}  // namespace zelqo
