/*
 * Drives the release wizard through its actions and widgets and checks what it shows, what it
 * lends to the projects during a recalculation, and what reaches the service. A test calls
 * Desktop() first if it wants released projects, then Open(), which loads the project and fills
 * "Information", then SetDates(), and only after that goes on to "Pre-release", where the dates
 * are read. A hook set with set_RunFault looks at the projects in the middle of a run, as the
 * wizard has taken its changes back by the time the click returns. The service keeps the calls it
 * received, and Sent() picks the wire objects out of them. The expected dates rest on a clock that
 * stands at 2010-03-10 14:00.
 */
#include "app/windows/release/TfrmReleaseProject.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/SentUpdates.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "app/windows/resourceload/testing/ResourceLoadFixture.h"
#include "data/IDataModel.h"
#include "drawing/internal/QtText.h"
#include "framework/testing/BuildPaths.h"
#include "grid/TTreeControl.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/WireValues.h"
#include "remote/testing/RecordingPrompt.h"

namespace zelqo::testing {
namespace {

namespace release {
// The project to release, its tasks and requirements, and the released projects (seed).
inline constexpr int64_t ShaftLine = 300, TurnShafts = 301, Drill = 302, Inspect = 303;
// The two class requirements: Finish must write a resource into Turning, while Drilling serves for
// the case where no interval was scheduled for it.
inline constexpr int64_t Turning = 321, Drilling = 322;
// The resource expected for Turning, compared with the ResourceID that was sent.
inline constexpr int64_t Lathe2 = 54;
}  // namespace release

std::string Text(const QString& text) { return text.toStdString(); }
std::string Text(const CString& text) { return text.ToUtf8(); }
// A null value reads as empty text, so a cell without a value compares as an empty field and does
// not go through ToString.
std::string Text(const CObject& value) { return value.IsNull() ? std::string() : value.ToString().ToUtf8(); }
CDateTime Day(int32_t year, int32_t month, int32_t day) { return CDateTime::Create(year, month, day); }
// The picker's day at midnight, to compare with Day(). A time of day is lost here: a delivery at
// 17:00 on 30 April reads as 30 April, so the tests of the time look at the project's window
// instead.
CDateTime PickerDay(const QDateEdit* picker) {
  const QDate date = picker->date();
  return Day(date.year(), date.month(), date.day());
}

// Holds one wizard for each test on top of the resource-load fixture, which supplies the service,
// the master module and the desktop window.
class ReleaseWizard : public ResourceLoadFixture {
 protected:
  ReleaseWizard() : ResourceLoadFixture(build_paths::ReleaseSeed) {}

  // The wizard goes before the base fixture is torn down, because it may still hold a module and
  // refer to the desktop's projects. Deleting null is harmless, so a test that opened no wizard,
  // or deleted it itself, ends here as well.
  void TearDown() override {
    delete Wizard;
    Wizard = nullptr;
    ResourceLoadFixture::TearDown();
  }

  // The desktop's window (mode 0, with its thread) after one background run: it profiles P1 and P2.
  TfrmResourceLoadGraphs* Desktop() {
    Make(0);
    Window->RunThread();
    RunInBackground();
    // Registering the window is what lets the wizard find it through ResourceLoadGraphs(). The
    // background run comes first, so that the projects have statistics when "Information" sums
    // them.
    SetResourceLoadGraphs(Window);
    return Window;
  }
  // SetDataModule fills "Information" at once from the desktop window as it stands, so a Desktop()
  // called later would not show in those figures.
  TfrmReleaseProject* Open() {
    Wizard = new TfrmReleaseProject();
    Wizard->SetDataModule(Module());
    return Wizard;
  }
  // Looked up by the project's ID and not taken from the wizard, so it can still be asked after
  // the wizard let go of the module or was deleted.
  Ref<TGanttDataModule> Module() { return Master->DataModuleOf(CObject(release::ShaftLine)); }
  Ref<IProject> Project() { return ProjectOf(release::ShaftLine); }
  // The project's own dates, as the project properties would give them, recording nothing
  // (after Open: the first load reads the project from the service).
  void SetDates(int32_t startType, const CDateTime& start, int32_t endType, const CDateTime& stop) {
    // The same bracket the wizard puts around the values it lends: EndUpdate(true) drops the
    // record of the changes. Without it the checks that DataChanged() is false would see these
    // dates. The pickers are filled when "Pre-release" is loaded, so the dates must be set before
    // going there.
    Ref<TGanttDataModule> module = Module();
    module->BeginUpdate();
    Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(Project());
    extended->set_StartDateType(startType);
    extended->set_EndDateType(endType);
    Project()->set_Window(TimeInterval::Create(start, stop));
    module->EndUpdate(true);
  }
  // From "Information" to "Pre-release".
  void ToPreRelease() {
    Wizard->acNextExecute();
    // A failed ASSERT leaves this helper but not the calling test, which then goes on from the
    // wrong page.
    ASSERT_EQ(Wizard->PageControl1->currentIndex(), 1);
  }
  // To "Pre-release" and a recalculation with the proposed dates.
  void Recalculated() {
    // Expects the wizard on "Information", since Next moves one page on. A test that must change
    // something on "Pre-release" first goes there with ToPreRelease() and clicks Recalculate
    // itself.
    ToPreRelease();
    Wizard->btnRescheduleClick();
    // The statistics are null when no task was placed. Many callers use them or the later pages
    // without asking again.
    ASSERT_TRUE(Wizard->ProjectStatistics());
  }
  Ref<ITask> Task(int64_t id) {
    Ref<ITaskList> tasks = Project()->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i)
      if (tasks->get_Item_task(i)->get_ID().ToInt64() == id) return tasks->get_Item_task(i);
    // Null for an unknown ID. The callers use the answer unchecked, so they pass IDs of the seed's
    // tasks.
    return nullptr;
  }
  Ref<IResourceRequirement> Requirement(int64_t id) {
    Ref<IResourceRequirementList> requirements = Project()->get_ResourceRequirements();
    for (int32_t i = 0; i < requirements->Count(); ++i)
      if (requirements->get_Item_requirement(i)->get_ID().ToInt64() == id) return requirements->get_Item_requirement(i);
    return nullptr;
  }
  // Asks the scheduler of the wizard's embedded window, not the desktop's. What comes back belongs
  // to the schedule that Finish saves, so a test may alter it and see the effect in what is sent.
  Ref<ITaskScheduleInformation> Scheduled(int64_t task) {
    return Wizard->ResourceLoadWindow()->ProfilerScheduler()->TaskInformation(Task(task));
  }
  size_t ApplyUpdatesCalls() {
    size_t n = 0;
    for (const auto& call : Service->ReceivedCalls()) n += call.Operation == "ApplyUpdates";
    return n;
  }
  // The items of the wire structs of every "ApplyUpdates" the service received, of one class.
  template <typename T>
  std::vector<Ref<T>> Sent() {
    // In the order received and with repeats: an object sent in two calls stands here twice.
    // Callers take the last one, search the list or remove the repeats.
    std::vector<Ref<T>> found;
    for (const auto& call : Service->ReceivedCalls()) {
      if (call.Operation != "ApplyUpdates") continue;
      // The first argument of the call is one array of mixed wire classes. Query answers null for
      // an item of another class than T, which leaves it out.
      auto sent = Query<contract::UpdateableObjectArray>(std::get<Ref<TROComplexType>>(call.Ins.at(0)));
      for (int32_t i = 0; i < sent->get_Count(); ++i)
        if (Ref<T> item = Query<T>(sent->get_Items(i))) found.push_back(item);
    }
    return found;
  }

  // Owned by the fixture and null until Open(). A test that deletes it must set it to null again,
  // or TearDown deletes it a second time.
  TfrmReleaseProject* Wizard = nullptr;
  // The service client's messages.
  RecordingPromptScope Prompt;
};

// --- the form ---

TEST_F(ReleaseWizard, FourPagesWithHiddenTabsAndTheEmbeddedWindowInModeTwoWithoutBars) {
  Open();
  EXPECT_EQ(Text(Wizard->windowTitle()), "Release project");
  ASSERT_EQ(Wizard->PageControl1->count(), 4);
  std::vector<std::string> captions;
  for (int i = 0; i < 4; ++i) captions.push_back(Text(Wizard->PageControl1->widget(i)->windowTitle()));
  EXPECT_EQ(captions, (std::vector<std::string>{"Information", "Pre-release", "Resources", "Confirm"}));
  for (const char* image : {"HeaderImage0", "HeaderImage1", "HeaderImage2", "HeaderImage3"})
    EXPECT_TRUE(Wizard->findChild<QLabel*>(QString::fromUtf8(image))) << image;
  EXPECT_EQ(Wizard->PageControl1->currentWidget(), Wizard->tsInformation);
  TfrmResourceLoadGraphs* embedded = Wizard->ResourceLoadWindow();
  EXPECT_EQ(embedded->get_OperationMode().Value, 2);
  EXPECT_EQ(embedded->parentWidget(), Wizard->pnlResourceLoad);
  EXPECT_FALSE(embedded->isWindow());
  // Without a thread the run is done inside Reschedule(), which is why RecalculateSteps can read
  // the statistics in the statement after it.
  EXPECT_EQ(embedded->Thread(), nullptr);
  // isHidden() and not !isVisible(): the wizard was not shown, so isVisible() would be false for
  // bars that nobody hid too.
  EXPECT_TRUE(embedded->findChild<QWidget*>(QStringLiteral("CoolBar1"))->isHidden());
  EXPECT_TRUE(embedded->pnlStatistics->isHidden());
  EXPECT_EQ(embedded->get_Project().get(), Project().get());
  EXPECT_EQ(Text(Wizard->btnBack->text()), "<< Back");
  EXPECT_EQ(Text(Wizard->btnNext->text()), "Next >>");
  EXPECT_EQ(Text(Wizard->btnFinish->text()), "Finish");
  EXPECT_EQ(Text(Wizard->btnClose->text()), "Close");
  EXPECT_EQ(Text(Wizard->lblCalculatedStart->text()), "...");
  EXPECT_EQ(Text(Wizard->lblCalculatedEnd->text()), "...");
  EXPECT_TRUE(Wizard->lblCalculatedStart->font().bold());
  // Opening counts as one load of the module; the wizard must give back exactly that one.
  EXPECT_EQ(Module()->LoadCount(), 1);
}

TEST_F(ReleaseWizard, BackNextAndFinishFollowThePageAndTheRecalculation) {
  Open();
  // The order is Back, Next, Finish and then the Next button, which has to follow its action.
  const auto state = [&] {
    return std::vector<bool>{Wizard->acBack->isEnabled(), Wizard->acNext->isEnabled(), Wizard->acFinish->isEnabled(),
                             Wizard->btnNext->isEnabled()};
  };
  EXPECT_EQ(state(), (std::vector<bool>{false, true, false, true}));
  ToPreRelease();
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false}));  // no statistics yet
  Wizard->btnRescheduleClick();
  // Read straight after the click: btnRescheduleClick ends in UpdateActions, so Next opens as soon
  // as the statistics stand.
  EXPECT_EQ(state(), (std::vector<bool>{true, true, false, true}));
  Wizard->acNextExecute();
  EXPECT_EQ(state(), (std::vector<bool>{true, true, false, true}));
  Wizard->acNextExecute();
  EXPECT_EQ(Wizard->PageControl1->currentWidget(), Wizard->tsConfirm);
  EXPECT_EQ(state(), (std::vector<bool>{true, false, true, false}));
  Wizard->acBackExecute();
  EXPECT_EQ(Wizard->PageControl1->currentWidget(), Wizard->tsResources);
}

// --- Pre-release ---

TEST_F(ReleaseWizard, ProposedDatesFollowTheProjectsDateTypesAndTheClock) {
  // The clock stands at 2010-03-10 14:00.
  const struct {
    int32_t StartType;
    CDateTime Start;
    int32_t EndType;
    CDateTime Stop;
    // The expected proposal. A start of 1 March lies before the clock's 10 March, so it becomes 11
    // March; a start of 15 March stays. Without a fixed end the delivery is the day after the
    // start, 12 March for 11 March, and cannot be edited.
    CDateTime ProposedStart;
    CDateTime Delivery;
    bool DeliveryEnabled;
  } cases[] = {
      {2, Day(2010, 3, 15), 1, Day(2010, 4, 30), Day(2010, 3, 15), Day(2010, 4, 30), true},
      {2, Day(2010, 3, 1), 1, Day(2010, 4, 30), Day(2010, 3, 11), Day(2010, 4, 30), true},  // start past: tomorrow
      {0, CDateTime(), 0, CDateTime(), Day(2010, 3, 11), Day(2010, 3, 12), false},
      // A fixed end without a date: six months after the proposed start.
      {2, Day(2010, 3, 15), 1, CDateTime(), Day(2010, 3, 15), Day(2010, 9, 15), true},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.Start.ToString()));
    SetDates(c.StartType, c.Start, c.EndType, c.Stop);
    // Back and Next load the page again from the new dates. In the first round the wizard already
    // stands on "Information" and Back must leave it there, or the page check in ToPreRelease
    // fails.
    Wizard->acBackExecute();
    ToPreRelease();
    EXPECT_EQ(PickerDay(Wizard->dtpProposedStartDate), c.ProposedStart);
    EXPECT_EQ(PickerDay(Wizard->dtpProposedDeliveryDate), c.Delivery);
    EXPECT_EQ(Wizard->dtpProposedDeliveryDate->isEnabled(), c.DeliveryEnabled);
    // The date from which released projects may be moved starts out as the proposed start, not as
    // the project's own.
    EXPECT_EQ(PickerDay(Wizard->dtpRescheduleDate), c.ProposedStart);
    EXPECT_FALSE(Wizard->acNext->isEnabled());
  }
}

TEST_F(ReleaseWizard, ThePreReleaseListHoldsTheDesktopsProjectsCheckedAndThePanelFollowsTheBox) {
  Desktop();
  Open();
  ToPreRelease();
  // The items keep the profiler's order, and each carries its index in that list, by which a
  // ticked item is matched to its project.
  ASSERT_EQ(Wizard->lbRescheduleProject->count(), 2);
  EXPECT_EQ(Text(Wizard->lbRescheduleProject->item(0)->text()), "P1");
  EXPECT_EQ(Text(Wizard->lbRescheduleProject->item(1)->text()), "P2");
  EXPECT_EQ(Wizard->lbRescheduleProject->item(1)->checkState(), Qt::Checked);
  // The items are ticked from the start, but with the box off the panel is disabled and
  // IsSelectedForReschedule answers false for each index.
  EXPECT_FALSE(Wizard->pnlRescheduleProjects->isEnabled());
  Wizard->chkAllowReschedule->setChecked(true);
  EXPECT_TRUE(Wizard->pnlRescheduleProjects->isEnabled());
  Wizard->btnSelectNone->click();
  EXPECT_EQ(Wizard->lbRescheduleProject->item(0)->checkState(), Qt::Unchecked);
  Wizard->btnSelectAll->click();
  EXPECT_EQ(Wizard->lbRescheduleProject->item(0)->checkState(), Qt::Checked);
}

// --- Recalculate ---

struct DuringRun {
  // What a run finds while the wizard's changes are lent. The flags stand in the order P1, P2.
  std::vector<bool> AllowTaskReschedule;
  // A date no test expects. The expected value can be the empty date, so an empty start value
  // would let a test pass whose hook did not run.
  CDateTime RescheduleAfter = Day(1999, 1, 1);
  TimeInterval Window;
};

TEST_F(ReleaseWizard, UncheckedNoReleasedProjectIsRescheduledAndTheWindowHasAnEmptyStop) {
  TfrmResourceLoadGraphs* desktop = Desktop();
  Open();
  SetDates(0, CDateTime(), 0, CDateTime());
  DuringRun seen;
  // The hook runs inside the embedded window's run, between the lending of the values and their
  // return. Looking after the click would show just the restored state.
  Wizard->ResourceLoadWindow()->set_RunFault([&](const std::atomic<bool>&) {
    for (int64_t id : {modes::P1, modes::P2}) seen.AllowTaskReschedule.push_back(ProjectOf(id)->get_AllowTaskReschedule());
    seen.RescheduleAfter = Wizard->ResourceLoadWindow()->ProfilerScheduler()->get_AllowTaskRescheduleAfter();
    seen.Window = Project()->get_Window();
  });
  Recalculated();
  EXPECT_EQ(seen.AllowTaskReschedule, (std::vector<bool>{false, false}));
  // The reschedule picker holds 11 March at this point, but with the box off the scheduler must
  // get the empty date.
  EXPECT_EQ(seen.RescheduleAfter, CDateTime());
  EXPECT_EQ(seen.Window.Start(), Day(2010, 3, 11));
  // The delivery picker shows 12 March, yet a project without a fixed end must run with an open
  // stop.
  EXPECT_EQ(seen.Window.Stop(), CDateTime());

  EXPECT_TRUE(Project()->get_Window().IsEmpty());
  const TimeInterval makeSpan = Wizard->ProjectStatistics()->get_MakeSpan();
  // The proposed start holds also for a project that starts "today" (type 0): nothing is
  // placed before it, and the kind is the project's again afterwards.
  EXPECT_EQ(makeSpan.Start(), CDateTime::Create(2010, 3, 11, 8, 0, 0, 0));
  EXPECT_EQ(Text(Wizard->lblCalculatedStart->text()), "Thursday, March 11, 2010 8:00:00 AM");
  EXPECT_EQ(Query<IExtendedProjectDataModel>(Project())->get_StartDateType(), 0);
  EXPECT_EQ(Text(Wizard->lblCalculatedEnd->text()), Text(makeSpan.Stop().ToString(CString(u"F"))));
  EXPECT_EQ(Wizard->ResourceLoadWindow()->GetHorizon().Start(), makeSpan.Start());
  EXPECT_EQ(Wizard->ResourceLoadWindow()->GetHorizon().Stop(), makeSpan.Stop());
  // The results stay in the wizard: no date reached a task, nothing was recorded.
  EXPECT_EQ(Task(release::TurnShafts)->get_Start(), CDateTime());
  EXPECT_FALSE(Module()->DataChanged());
  // The project being released must not slip into the desktop's list through a recalculation; it
  // belongs there only once it is released.
  EXPECT_EQ(desktop->Profiler()->get_Projects()->Count(), 2);
}

TEST_F(ReleaseWizard, AFixedEndProjectRecalculatedAgainAfterBackAndNextIsStillPlaced) {
  Desktop();
  Open();
  SetDates(2, Day(2010, 3, 15), 1, Day(2010, 4, 30));
  Recalculated();
  // The recalculation emptied the project's window; the page is loaded again from it and
  // proposes tomorrow, with a delivery after it.
  Wizard->acBackExecute();
  ToPreRelease();
  // With the window empty, the start falls back to 11 March and the fixed end to six months later,
  // 11 September. Had the old stop or an empty one been kept, the run could have been left without
  // room for a task.
  EXPECT_TRUE(PickerDay(Wizard->dtpProposedStartDate) < PickerDay(Wizard->dtpProposedDeliveryDate));
  Wizard->btnRescheduleClick();
  ASSERT_TRUE(Wizard->ProjectStatistics()) << "no task of the project was placed";
  // The first recalculation started from 15 March, the project's own date. This one starts from
  // the proposed 11 March, at the beginning of the working day.
  EXPECT_EQ(Wizard->ProjectStatistics()->get_MakeSpan().Start(), CDateTime::Create(2010, 3, 11, 8, 0, 0, 0));
}

// A recalculation that places no task of the project (the engine refuses the proposed start)
// says why, once the result lines are back at "..." and Next greys out: it did nothing without
// a word.
TEST_F(ReleaseWizard, ARecalculationThatPlacesNoTaskSaysWhy) {
  Desktop();
  Open();
  SetDates(2, Day(2010, 3, 15), 0, CDateTime());
  ToPreRelease();
  // The engine refuses this start with an exception. Recalculate catches it and puts its message
  // into the reason shown, so the click itself must not throw.
  Wizard->dtpProposedStartDate->setDate(QDate(9999, 12, 31));
  // Drops boxes from opening the wizard, so that the count below is that of the recalculation.
  Boxes.clear();
  QTest::mouseClick(Wizard->btnReschedule, Qt::LeftButton);
  EXPECT_FALSE(Wizard->ProjectStatistics());
  EXPECT_EQ(Text(Wizard->lblCalculatedStart->text()), "...");
  EXPECT_EQ(Text(Wizard->lblCalculatedEnd->text()), "...");
  EXPECT_FALSE(Wizard->btnNext->isEnabled());
  ASSERT_EQ(Boxes.size(), 1u);
  // The reason is passed to MessageBox::Show as its one argument, which may be recorded as the
  // caption with a null text; whichever is filled is compared.
  EXPECT_EQ((Boxes[0].Text.IsNull() ? Boxes[0].Caption : Boxes[0].Text).ToUtf8(),
            "No task of project 'Shaft line' could be placed from the proposed start 12/31/9999: Task could not be "
            "scheduled. Choose an earlier release date.");
  // Nothing lent stays: the project's own start kind and no window.
  EXPECT_EQ(Query<IExtendedProjectDataModel>(Project())->get_StartDateType(), 2);
  EXPECT_TRUE(Project()->get_Window().IsEmpty());
}

TEST_F(ReleaseWizard, CheckedOnlyTheTickedProjectIsRescheduledDuringTheRunAndNoneAfterwards) {
  Desktop();
  Open();
  SetDates(0, CDateTime(), 0, CDateTime());
  ToPreRelease();
  // The box must be ticked as well: the ticks in the list count for nothing while it is off.
  Wizard->chkAllowReschedule->setChecked(true);
  Wizard->lbRescheduleProject->item(0)->setCheckState(Qt::Unchecked);  // P1 out, P2 in
  Wizard->dtpRescheduleDate->setDate(QDate(2010, 3, 20));
  DuringRun seen;
  Wizard->ResourceLoadWindow()->set_RunFault([&](const std::atomic<bool>&) {
    for (int64_t id : {modes::P1, modes::P2}) seen.AllowTaskReschedule.push_back(ProjectOf(id)->get_AllowTaskReschedule());
    seen.RescheduleAfter = Wizard->ResourceLoadWindow()->ProfilerScheduler()->get_AllowTaskRescheduleAfter();
    seen.Window = Project()->get_Window();
  });
  Wizard->btnRescheduleClick();
  // Item 0 is P1 and was unticked, item 1 is P2 and stayed ticked. A mix-up of the list's index
  // and the profiler's would swap the two flags.
  EXPECT_EQ(seen.AllowTaskReschedule, (std::vector<bool>{false, true}));
  EXPECT_EQ(seen.RescheduleAfter, Day(2010, 3, 20));
  EXPECT_EQ(seen.Window.Start(), Day(2010, 3, 11));
  EXPECT_EQ(seen.Window.Stop(), CDateTime());
  EXPECT_FALSE(ProjectOf(modes::P1)->get_AllowTaskReschedule());
  // P2 was the one lent the flag. If it stayed set, the desktop's later runs could move a released
  // project.
  EXPECT_FALSE(ProjectOf(modes::P2)->get_AllowTaskReschedule());
  EXPECT_TRUE(Project()->get_Window().IsEmpty());
  // The flag was set and reset on P2 itself, so its own module must have recorded neither change.
  EXPECT_FALSE(Master->DataModuleOf(CObject(modes::P2))->DataChanged());
}

TEST_F(ReleaseWizard, TheDeliveryKeepsItsTimeOfDayOnThePickedDay) {
  Desktop();
  Open();
  SetDates(2, Day(2010, 3, 15), 1, CDateTime::Create(2010, 4, 30, 17, 0, 0, 0));
  ToPreRelease();
  const struct {
    QDate Picked;
    CDateTime Stop;
  } cases[] = {
      {QDate(2010, 4, 30), CDateTime::Create(2010, 4, 30, 17, 0, 0, 0)},
      {QDate(2010, 5, 3), CDateTime::Create(2010, 5, 3, 17, 0, 0, 0)},
  };
  // The page is not loaded again between the rounds, so the start picker and the remembered 17:00
  // stay although the first recalculation emptied the project's window. In the second round 3 May
  // from the picker plus 17:00 gives 3 May 17:00.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Picked.toString().toStdString());
    Wizard->dtpProposedDeliveryDate->setDate(c.Picked);
    DuringRun seen;
    // The hook refers to this round's seen, so it is set anew in each round before the click.
    Wizard->ResourceLoadWindow()->set_RunFault([&](const std::atomic<bool>&) { seen.Window = Project()->get_Window(); });
    Wizard->btnRescheduleClick();
    EXPECT_EQ(seen.Window.Start(), Day(2010, 3, 15));
    EXPECT_EQ(seen.Window.Stop(), c.Stop);
  }
}

TEST_F(ReleaseWizard, RecalculationHoldsTheDesktopWindowsLockSoNoRunReadsMeanwhile) {
  TfrmResourceLoadGraphs* desktop = Desktop();
  Open();
  bool readable = true;
  Wizard->ResourceLoadWindow()->set_RunFault([&](const std::atomic<bool>&) {
    // Asked from another thread because this one holds the write lock, and the question is whether
    // others are kept out. ResultsReadable() has to answer without waiting: the join below keeps
    // the lock held until the thread ends.
    std::thread other([&] { readable = desktop->ResultsReadable(); });
    other.join();
  });
  Recalculated();
  EXPECT_FALSE(readable);
  // The lock is given back before the click returns, so the same question must now be answered
  // with yes.
  std::thread after([&] { readable = desktop->ResultsReadable(); });
  after.join();
  EXPECT_TRUE(readable);
}

TEST_F(ReleaseWizard, RecalculationWaitsForARunningDesktopRun) {
  TfrmResourceLoadGraphs* desktop = Desktop();
  Open();
  ToPreRelease();
  Wizard->chkAllowReschedule->setChecked(true);  // both released projects ticked
  std::mutex m;
  std::condition_variable changed;
  bool entered = false, go = false;
  std::vector<bool> seenByRun;
  // Holds the desktop's run inside the hook until go is set. The flags are read after the wait, at
  // a time when the wizard may already be asking for the lock.
  desktop->set_RunFault([&](const std::atomic<bool>&) {
    std::unique_lock lock(m);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [&] { return go; });
    // Inside the run: the wizard's flags must not be there yet.
    for (int64_t id : {modes::P1, modes::P2}) seenByRun.push_back(ProjectOf(id)->get_AllowTaskReschedule());
  });
  desktop->Refresh(true);
  Serve(1);  // the run's preparation on this thread; the run goes on
  {
    std::unique_lock lock(m);
    // Goes on only when the run is inside the hook. Otherwise the wizard could take the lock first
    // and the test would not show that it waits.
    changed.wait(lock, [&] { return entered; });
  }
  // Another thread must let the run go, because the click below blocks this one on the write lock
  // until the run has ended.
  std::thread releaser([&] {
    std::lock_guard lock(m);
    go = true;
    changed.notify_all();
  });
  Wizard->btnRescheduleClick();
  releaser.join();
  Serve(2);  // the run's end on this thread
  // Both projects are ticked, so a recalculation that did not wait could show true here.
  EXPECT_EQ(seenByRun, (std::vector<bool>{false, false}));
  EXPECT_TRUE(Wizard->ProjectStatistics());
}

// --- Resources ---

TEST_F(ReleaseWizard, ResourcesPageListsClassesWithTheirRequirementsAndTheChosenResourcesOnce) {
  Desktop();
  Open();
  SetDates(2, Day(2010, 3, 15), 0, CDateTime());  // the project starts on Monday 15 March
  Recalculated();
  // Turning takes Monday and Tuesday morning on Lathe 2: three intervals of one resource.
  ASSERT_EQ(Scheduled(release::TurnShafts)->get_ScheduledIntervals()->Count(), 3);
  Wizard->acNextExecute();
  ASSERT_EQ(Wizard->PageControl1->currentWidget(), Wizard->tsResources);

  Ref<IDataModelView> view = Wizard->ResourceClassView->get_DataModelView();
  ASSERT_TRUE(view);
  IDataModel* data = view->get_DataModel();
  std::vector<std::string> lines;
  for (int32_t i = 0; i < view->get_Rows()->Count(); ++i) {
    Ref<IDataRow> row = view->get_Rows()->get_RowView(i)->get_Row();
    // One line for each row: level, description and chosen resource, parted by "|".
    lines.push_back(std::to_string(row->get_Level()) + "|" +
                    Text(data->GetPropertyValue(CString(u"Description"), row.get())) + "|" +
                    Text(data->GetPropertyValue(CString(u"ImplementingResource"), row.get())));
  }
  // Turning takes 12 hours: Monday 8 to 12 and 13 to 17, then Tuesday 8 to 12. These are three
  // intervals, but Lathe 2 is named once. Drilling follows after the break, at 13:00. The
  // project's third requirement names its resource and no class, so it has no row.
  const std::vector<std::string> expected{
      "0|Lathes|",
      "1|Turn shafts\r\nStart: 3/15/2010 8:00:00 AM\r\nStop:  3/16/2010 12:00:00 PM|Lathe 2",
      "0|Drills|",
      "1|Drill\r\nStart: 3/16/2010 1:00:00 PM\r\nStop:  3/16/2010 5:00:00 PM|Drill 1",
  };
  // The count and the search together allow the classes in either order, since the rows follow the
  // enumeration of the schedule dictionary, and still catch an extra row.
  EXPECT_EQ(lines.size(), expected.size());
  for (const std::string& line : expected)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  // The tree paints its rows on the white of the grid, not an unpainted buffer.
  Wizard->show();
  QApplication::processEvents();
  const QImage picture = Wizard->grab().toImage();
  // A point in the middle, 10 pixels above the tree's lower edge. It is mapped to the wizard
  // because the picture is of the whole wizard.
  const QPoint bottom = Wizard->ResourceClassView->mapTo(
      Wizard, QPoint(Wizard->ResourceClassView->width() / 2, Wizard->ResourceClassView->height() - 10));
  const QColor middle = picture.pixelColor(bottom);
  EXPECT_NE(middle, QColor(Qt::black)) << middle.name().toStdString();
  // Each requirement row stands right under its class.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) EXPECT_EQ(lines[i].substr(0, 2), "0|");
}

// A requirement no resource can take leaves its task unplaced: the row shows empty dates, not
// the first day of the year 1.
TEST_F(ReleaseWizard, ARequirementsTaskTheRunCouldNotPlaceShowsEmptyDates) {
  Desktop();
  Open();
  // Lathe 2, the only lathe in the class, leaves it.
  Ref<IResourceList> resources = Master->Application()->get_Resources();
  // The class is emptied before the recalculation, as the run is what looks for a resource that
  // can serve the requirement.
  for (int32_t i = 0; i < resources->Count(); ++i) {
    Ref<IS95Resource> resource = Query<IS95Resource>(resources->get_Item_resource(i));
    if (resource && resource->get_Description() == CString(u"Lathe 2")) resource->get_ResourceClasses()->Clear();
  }
  SetDates(2, Day(2010, 3, 15), 0, CDateTime());
  // There is still a result: the tasks that could be placed give the project a make span, so the
  // wizard goes on although Turn shafts is left out.
  Recalculated();
  ASSERT_FALSE(Scheduled(release::TurnShafts)->IsScheduled());
  Wizard->acNextExecute();

  Ref<IDataModelView> view = Wizard->ResourceClassView->get_DataModelView();
  IDataModel* data = view->get_DataModel();
  std::vector<std::string> descriptions;
  for (int32_t i = 0; i < view->get_Rows()->Count(); ++i)
    descriptions.push_back(Text(data->GetPropertyValue(CString(u"Description"), view->get_Rows()->get_RowView(i)->get_Row().get())));
  // The labels stay and just the dates are empty, so the row keeps its three lines.
  EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Turn shafts\r\nStart: \r\nStop:  "), descriptions.end());
}

// --- Finish and Close ---

TEST_F(ReleaseWizard, FinishSendsTheReleasedProjectWithItsDatesAndTheChosenResources) {
  Desktop();
  Open();
  SetDates(2, Day(2010, 3, 15), 0, CDateTime());  // the project starts on Monday 15 March
  Recalculated();
  // A class requirement no interval served keeps its resource.
  Scheduled(release::Drill)->get_ScheduledIntervals()->Clear();
  Wizard->acNextExecute();
  Wizard->acNextExecute();
  EXPECT_EQ(Text(Wizard->lblProposedDate->text()), "Monday, March 15, 2010");
  // The end of the last task, drilling, with its time of day. The release date above is the day
  // alone, as it is later sent.
  EXPECT_EQ(Text(Wizard->lblEstimatedFinish->text()), "Tuesday, March 16, 2010 5:00:00 PM");
  Wizard->acFinishExecute();
  EXPECT_EQ(Wizard->result(), QDialog::Accepted);
  EXPECT_FALSE(Module()->DataChanged());

  std::vector<Ref<contract::Project>> projects = Sent<contract::Project>();
  ASSERT_FALSE(projects.empty());
  // The last one sent carries the final state, should the project have gone out in more than one
  // call.
  Ref<contract::Project> project = projects.back();
  EXPECT_EQ(project->get_ID(), release::ShaftLine);
  EXPECT_EQ(project->get_Status(), 2);
  EXPECT_EQ(WireDateToDateTime(project->get_ReleaseDate()), Day(2010, 3, 15));
  EXPECT_EQ(WireDateToDateTime(project->get_EstimatedFinish()), CDateTime::Create(2010, 3, 16, 17, 0, 0, 0));

  std::vector<std::string> tasks;
  for (const Ref<contract::Task>& task : Sent<contract::Task>())
    tasks.push_back(std::to_string(task->get_ID()) + " " + Text(WireDateToDateTime(task->get_Start()).ToString()) +
                    " " + Text(WireDateToDateTime(task->get_Stop()).ToString()));
  // Inspect does not wait for the other tasks and starts on Monday too. The dates reach the tasks
  // through SaveScheduleData, which has to come before SaveData for them to be sent.
  for (const std::string& task : {std::string("301 3/15/2010 8:00:00 AM 3/16/2010 12:00:00 PM"),
                                  std::string("302 3/16/2010 1:00:00 PM 3/16/2010 5:00:00 PM"),
                                  std::string("303 3/15/2010 8:00:00 AM 3/15/2010 12:00:00 PM")})
    EXPECT_NE(std::find(tasks.begin(), tasks.end(), task), tasks.end()) << task;

  // Stays -1 if the requirement was not sent at all, so that case fails the comparison below as
  // well.
  int64_t turning = -1;
  for (const Ref<contract::ResourceRequirement>& requirement : Sent<contract::ResourceRequirement>()) {
    if (requirement->get_ID() == release::Turning) turning = requirement->get_ResourceID();
    EXPECT_NE(requirement->get_ID(), release::Drilling);  // unchanged: not sent
  }
  EXPECT_EQ(turning, release::Lathe2);
  // Its intervals were cleared, so Finish had no chosen resource to write and must leave the
  // requirement as it was.
  EXPECT_FALSE(Requirement(release::Drilling)->get_Resource());
}

// Released through the wizard's buttons, the project is the desktop window's with its tasks:
// they are released with it (the service stores them so), and the window's next run schedules
// them as it does the tasks of the projects released before instead of leaving them out.
TEST_F(ReleaseWizard, AProjectReleasedThroughTheButtonsIsProfiledWithItsTasksByTheDesktopWindow) {
  TfrmResourceLoadGraphs* desktop = Desktop();
  Open();
  Wizard->show();
  SetDates(2, Day(2010, 3, 15), 0, CDateTime());
  const auto click = [this](QPushButton* button) {
    // Brings the buttons up to date and then insists that the button is enabled, as a click on a
    // disabled one does nothing and the test would fail far from the cause.
    Wizard->UpdateActions();
    ASSERT_TRUE(button->isEnabled()) << Text(button->text());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  };
  click(Wizard->btnNext);
  click(Wizard->btnReschedule);
  click(Wizard->btnNext);
  click(Wizard->btnNext);
  click(Wizard->btnFinish);
  ASSERT_EQ(Wizard->result(), QDialog::Accepted);
  RunInBackground();
  // The two projects profiled before come first and the new one last.
  EXPECT_EQ(Profiled(), (std::vector<int64_t>{100, 600, release::ShaftLine}));
  // The run schedules the shaft line's tasks: none is left out (ignored).
  std::vector<std::string> ignored;
  for (int64_t task : {release::TurnShafts, release::Drill, release::Inspect}) {
    // The desktop's scheduler is asked here; Scheduled() would answer from the wizard's own run,
    // which places these tasks in any case.
    Ref<ITaskScheduleInformation> information = desktop->ProfilerScheduler()->TaskInformation(Task(task));
    if (!information || information->get_Constraint() == Constraint(Constraint_Ignore))
      ignored.push_back(std::to_string(task));
  }
  EXPECT_EQ(ignored, std::vector<std::string>{}) << "left out by the desktop's run";
  std::vector<std::string> statuses;
  for (const Ref<contract::Task>& task : Sent<contract::Task>())
    statuses.push_back(std::to_string(task->get_ID()) + " " + std::to_string(task->get_Status()));
  std::sort(statuses.begin(), statuses.end());
  // A task can be sent in several calls. Sorted and without repeats, the list shows a task twice
  // only if it went out with two different statuses.
  statuses.erase(std::unique(statuses.begin(), statuses.end()), statuses.end());
  EXPECT_EQ(statuses, (std::vector<std::string>{"301 2", "302 2", "303 2"}));
}

TEST_F(ReleaseWizard, CloseSendsNothingAndWritesNoDateIntoAnyTask) {
  Desktop();
  Open();
  Recalculated();
  Wizard->acNextExecute();
  Wizard->acNextExecute();
  // Counted just before the click, so that calls made earlier do not matter.
  const size_t before = ApplyUpdatesCalls();
  Wizard->btnClose->click();
  EXPECT_EQ(Wizard->result(), QDialog::Rejected);
  EXPECT_EQ(ApplyUpdatesCalls(), before);
  for (int64_t id : {release::TurnShafts, release::Drill, release::Inspect}) {
    EXPECT_EQ(Task(id)->get_Start(), CDateTime()) << id;
    EXPECT_EQ(Task(id)->get_Stop(), CDateTime()) << id;
  }
  EXPECT_EQ(Project()->get_Status().ToInteger(), StatusCode::Scheduling);
  // The run chose a lathe for this requirement, but the choice stays in the wizard's schedule
  // until Finish writes it into the project.
  EXPECT_FALSE(Requirement(release::Turning)->get_Resource());
}

TEST_F(ReleaseWizard, AFailedSendKeepsTheWizardOnConfirmWithTheClientsMessage) {
  Desktop();
  Open();
  Recalculated();
  Wizard->acNextExecute();
  Wizard->acNextExecute();
  // One failure is enough: an unreadable answer is not asked for again, unlike an unavailable
  // service, for which the last test needs two.
  Service->FailNext(1, service::FailMode::Garbage);
  Wizard->acFinishExecute();
  EXPECT_NE(Wizard->result(), QDialog::Accepted);
  EXPECT_EQ(Wizard->PageControl1->currentWidget(), Wizard->tsConfirm);
  // This is how acFinishExecute learns of the failure: changes still waiting in the module keep
  // the wizard open.
  EXPECT_TRUE(Module()->DataChanged());
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);  // the service client's message

  // Finish runs all its steps again on a project that already has its status and dates, so they
  // must bear being repeated.
  Wizard->acFinishExecute();  // a second try goes through
  EXPECT_EQ(Wizard->result(), QDialog::Accepted);
  EXPECT_FALSE(Module()->DataChanged());
}

// --- Information ---

TEST_F(ReleaseWizard, InformationSumsTheDesktopsProjectsAndShowsTheProjectsOwnFigures) {
  Desktop();
  Open();
  EXPECT_EQ(Text(Wizard->gbReleasedProjects->title()), "Released projects (2)");
  EXPECT_EQ(Text(Wizard->lblReleasedProjects->text()), "2");
  EXPECT_EQ(Text(Wizard->lblReleasedTasks->text()), "6");        // three tasks each
  EXPECT_EQ(Text(Wizard->lblReleasedAssignments->text()), "6");  // three requirements each
  EXPECT_EQ(Text(Wizard->lblReleasedTotalWork->text()), "48H");   // 8 + 12 + 4 hours each
  EXPECT_EQ(Text(Wizard->lblReleasedWorkRemaining->text()), "48H");
  EXPECT_EQ(Text(Wizard->lblProjectTasks->text()), "3");
  EXPECT_EQ(Text(Wizard->lblProjectAssignments->text()), "3");
  // 12 hours of turning, 4 of drilling and 4 of inspecting.
  EXPECT_EQ(Text(Wizard->lblProjectTotalWork->text()), "20H");
  EXPECT_EQ(Text(Wizard->lblProjectResources->text()), "1");  // Bob, named
  EXPECT_EQ(Text(Wizard->lblProjectClasses->text()), "2");    // Lathes and Drills
}

TEST_F(ReleaseWizard, AProjectWhoseStatisticsArePendingAddsNoWork) {
  Desktop();
  Window->Refresh(false);  // a deferred run is asked for: no statistics until it ran
  Open();
  EXPECT_EQ(Text(Wizard->gbReleasedProjects->title()), "Released projects (2)");
  // Tasks are counted from the project itself, so they show even while its statistics are pending.
  EXPECT_EQ(Text(Wizard->lblReleasedTasks->text()), "6");
  // Compared with the formatted zero span, so the test does not depend on how no work is written.
  EXPECT_EQ(Text(Wizard->lblReleasedTotalWork->text()), Text(TdmMaster::FormatWorkingHours(CTimeSpan(), false, false)));
}

TEST_F(ReleaseWizard, WithoutADesktopWindowNoProjectIsReleased) {
  // Desktop() is not called, so the wizard finds no window and has to treat the released projects
  // as an empty list.
  Open();
  EXPECT_EQ(Text(Wizard->gbReleasedProjects->title()), "Released projects (0)");
  for (QLabel* figure : {Wizard->lblReleasedProjects, Wizard->lblReleasedTasks, Wizard->lblReleasedAssignments})
    EXPECT_EQ(Text(figure->text()), "0");
  ToPreRelease();
  EXPECT_EQ(Wizard->lbRescheduleProject->count(), 0);
}

// --- the shell ---

TEST_F(ReleaseWizard, SettingAnotherModuleUnloadsTheOneHeld) {
  Open();
  Ref<TGanttDataModule> p1 = Master->DataModuleOf(CObject(modes::P1));
  Wizard->SetDataModule(p1);
  // The module is the same object as before, with the wizard's one load given back.
  EXPECT_EQ(Module()->LoadCount(), 0);
  EXPECT_EQ(p1->LoadCount(), 1);
  Wizard->SetDataModule(nullptr);
  EXPECT_EQ(p1->LoadCount(), 0);
  // Letting go must reach the embedded window too, or it would keep a project whose module is
  // unloaded.
  EXPECT_FALSE(Wizard->ResourceLoadWindow()->get_Project());
}

// The service away as the wizard opens: the load fails, and the wizard's end leaves the
// module's count as it was, so that the project is read whole when it opens next.
TEST_F(ReleaseWizard, AModuleWhoseLoadFailedIsNotUnloadedByTheWizardsEnd) {
  // Not through Open(), so that the expected exception is caught around SetDataModule alone.
  Wizard = new TfrmReleaseProject();
  Service->FailNext(2, service::FailMode::Unavailable);  // the client sends a request twice
  EXPECT_ANY_THROW(Wizard->SetDataModule(Module()));
  EXPECT_FALSE(Wizard->DataModule());
  delete Wizard;
  // Deleted inside the test to look at the count after the destructor; null keeps TearDown from
  // deleting it again.
  Wizard = nullptr;
  EXPECT_EQ(Module()->LoadCount(), 0);
  // A count left wrong would show here as a project without tasks. The Unload below pairs with
  // this load.
  Module()->Load();
  EXPECT_GT(Module()->Project()->get_Tasks()->Count(), 0);
  Module()->Unload();
}

}  // namespace
}  // namespace zelqo::testing
