// The setup panel as the resource-load window opens it: its place on the screen, the
// window's choices it shows, OK applying them with one run, a click elsewhere changing
// nothing; and the window's other dialogs: go to date and the error count.
#include "app/windows/resourceload/dialogs/TfrmResourceLoadGraphsSetup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <string>
#include <vector>

#include "app/modules/DateTimeSelector.h"
#include "app/modules/TGanttDataModule.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "app/windows/resourceload/dialogs/TfrmResourceGraphDetail.h"
#include "app/windows/resourceload/testing/ResourceLoadFixture.h"
#include "forms/services/ModalRunner.h"
#include "forms/testing/TextShown.h"
#include "framework/system/DateExtensions.h"
#include "grid/TTreeControl.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TTaskList.h"
#include "timebar/TTimebar.h"

namespace zelqo::testing {
namespace {

class ResourceLoadSetup : public ResourceLoadFixture {
 protected:
  // The mode-1 window of P4 (no thread: a run goes on the GUI thread), counting its runs.
  void MakeWindow() {
    Make(1, modes::P4);
    Window->set_RunFault([this](const std::atomic<bool>&) { ++Runs; });
  }
  static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // The panel at a point 50 px left of the work area's right edge.
  TfrmResourceLoadGraphsSetup* ShowSetupNearTheRightEdge() {
    const QRect work = WorkArea();
    return Window->ShowSetup(QPoint(work.x() + work.width() - 50, work.y() + 40));
  }
  static void Freed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  static CDateTime Day(int32_t month, int32_t day) { return CDateTime::Create(2010, month, day); }

  int Runs = 0;
};

TEST_F(ResourceLoadSetup, OpensInsideTheWorkAreaWithTheHorizonAndTheProfilersChoices) {
  MakeWindow();
  const struct {
    int32_t ProfileType;
    bool PerResource;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ProfileType);
    Window->Profiler()->set_ProfileType(ProfileType(c.ProfileType));
    Window->Profiler()->set_BuildProfilePerResource(c.PerResource);
    QPointer<TfrmResourceLoadGraphsSetup> setup = ShowSetupNearTheRightEdge();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(WorkArea().contains(setup->frameGeometry())) << "the panel lies wholly in the work area";
    EXPECT_EQ(setup->width(), setup->PanelWidth());
    EXPECT_GE(setup->width(), TfrmResourceLoadGraphsSetup::DesignWidth);
    EXPECT_TRUE(setup->pnlGraphType->isHidden());
    EXPECT_EQ(setup->dtpRangeStart->date(), QDate(2010, 3, 10)) << "Week";
    EXPECT_EQ(setup->dtpRangeStop->date(), QDate(2010, 3, 17));
    EXPECT_EQ(setup->rbScheduled->isChecked(), c.ProfileType == 0);
    EXPECT_EQ(setup->rbAverage->isChecked(), c.ProfileType == 1);
    EXPECT_EQ(setup->rbPerResource->isChecked(), c.PerResource);
    EXPECT_EQ(setup->rbPerClass->isChecked(), !c.PerResource);
    setup->btnCancelClick();
    Freed();
    EXPECT_FALSE(setup) << "the panel frees itself";
  }
  EXPECT_EQ(Runs, 0);
}

// "17 December 2026" was cut at the pickers' drop-down buttons: every month's date shows whole,
// Pressed as a planner does, the Options button opens the panel at the window's top-left,
// moved inside the work area on every side: the window dragged past the screen's left edge,
// low on the screen, or at its right edge.
TEST_F(ResourceLoadSetup, TheOptionsButtonOpensThePanelInsideTheWorkAreaWhereverTheWindowIs) {
  MakeWindow();
  Window->resize(300, 400);
  const QRect work = WorkArea();
  const struct {
    const char* Case;
    QPoint At;
  } cases[] = {
      {"past the left edge", {work.left() - 120, work.top() + 40}},
      {"low on the screen", {work.left() + 40, work.bottom() - 60}},
      {"at the right edge", {work.right() + 1 - 300, work.top()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Window->move(c.At);
    Window->show();
    QApplication::processEvents();
    QWidget* button = Window->tbOptions->widgetForAction(Window->acOptions);
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<TfrmResourceLoadGraphsSetup> setup;
    for (QWidget* child : Window->findChildren<QWidget*>())
      if (auto* panel = dynamic_cast<TfrmResourceLoadGraphsSetup*>(child)) setup = panel;
    ASSERT_TRUE(setup);
    EXPECT_TRUE(work.contains(setup->frameGeometry()))
        << setup->frameGeometry().x() << "," << setup->frameGeometry().y() << " " << setup->width() << "x"
        << setup->height();
    setup->btnCancelClick();
    Freed();
    ASSERT_FALSE(setup);
  }
}

// and the row's labels, pickers and the buttons stay apart inside the panel.
TEST_F(ResourceLoadSetup, EveryDateShowsWholeInItsPickerInsideThePanel) {
  MakeWindow();
  TfrmResourceLoadGraphsSetup* setup = ShowSetupNearTheRightEdge();
  for (QDateEdit* picker : {setup->dtpRangeStart, setup->dtpRangeStop}) {
    auto* text = picker->findChild<QLineEdit*>();
    ASSERT_TRUE(text);
    for (int month = 1; month <= 12; ++month) {
      picker->setDate(QDate(2026, month, 28));
      EXPECT_TRUE(ShowsWhole(*text, picker->text())) << picker->text().toStdString();
    }
    EXPECT_TRUE(setup->pnlDateRange->rect().contains(picker->geometry()));
  }
  const QList<QWidget*> row = setup->pnlDateRange->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < row.size(); ++i) {
    for (qsizetype j = i + 1; j < row.size(); ++j) {
      if (!row[i]->isVisibleTo(setup) || !row[j]->isVisibleTo(setup)) continue;
      EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
          << row[i]->objectName().toStdString() << " / " << row[j]->objectName().toStdString();
    }
  }
  for (QPushButton* button : {setup->btnOK, setup->btnCancel})
    EXPECT_TRUE(setup->rect().contains(QRect(button->mapTo(setup, QPoint(0, 0)), button->size())));
  setup->btnCancelClick();
}

TEST_F(ResourceLoadSetup, OkSetsTheHorizonAndTheProfileAndStartsOneRunWithDateReset) {
  MakeWindow();
  TfrmResourceLoadGraphsSetup* setup = ShowSetupNearTheRightEdge();
  setup->dtpRangeStart->setDate(QDate(2010, 3, 10));
  setup->dtpRangeStop->setDate(QDate(2010, 4, 7));  // today + 28
  setup->rbAverage->setChecked(true);
  setup->rbPerResource->setChecked(true);
  QTest::mouseClick(setup->btnOK, Qt::LeftButton);
  Freed();
  EXPECT_TRUE(Window->acMonth->isChecked()) << "4 weeks";
  EXPECT_TRUE(Window->Profiler()->get_ProfileType() == ProfileType(ProfileType::TaskWindow));
  EXPECT_TRUE(Window->Profiler()->get_BuildProfilePerResource());
  EXPECT_EQ(Runs, 1);
  const Ref<ITimescaleBand>& band = Window->Timebar2->get_ControllingBand();
  ASSERT_TRUE(band);
  EXPECT_TRUE(Window->Timebar2->get_Date() == DateAdd(Day(3, 10), band->get_Scale(), band->get_Count(), -1));
}

TEST_F(ResourceLoadSetup, AnOtherRangeIsKeptAndAStopBeforeTheStartIsRefused) {
  MakeWindow();
  TfrmResourceLoadGraphsSetup* setup = ShowSetupNearTheRightEdge();
  setup->dtpRangeStart->setDate(QDate(2010, 3, 10));
  setup->dtpRangeStop->setDate(QDate(2010, 3, 20));
  setup->btnOKClick();
  Freed();
  EXPECT_TRUE(Window->acOther->isChecked());
  EXPECT_TRUE(Window->GetHorizon() == TimeInterval::Create(Day(3, 10), Day(3, 20)));
  EXPECT_EQ(Runs, 1);

  // Refused, the panel stays open and tells why inside itself, once: a box over a pop-up
  // would fight it for the mouse and the keyboard.
  QPointer<TfrmResourceLoadGraphsSetup> refused = ShowSetupNearTheRightEdge();
  refused->dtpRangeStart->setDate(QDate(2010, 3, 20));
  refused->dtpRangeStop->setDate(QDate(2010, 3, 12));
  QTest::mouseClick(refused->btnOK, Qt::LeftButton);
  QTest::mouseClick(refused->btnOK, Qt::LeftButton);
  Freed();
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->isVisible());
  EXPECT_FALSE(refused->lblRangeRefused->isHidden());
  EXPECT_EQ(refused->lblRangeRefused->text().toStdString(),
            "Stop 12 March 2010 must lie after start 20 March 2010.");
  // The message fits the panel.
  EXPECT_LE(refused->lblRangeRefused->sizeHint().width(), refused->lblRangeRefused->width());
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Runs, 1) << "nothing applied";
  EXPECT_TRUE(Window->GetHorizon() == TimeInterval::Create(Day(3, 10), Day(3, 20)));
  // Mended, OK takes it.
  refused->dtpRangeStop->setDate(QDate(2010, 3, 27));
  QTest::mouseClick(refused->btnOK, Qt::LeftButton);
  Freed();
  EXPECT_FALSE(refused);
  EXPECT_TRUE(Window->GetHorizon() == TimeInterval::Create(Day(3, 20), Day(3, 27)));
}

// A date typed into either picker that is no date, or a stop typed before the start typed, is
// refused inside the panel whichever way the picker is left: the panel stays open with every
// choice made in it, nothing is applied, and no box shows. The box of the refusal took the
// focus from the pop-up, which closed as if cancelled and dropped the choice of a graph per
// resource; a range typed in the pickers' own format was taken without a word.
TEST_F(ResourceLoadSetup, ADateTypedThatIsRefusedIsToldInsideThePanelWhichKeepsItsChoices) {
  MakeWindow();
  const struct {
    const char* name;
    const char* start;
    const char* stop;
    const char* told;
  } cases[] = {
      {"no month 13", "13/13/2027", nullptr, "Cannot convert string '13/13/2027' to a date"},
      {"no 30 February", nullptr, "2/30/2027", "Cannot convert string '2/30/2027' to a date"},
      {"no 30 February in the picker's own format", "30 February 2027", nullptr,
       "Cannot convert string '30 February 2027' to a date"},
      {"the stop before the start", "18 December 2026", "1 December 2026",
       "Stop 1 December 2026 must lie after start 18 December 2026."},
  };
  const auto typeInto = [](TDateEdit* picker, const char* text) {
    QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton);
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(picker, QString::fromUtf8(text));
  };
  for (const auto& c : cases) {
    // A date refused is told as Tab leaves its picker; a range, as OK is pressed.
    const bool range = c.start && c.stop;
    for (const char* leave : {range ? "Tab, then OK" : "Tab", "Return", "a click on OK"}) {
      SCOPED_TRACE(std::string(c.name) + ", left with " + leave);
      QPointer<TfrmResourceLoadGraphsSetup> setup = ShowSetupNearTheRightEdge();
      setup->activateWindow();
      QTest::mouseClick(setup->rbPerResource, Qt::LeftButton);
      const QDate start = setup->dtpRangeStart->date(), stop = setup->dtpRangeStop->date();
      TDateEdit* last = nullptr;
      for (auto [picker, text] : {std::pair{setup->dtpRangeStop, c.stop}, std::pair{setup->dtpRangeStart, c.start}}) {
        if (!text) continue;
        if (last) QTest::keyClick(last, Qt::Key_Tab);
        typeInto(picker, text);
        last = picker;
      }
      const std::string way = leave;
      if (way == "Return") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      if (way.rfind("Tab", 0) == 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (way != "Return" && way != "Tab") QTest::mouseClick(setup->btnOK, Qt::LeftButton);
      Freed();
      ASSERT_TRUE(setup);
      EXPECT_TRUE(setup->isVisible()) << "the panel stays open";
      EXPECT_EQ(setup->lblRangeRefused->text().toStdString(), c.told);
      EXPECT_TRUE(setup->lblRangeRefused->isVisible());
      EXPECT_TRUE(setup->rbPerResource->isChecked()) << "the choice made stays";
      if (!range) {
        EXPECT_EQ(setup->dtpRangeStart->date(), start);
        EXPECT_EQ(setup->dtpRangeStop->date(), stop);
      }
      EXPECT_TRUE(Boxes.empty());
      EXPECT_EQ(Runs, 0) << "nothing applied";
      setup->btnCancelClick();
      Freed();
    }
  }
}

// A horizon longer than the window shows is refused in the panel like a stop before the start:
// from 1752 to 9999 the statistics read 8,000 years of working time and kept 4 GB.
TEST_F(ResourceLoadSetup, ARangeLongerThanTheWindowShowsIsRefusedAndTheLongestTaken) {
  MakeWindow();
  QPointer<TfrmResourceLoadGraphsSetup> setup = ShowSetupNearTheRightEdge();
  setup->dtpRangeStart->setDate(QDate(1752, 9, 14));
  setup->dtpRangeStop->setDate(QDate(9999, 12, 31));
  QTest::mouseClick(setup->btnOK, Qt::LeftButton);
  Freed();
  ASSERT_TRUE(setup);
  EXPECT_FALSE(setup->lblRangeRefused->isHidden());
  EXPECT_EQ(setup->lblRangeRefused->text().toStdString(),
            "14 September 1752 to 31 December 9999: more than 20 years.");
  EXPECT_LE(setup->lblRangeRefused->sizeHint().width(), setup->lblRangeRefused->width());
  EXPECT_EQ(Runs, 0) << "nothing applied";
  // Twenty years to the day are taken.
  setup->dtpRangeStart->setDate(QDate(2010, 3, 10));
  setup->dtpRangeStop->setDate(QDate(2030, 3, 10));
  QTest::mouseClick(setup->btnOK, Qt::LeftButton);
  Freed();
  EXPECT_FALSE(setup);
  EXPECT_TRUE(Window->GetHorizon() == TimeInterval::Create(Day(3, 10), CDateTime::Create(2030, 3, 10)));
  EXPECT_EQ(Runs, 1);
}

TEST_F(ResourceLoadSetup, AClickElsewhereClosesThePanelAndChangesNothing) {
  MakeWindow();
  Window->Refresh(true, true);  // shows the week
  ASSERT_EQ(Runs, 1);
  const CDateTime date = Window->Timebar2->get_Date();
  // "Other" checks itself as it opens the panel.
  Window->acOther->trigger();
  auto* setup = dynamic_cast<TfrmResourceLoadGraphsSetup*>(QApplication::activePopupWidget());
  ASSERT_NE(setup, nullptr);
  QPointer<TfrmResourceLoadGraphsSetup> watched = setup;
  setup->dtpRangeStop->setDate(QDate(2010, 5, 1));
  setup->rbAverage->setChecked(true);
  setup->rbPerResource->setChecked(true);
  QTest::mouseClick(setup, Qt::LeftButton, {}, QPoint(-30, -30));
  Freed();
  EXPECT_FALSE(watched) << "closed and freed";
  EXPECT_TRUE(Window->acWeek->isChecked());
  EXPECT_TRUE(Window->Profiler()->get_ProfileType() == ProfileType(ProfileType::ScheduledIntervals));
  EXPECT_FALSE(Window->Profiler()->get_BuildProfilePerResource());
  EXPECT_EQ(Runs, 1);
  EXPECT_TRUE(Window->Timebar2->get_Date() == date);
}

class FakeSelector : public IDateTimeSelector {
 public:
  bool Editdate(CDateTime& date) override {
    Offered = date;
    if (!Confirm) return false;
    date = Answer;
    return true;
  }
  CDateTime Offered;
  CDateTime Answer;
  bool Confirm = true;
};

TEST_F(ResourceLoadSetup, GoToDateOffersTheTimeScalesDateAndScrollsToTheAnswer) {
  MakeWindow();
  FakeSelector selector;
  SetDateTimeSelector(&selector);
  const CDateTime before = Window->Timebar2->get_Date();
  selector.Confirm = false;
  Window->acGoToDate->trigger();
  EXPECT_TRUE(selector.Offered == before);
  EXPECT_TRUE(Window->Timebar2->get_Date() == before) << "Cancel";
  selector.Confirm = true;
  selector.Answer = CDateTime::Create(2010, 6, 1);
  Window->acGoToDate->trigger();
  SetDateTimeSelector(nullptr);
  EXPECT_FALSE(Window->Timebar2->get_Date() == before);
  EXPECT_TRUE(Window->Timebar2->get_Date() <= selector.Answer);
  EXPECT_TRUE(Window->Timebar2->get_Date() > selector.Answer.AddDays(-1)) << "the answer, aligned to a cell";
}

TEST_F(ResourceLoadSetup, TheErrorCountDoesNothingBeforeARunRaisedMessages) {
  MakeWindow();
  int modal = 0;
  ModalRunner previous = SetModalRunner([&](QDialog&) { return ++modal, int(QDialog::Rejected); });
  QTest::mouseClick(Window->pnlStatistics->lblErrors, Qt::LeftButton);
  Window->Refresh(true, true);
  QTest::mouseClick(Window->pnlStatistics->lblErrors, Qt::LeftButton);
  SetModalRunner(previous);
  EXPECT_EQ(Window->MessageWindow(), nullptr);
  EXPECT_EQ(modal, 0);
}

// The welding requirement of P4's "Weld prototype" asks for a thickness of at least "10":
// the required value on the left, texts compared as texts, "10" orders before Ann's "12"
// and Bob's "8", so no welder qualifies and the run reports it.
constexpr int64_t WeldPrototype = 303, DesignReview = 305, WeldingRequirement = 321;

// The condition turned around ("10" <= the resource's value): both welders qualify.
void LetEveryWelderQualify(const Ref<IProject>& project) {
  Ref<IResourceRequirementList> requirements = project->get_ResourceRequirements();
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    Ref<IS95ResourceRequirementByClass> requirement =
        Query<IS95ResourceRequirementByClass>(requirements->get_Item_requirement(i));
    if (requirement && requirement->get_ID().ToInt64() == WeldingRequirement)
      requirement->get_RequirementProperties()->get_Item_property(0)->set_PropertyOperator(
          PropertyOperator(PropertyOperator::SmallerOrEqual));
  }
}

TEST_F(ResourceLoadSetup, TheErrorCountOfARunWithMessagesOpensThemModallyAndZeroOpensNothing) {
  Ref<TGanttDataModule> module = Master->DataModuleOf(CObject(modes::P4));
  module->Load();
  MakeWindow();
  Window->Refresh(true, true);
  EXPECT_EQ(Window->pnlStatistics->lblErrors->text(), QStringLiteral("3"));
  std::vector<QDialog*> shown;
  std::vector<int64_t> tasks;
  ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
    shown.push_back(&dialog);
    if (auto* messages = dynamic_cast<TfrmScheduleMessages*>(&dialog)) {
      Ref<IList> list = messages->get_Messages();
      for (int32_t i = 0; list && i < list->Count(); ++i)
        tasks.push_back(Query<IScheduleMessage>(list->get_Item(i).ToInterface())->get_Task()->get_ID().ToInt64());
    }
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(Window->pnlStatistics->lblErrors, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], Window->MessageWindow());
  EXPECT_EQ(shown[0]->parentWidget(), Window) << "owned by the window";
  // No capable welder, no combination of resources, and the successor left unplaced.
  EXPECT_EQ(tasks, (std::vector<int64_t>{WeldPrototype, WeldPrototype, DesignReview}));

  // The next run raises nothing: its "0" opens nothing, not even the previous run's messages.
  LetEveryWelderQualify(module->Project());
  Window->Refresh(true, false);
  EXPECT_EQ(Window->pnlStatistics->lblErrors->text(), QStringLiteral("0"));
  QTest::mouseClick(Window->pnlStatistics->lblErrors, Qt::LeftButton);
  SetModalRunner(previous);
  EXPECT_EQ(shown.size(), 1u);
  module->Unload();
}

TEST_F(ResourceLoadSetup, TheCellsOpenTheGraphDetailOwnedByTheWindowWithTheProfilersScheduler) {
  MakeWindow();
  Window->Refresh(true, true);
  Ref<TTaskList> tasks = MakeRef<TTaskList>();
  tasks->Add(CObject(Factory::Instance()->CreateTask(CObject(int64_t{1}), ProjectOf(modes::P4))));
  QWidget* owner = nullptr;
  Ref<IList> shown;
  ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
    if (auto* detail = dynamic_cast<TfrmResourceGraphDetail*>(&dialog)) {
      owner = detail->parentWidget();
      shown = detail->TasksView->get_DataList();
    }
    return int(QDialog::Rejected);
  });
  Window->Cells().ShowTasks(Query<IList>(tasks));
  SetModalRunner(previous);
  EXPECT_EQ(owner, Window);
  EXPECT_EQ(shown.get(), Query<IList>(tasks).get());
}

}  // namespace
}  // namespace zelqo::testing
