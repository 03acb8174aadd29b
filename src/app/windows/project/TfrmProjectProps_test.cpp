/*
 * Runs the project properties dialog in memory and checks what it shows for a project, what it
 * writes back and what reaches the service. The usual path is to build a project, hand it to a
 * dialog, change its fields and close it with done(), then compare the project with a text
 * snapshot taken before. The fixture fixes the clock and collects message box texts, so defaults
 * and refusals can be compared exactly. Nested dialogs are answered by a modal runner that a test
 * installs and puts back afterwards. The last two tests go through the master data module instead,
 * to see what change tracking sends.
 */
#include "app/windows/project/TfrmProjectProps.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/testing/DateTyping.h"
#include "app/windows/calendar/CalendarMasterDataEditor.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "forms/services/MessageBox.h"
#include "forms/testing/ReportedErrors.h"
#include "forms/services/ModalRunner.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using Lines = std::vector<std::string>;

CTimeSpan Hours(int32_t hours, int32_t minutes = 0) { return CTimeSpan::Create(hours, minutes, 0); }
// Gives midnight at the start of the day, which the window tests rely on: a stop of Day(2010, 4,
// 1) means the whole of 31 March and nothing of 1 April.
CDateTime Day(int32_t year, int32_t month, int32_t day) { return CDateTime::Create(year, month, day); }
// ISO text keeps the expected dates independent of the display format, which for the same day
// reads "1 March 2010" in the field.
std::string Iso(const QDate& date) { return date.toString(Qt::ISODate).toStdString(); }

// Owns the clock and the message box presenter for the length of one test. A message box is
// answered with OK at once, so a refusal cannot block the run and its text stays in Boxes for the
// test to compare.
class ProjectProps : public testing::SpaceFixture {
 protected:
  // Installed is built from Clock, so Clock has to be declared first: members are built in
  // declaration order and destroyed in reverse. The fixed day, 4 March 2026, comes back as the
  // start shown for a project with an empty window.
  ProjectProps() : Clock(CDateTime::Create(2026, 3, 4, 15, 20, 0, 0), CTimeSpan(int64_t{0})), Installed(Clock) {}

  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    // The presenter captures this fixture, so the one it replaces is kept and put back in TearDown
    // before the fixture is gone.
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      // A plain box shows its text as the main instruction.
      Boxes.push_back((request.Text.IsNull() ? request.Caption : request.Text).ToUtf8());
      return DialogResult::OK;
    });
  }
  void TearDown() override {
    MessageBox::SetPresenter(Previous);
    SpaceFixture::TearDown();
  }

  // A project in scheduling, described, on the space's first calendar, 8 hours a day, with a
  // fixed start and no end.
  Ref<IProject> NewProject(int64_t id) {
    Ref<IProject> project = Factory::Instance()->CreateProject(CObject(id));
    project->set_Description(CString(u"Frame"));
    project->set_Status(StatusCode(StatusCode::Scheduling));
    // Engine 2 is what the dialog's first choice writes. Starting from it lets an unchanged OK
    // leave the snapshot equal; a project on engine 6 would come back with 2.
    project->set_ScheduleEngine(ScheduleEngine(2));
    project->set_Calendar(Master->Application()->get_Calendars()->get_Item_calendar(0));
    // CDateTime::MinValue() as the stop stands for no end, which goes with end date type 0 below.
    project->set_Window(TimeInterval::Create(Day(2010, 3, 1), CDateTime::MinValue()));
    Ref<IExtendedProjectDataModel> extended = Extended(project);
    extended->set_HoursPerDay(Hours(8));
    extended->set_HoursPerWeek(Hours(40));
    extended->set_DaysPerMonth(20);
    // Start type 2 is the fixed start and end type 1 the fixed end. With 2 and 0 the start field
    // is enabled and the end field is not, so a case about the end has to set type 1 first.
    extended->set_StartDateType(2);
    extended->set_EndDateType(0);
    return project;
  }
  // Another interface of the same project: what is set through it belongs to the project passed
  // in, and no copy has to be written back.
  static Ref<IExtendedProjectDataModel> Extended(const Ref<IProject>& project) {
    return Query<IExtendedProjectDataModel>(project);
  }
  // What the dialog may write, as one text.
  static std::string Snapshot(const Ref<IProject>& project) {
    // Flags and types are joined as digits without a separator. For NewProject the text ends in
    // "|20|2": start type 2, end type 0, engine 2. A project without a calendar gives an empty
    // part instead of failing.
    Ref<IExtendedProjectDataModel> extended = Extended(project);
    const TimeInterval window = project->get_Window();
    Ref<ICalendar> calendar = project->get_Calendar();
    return project->get_Description().ToUtf8() + "|" + window.Start().ToString().ToUtf8() + "|" +
           window.Stop().ToString().ToUtf8() + "|" + std::to_string(project->get_AllowPushOutStart()) +
           std::to_string(project->get_AllowPushOutEnd()) + "|" +
           (calendar ? calendar->get_Description().ToUtf8() : "") + "|" +
           std::to_string(project->get_Status().ToInteger()) + "|" +
           extended->get_HoursPerDay().ToString().ToUtf8() + "|" + std::to_string(extended->get_StartDateType()) +
           std::to_string(extended->get_EndDateType()) + "|" + std::to_string(project->get_ScheduleEngine().ToInteger());
  }

  FixedClock Clock;
  ScopedClock Installed;
  MessageBoxPresenter Previous;
  std::vector<std::string> Boxes;
};

TEST_F(ProjectProps, ShowsItsPagesWithTheProgressPageHidden) {
  TfrmProjectProps dialog;
  QTabWidget* pages = dialog.PageControl1;
  ASSERT_EQ(pages->count(), 4);
  const char* captions[] = {"General", "Dates", "Scheduling", "Progress"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pages->tabText(i).toStdString(), captions[i]);
  // The page is hidden rather than removed, so it still counts as the fourth tab and keeps its
  // index 3.
  EXPECT_FALSE(pages->isTabVisible(3));
  EXPECT_EQ(pages->currentIndex(), 0);
  // isHidden() tells whether the field itself was hidden. isVisible() would be false for any field
  // here, since the dialog is never shown.
  EXPECT_TRUE(dialog.edHoursPerWeek->isHidden());
  EXPECT_TRUE(dialog.edDaysPerMonth->isHidden());
  EXPECT_TRUE(dialog.rbUpdateProgressEvery->isChecked());
  EXPECT_EQ(dialog.ScheduleEngineChoice->checkedId(), 0);
  EXPECT_EQ(dialog.SortDirectionChoice->checkedId(), 0);
}

// The lists are filled without a project, so they have to be ready before set_Project can select
// an entry in them.
TEST_F(ProjectProps, ListsTheStatusesInTheirOrderAndTheCalendarsOfTheSpace) {
  TfrmProjectProps dialog;
  Lines statuses;
  for (int i = 0; i < dialog.cbProjectStatus->count(); ++i)
    statuses.push_back(dialog.cbProjectStatus->itemText(i).toStdString());
  EXPECT_EQ(statuses, (Lines{"Scheduling", "Released", "Started", "Paused", "Completed", "Aborted"}));
  // The status code travels as item data, so position and code need not be equal. Other tests pick
  // by position: index 5 is "Aborted".
  EXPECT_EQ(dialog.cbProjectStatus->itemData(3).toInt(), StatusCode::Paused);
  Lines calendars;
  for (int i = 0; i < dialog.cbCalendars->count(); ++i) calendars.push_back(dialog.cbCalendars->itemText(i).toStdString());
  EXPECT_EQ(calendars, (Lines{"Standard", "Workshop"}));
  // A second load refills the calendars and keeps one status list.
  dialog.LoadDropDowns();
  EXPECT_EQ(dialog.cbCalendars->count(), 2);
  EXPECT_EQ(dialog.cbProjectStatus->count(), 6);
}

// A table of projects and the text the dialog should show for them. Arrange changes the standard
// project before the dialog gets it, because the fields are loaded when the project is set; Shown
// then reads the widgets back as one string.
TEST_F(ProjectProps, LoadsTheProject) {
  struct Case {
    const char* Name;
    std::function<void(const Ref<IProject>&)> Arrange;
    std::function<std::string(TfrmProjectProps&)> Shown;
    std::string Expected;
  };
  const auto caption = [](TfrmProjectProps& d) { return d.windowTitle().toStdString() + " " + d.lblID->text().toStdString(); };
  const auto hours = [](TfrmProjectProps& d) { return d.edHoursPerDay->text().toStdString(); };
  const auto start = [](TfrmProjectProps& d) { return Iso(d.edProjectStart->date()); };
  const auto stop = [](TfrmProjectProps& d) { return Iso(d.edProjectStop->date()); };
  // Returns the arranging function. The hours and minutes are captured by value because the
  // parameters are gone by the time the case runs.
  const auto hoursPerDay = [](int32_t h, int32_t m) {
    return [h, m](const Ref<IProject>& p) { Extended(p)->set_HoursPerDay(Hours(h, m)); };
  };
  // Defaults appear where a fixed date has no stored value: an empty start shows the clock's day,
  // 2026-03-04, and an empty stop shows 2010-09-01, six months after the start of 2010-03-01. A
  // negative id counts as a new project. Hours are shown without a leading zero and minutes with
  // two digits, and a full day stays "24:00" instead of turning into one day.
  const Case cases[] = {
      {"new", [](const Ref<IProject>& p) { p->set_ID(CObject(int64_t{-3})); }, caption, "Add project <new>"},
      {"loaded", [](const Ref<IProject>&) {}, caption, "Edit project 12"},
      {"8 hours", hoursPerDay(8, 0), hours, "8:00"},
      {"7 hours 5", hoursPerDay(7, 5), hours, "7:05"},
      {"24 hours", hoursPerDay(24, 0), hours, "24:00"},
      {"fixed start", [](const Ref<IProject>&) {}, start, "2010-03-01"},
      {"empty fixed start",
       [](const Ref<IProject>& p) { p->set_Window(TimeInterval::Empty()); }, start, "2026-03-04"},
      {"empty fixed stop", [](const Ref<IProject>& p) { Extended(p)->set_EndDateType(1); }, stop, "2010-09-01"},
      {"stored stop",
       [](const Ref<IProject>& p) {
         // The stored stop is the first moment after the project, the field shows its last day.
         // Midnight of 1 April therefore shows as 31 March.
         Extended(p)->set_EndDateType(1);
         p->set_Window(TimeInterval::Create(Day(2010, 3, 1), Day(2010, 4, 1)));
       },
       stop, "2010-03-31"},
      {"stored stop in the day",
       [](const Ref<IProject>& p) {
         // A stop within a day leaves part of that day in the project, so noon of 1 April shows as
         // 1 April. Taking off a whole day in each case would show 31 March here.
         Extended(p)->set_EndDateType(1);
         p->set_Window(TimeInterval::Create(Day(2010, 3, 1), CDateTime::Create(2010, 4, 1, 12, 0, 0, 0)));
       },
       stop, "2010-04-01"},
      {"just in time", [](const Ref<IProject>& p) { p->set_ScheduleEngine(ScheduleEngine(3)); },
       [](TfrmProjectProps& d) { return d.ScheduleEngineChoice->checkedButton()->text().toStdString(); },
       "Schedule tasks 'just in time'"},
      {"critical chain", [](const Ref<IProject>& p) { p->set_ScheduleEngine(ScheduleEngine(6)); },
       [](TfrmProjectProps& d) { return std::to_string(d.ScheduleEngineChoice->checkedId()); }, "0"},
      {"released",
       [](const Ref<IProject>& p) {
         // Once released, the start panel gives way to a panel naming the release date. The two
         // digits in the expected text are the hidden flags in that order: "10" means start hidden
         // and notice shown, and "01" in the next case is the reverse.
         p->set_Status(StatusCode(StatusCode::Released));
         p->set_ReleaseDate(Day(2010, 3, 1));
       },
       [](TfrmProjectProps& d) {
         return std::to_string(d.pnlStartDate->isHidden()) + std::to_string(d.pnlProjectIsReleased->isHidden()) + " " +
                d.lblProjectIsReleased->text().toStdString();
       },
       "10 Start date cannot be changed, project was released on: 3/1/2010"},
      {"scheduling",
       [](const Ref<IProject>&) {},
       [](TfrmProjectProps& d) {
         return std::to_string(d.pnlStartDate->isHidden()) + std::to_string(d.pnlProjectIsReleased->isHidden());
       },
       "01"},
      {"started", [](const Ref<IProject>& p) { p->set_Status(StatusCode(StatusCode::Started)); },
       [](TfrmProjectProps& d) { return d.cbProjectStatus->currentText().toStdString(); }, "Started"},
      {"calendar", [](const Ref<IProject>&) {},
       [](TfrmProjectProps& d) { return d.cbCalendars->currentText().toStdString(); }, "Standard"},
  };
  for (const Case& c : cases) {
    // A new project and dialog for each case keep one arrangement from reaching the next.
    Ref<IProject> project = NewProject(12);
    c.Arrange(project);
    TfrmProjectProps dialog;
    dialog.set_Project(project);
    EXPECT_EQ(c.Shown(dialog), c.Expected) << c.Name;
  }
}

TEST_F(ProjectProps, EnablesTheDateFieldsWithTheirFixedChoiceAndEditWithACalendar) {
  Ref<IProject> project = NewProject(12);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  EXPECT_TRUE(dialog.edProjectStart->isEnabled());
  EXPECT_TRUE(dialog.chkAllowPushOutStart->isEnabled());
  EXPECT_FALSE(dialog.edProjectStop->isEnabled());
  EXPECT_FALSE(dialog.chkAllowPushOutEnd->isEnabled());
  // Choosing a start type other than the fixed one turns off both the date and its push-out
  // permission; the end works the same way with type 1. The fields are read right after the click,
  // so they have to follow without waiting for the event loop.
  dialog.rgStartDateType_0->setChecked(true);
  dialog.rgEndDateType_1->setChecked(true);
  EXPECT_FALSE(dialog.edProjectStart->isEnabled());
  EXPECT_FALSE(dialog.chkAllowPushOutStart->isEnabled());
  EXPECT_TRUE(dialog.edProjectStop->isEnabled());
  EXPECT_TRUE(dialog.chkAllowPushOutEnd->isEnabled());
  EXPECT_TRUE(dialog.acEdit->isEnabled());
  // Index -1 means no calendar is chosen, which leaves Edit nothing to open.
  dialog.cbCalendars->setCurrentIndex(-1);
  EXPECT_FALSE(dialog.acEdit->isEnabled());
}

// The add-calendar dialog answered by the test: named and accepted, or cancelled.
ModalRunner AddCalendarAnswer(const char* name) {
  // The lambda keeps the pointer, not the text, so the name has to outlive the runner. String
  // literals do.
  return [name](QDialog& dialog) {
    // The enum value is turned into an int because both returns of the lambda must have the same
    // type, and result() gives an int.
    if (!name) return int{QDialog::Rejected};
    dialog.findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QString::fromUtf8(name));
    dialog.accept();
    return dialog.result();
  };
}

TEST_F(ProjectProps, NewSendsTheAddedCalendarAtOnceAndChoosesIt) {
  Ref<IProject> project = NewProject(12);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  ASSERT_TRUE(dialog.acNew->isEnabled());
  // Installed just before the click and put back just after it, so the answer serves this one
  // dialog. The click returns once the nested dialog is answered, and its outcome can be checked
  // at once.
  const ModalRunner previous = SetModalRunner(AddCalendarAnswer("Night shift"));
  dialog.btnNewCalendar->click();
  SetModalRunner(previous);

  Ref<ICalendarList> calendars = Master->Application()->get_Calendars();
  ASSERT_EQ(calendars->Count(), 3);
  Ref<ICalendar> added = calendars->get_Item_calendar(2);
  EXPECT_EQ(added->get_Description(), CString(u"Night shift"));
  // Read before the properties dialog is closed: the new calendar is sent by itself and does not
  // wait for OK. Cancelling the properties afterwards would not take it back.
  const auto sent = testing::SentUpdates(*Service);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 1u);
  // The expected text stops at the minus sign because the new calendar's negative id is not fixed
  // by the test. With position 0, rfind matches at the start of the line or not at all.
  EXPECT_EQ(sent[0][0].rfind("Calendar Inserted -", 0), 0u) << sent[0][0];
  EXPECT_EQ(dialog.cbCalendars->count(), 3);
  EXPECT_EQ(dialog.cbCalendars->currentIndex(), 2);
  EXPECT_EQ(dialog.cbCalendars->currentText(), QStringLiteral("Night shift"));

  // The project gets the new calendar here, through the same OK path as other choices; until then
  // the calendar is merely selected in the list.
  dialog.done(QDialog::Accepted);
  EXPECT_EQ(project->get_Calendar(), added);
}

TEST_F(ProjectProps, NewCancelledAddsAndSendsNothing) {
  Ref<IProject> project = NewProject(12);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  const ModalRunner previous = SetModalRunner(AddCalendarAnswer(nullptr));
  dialog.btnNewCalendar->click();
  SetModalRunner(previous);
  EXPECT_EQ(Master->Application()->get_Calendars()->Count(), 2);
  EXPECT_TRUE(testing::SentUpdates(*Service).empty());
  EXPECT_EQ(dialog.cbCalendars->count(), 2);
  // The selection has to survive a cancelled New, or a later OK would write a different calendar
  // into the project.
  EXPECT_EQ(dialog.cbCalendars->currentIndex(), 0);
}

// The calendar editor as the master data module opens it, answered by the test.
class ProjectPropsCalendarEdit : public ProjectProps {
 protected:
  // The base SetUp comes first because it loads the calendars the editor works on. TearDown undoes
  // the steps in the opposite order.
  void SetUp() override {
    ProjectProps::SetUp();
    Shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
    Previous = SetModalRunner([this](QDialog& dialog) {
      // A dialog that is not the calendar editor is rejected, so an unexpected one ends at once
      // and leaves Opened empty.
      auto* editor = dynamic_cast<TfrmCalendarEditor*>(&dialog);
      if (!editor) return int{QDialog::Rejected};
      Opened = editor->get_Selected() ? editor->get_Selected()->get_Description().ToUtf8() : "";
      // The name is set on the editor's selected calendar and not typed, and has to be in place
      // before the OK button is clicked. Without a new name Button2 is clicked and the editor is
      // left without changes.
      if (Rename) editor->get_Selected()->set_Description(CString(Rename));
      Rename ? editor->Button1->click() : editor->Button2->click();
      return editor->result();
    });
  }
  void TearDown() override {
    SetModalRunner(Previous);
    ProjectProps::TearDown();
  }

  testing::FakeShellScope Shell;
  // Hides the base member of the same name, which holds the message box presenter. The base SetUp
  // and TearDown go on using their own, so both are restored.
  ModalRunner Previous;
  std::string Opened;
  // The calendar's new name, confirmed with OK; nullptr cancels the editor.
  const char16_t* Rename = nullptr;
};

TEST_F(ProjectPropsCalendarEdit, EditOpensTheCalendarEditorOnTheChosenCalendar) {
  Ref<IProject> project = NewProject(12);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  dialog.cbCalendars->setCurrentIndex(1);
  dialog.btnEditCalendar->click();
  EXPECT_EQ(Opened, "Workshop");
  EXPECT_TRUE(testing::SentUpdates(*Service).empty()) << "cancelled";
  EXPECT_EQ(dialog.cbCalendars->currentIndex(), 1);
  EXPECT_EQ(dialog.cbCalendars->currentText(), QStringLiteral("Workshop"));
}

TEST_F(ProjectPropsCalendarEdit, ACalendarRenamedInTheEditorStaysChosenUnderItsNewName) {
  Ref<IProject> project = NewProject(12);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  dialog.cbCalendars->setCurrentIndex(1);
  Rename = u"Workshop, nights";
  dialog.btnEditCalendar->click();
  // One batch with one line: the rename sends the calendar and nothing of the project. 21 is the
  // id of "Workshop", looked up again below.
  EXPECT_EQ(testing::SentUpdates(*Service), (std::vector<Lines>{{"Calendar Modified 21"}}));
  EXPECT_EQ(dialog.cbCalendars->count(), 2);
  EXPECT_EQ(dialog.cbCalendars->currentIndex(), 1);
  EXPECT_EQ(dialog.cbCalendars->currentText(), QStringLiteral("Workshop, nights"));
  dialog.done(QDialog::Accepted);
  // Compares the calendar found by its id, showing that the project refers to the application's
  // own calendar after the rename and not to a copy of it.
  EXPECT_EQ(project->get_Calendar(), Master->Application()->get_Calendars()->Lookup(CObject(int64_t{21})));
}

// A date typed over the field's text waits there while the planner clicks into it, until the
// field is left: then it is taken, or refused with its message. Its calendar button leaves it
// too: the calendar opens on the date typed (Qt's opened on the old date, and a day picked there
// wrote over the typed one), and text that is no date is refused before any calendar opens. A
// day picked in the calendar replaces the typed date.
TEST_F(ProjectProps, ATypedDateStaysThroughClicksUntilTheFieldIsLeftAndTheCalendarOpensOnIt) {
  const testing::ReportedErrors crashes(testing::ReportedErrors::FailTheTest);
  // The selected date equals the field's date only because opening the calendar takes the typed
  // text first. A failed ASSERT here leaves the lambda, not the test.
  const auto closeWithEscape = [](TDateEdit* field) {
    QCalendarWidget* calendar = testing::OpenCalendar(field);
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), field->date());
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Escape);
  };
  const auto calendarRefused = [](TDateEdit* field) {
    QCalendarWidget* calendar = testing::OpenCalendar(field);
    // No calendar at all and a hidden one both count as refused.
    EXPECT_FALSE(calendar && calendar->isVisible());
  };
  // Between the typed text's first characters and the rest.
  const auto clickIntoText = [](TDateEdit* field) {
    QLineEdit* text = field->findChild<QLineEdit*>();
    // For "3/1/2027" the first four characters are "3/1/", so the click lands just before the
    // year.
    const int x = text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance(text->text().left(4));
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(x, text->height() / 2));
  };
  // One day right from the date the calendar opened on, then accepted. From the typed 1 March 2027
  // this gives 2 March 2027; had it opened on the stored date, the result would be in 2010.
  const auto pickNextDay = [](TDateEdit* field) {
    QTableView* days = testing::OpenCalendar(field)->findChild<QTableView*>();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
  };
  // The text before leaving tells whether the typed date was already taken: "1 March 2027" is the
  // field's own format after conversion, "3/1/2027" is still the raw typing. Refused text at the
  // calendar button is replaced by the old date, while a click leaves it waiting.
  const struct {
    const char* name;
    const char* typed;
    std::function<void(TDateEdit*)> meanwhile;
    // The field's text before it is left.
    const char* shown;
    // Invalid: refused with the message below.
    QDate taken;
    const char* refusal;
  } cases[] = {
      {"calendar opened and closed", "3/1/2027", closeWithEscape, "1 March 2027", QDate(2027, 3, 1), ""},
      {"a click into the text", "3/1/2027", clickIntoText, "3/1/2027", QDate(2027, 3, 1), ""},
      {"no date, calendar button", "3/1/20x", calendarRefused, "1 March 2010", QDate(),
       "Cannot convert string '3/1/20x' to a date"},
      {"no date, a click into the text", "3/1/20x", clickIntoText, "3/1/20x", QDate(),
       "Cannot convert string '3/1/20x' to a date"},
      {"a day picked in the calendar opened on the date typed", "3/1/2027", pickNextDay, "2 March 2027",
       QDate(2027, 3, 2), ""},
  };
  for (const auto& c : cases) {
    for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
      SCOPED_TRACE(std::string(c.name) + ", left with " + testing::LeftWith(leave));
      // The turns of both loops share one fixture, so messages of the turn before have to go.
      Boxes.clear();
      TfrmProjectProps dialog;
      dialog.set_Project(NewProject(12));
      dialog.show();
      TDateEdit* field = dialog.edProjectStart;
      // Focus goes to a widget of the active window, so the dialog is activated and events settle
      // before the field takes it. Selecting the whole text first makes the typing replace the old
      // date instead of adding to it.
      field->activateWindow();
      testing::Settle();
      field->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, QString::fromUtf8(c.typed));
      c.meanwhile(field);
      testing::Settle();
      EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(field));
      EXPECT_EQ(field->text().toStdString(), c.shown);
      // Sent to whatever holds the focus, as a real key press would be; the check above has made
      // sure that this is the field again after a popup.
      QTest::keyClick(QApplication::focusWidget(), leave);
      testing::Settle();
      if (c.taken.isValid()) {
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(Iso(field->date()), Iso(c.taken));
      } else {
        // Exactly one message, also where the calendar button has already refused the text: by
        // then the old date is back in the field, and leaving it finds nothing to complain about.
        EXPECT_EQ(Boxes, Lines{c.refusal});
        EXPECT_EQ(Iso(field->date()), "2010-03-01");
      }
    }
  }
}

TEST_F(ProjectProps, WritesTheHoursOnOk) {
  const struct {
    const char* Text;
    // A number without a colon counts as whole hours, blanks around it are dropped, and 24:00 is
    // the largest value still taken.
    CTimeSpan Stored;
  } cases[] = {{"9:30", Hours(9, 30)}, {"8", Hours(8)}, {" 7 ", Hours(7)}, {"24:00", Hours(24)}};
  for (const auto& c : cases) {
    Ref<IProject> project = NewProject(12);
    TfrmProjectProps dialog;
    dialog.set_Project(project);
    dialog.edHoursPerDay->selectAll();
    QTest::keyClicks(dialog.edHoursPerDay, QString::fromUtf8(c.Text));
    dialog.done(QDialog::Accepted);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.Text;
    EXPECT_EQ(Extended(project)->get_HoursPerDay(), c.Stored) << c.Text;
  }
  EXPECT_TRUE(Boxes.empty());
}

// One wrong input at a time, each with its own message. The upper limits are a full day of 24
// hours and a full week of 168; the weekly one is checked although its field is hidden.
TEST_F(ProjectProps, AFailingCheckWritesNothingAndKeepsTheDialogOpen) {
  struct Case {
    const char* Name;
    std::function<void(TfrmProjectProps&)> Act;
    const char* Message;
  };
  const Case cases[] = {
      {"no description", [](TfrmProjectProps& d) { d.edProjectDescription->clear(); }, "Description not set"},
      {"a description of blanks", [](TfrmProjectProps& d) { d.edProjectDescription->setText(QStringLiteral("   ")); },
       "Description not set"},
      {"end on the start",
       [](TfrmProjectProps& d) {
         // The days as shown are compared. As a stored window the same day would run from 1 March
         // to 2 March and look valid, so checking the converted values would let it pass.
         d.rgEndDateType_1->setChecked(true);
         d.edProjectStop->setDate(d.edProjectStart->date());
       },
       "Start date must lie before stop date"},
      {"hours no number", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("x")); },
       "Cannot convert string 'x' to hours per day"},
      {"minutes no number", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("8:y")); },
       "Cannot convert string '8:y' to hours per day"},
      {"minutes past the hour", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("8:75")); },
       "Cannot convert string '8:75' to hours per day"},
      // A day of no hours makes durations days of 24 hours; fewer than none makes no sense.
      {"no hours", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("0")); },
       "Hours per day must be more than zero, not '0'"},
      {"empty", [](TfrmProjectProps& d) { d.edHoursPerDay->clear(); }, "Cannot convert string '' to hours per day"},
      {"negative", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("-8")); },
       "Hours per day must be more than zero, not '-8'"},
      // Days of more than 24 hours were taken and made every duration shown wrong.
      {"hours past a day", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("25:00")); },
       "Hours per day must be at most 24:00, not '25:00'"},
      {"hours far past a day", [](TfrmProjectProps& d) { d.edHoursPerDay->setText(QStringLiteral("9999:00")); },
       "Hours per day must be at most 24:00, not '9999:00'"},
      {"hours past a week", [](TfrmProjectProps& d) { d.edHoursPerWeek->setText(QStringLiteral("169:00")); },
       "Hours per week must be at most 168:00, not '169:00'"},
  };
  for (const Case& c : cases) {
    Ref<IProject> project = NewProject(12);
    const std::string before = Snapshot(project);
    TfrmProjectProps dialog;
    dialog.set_Project(project);
    // Changes typed beside the failing input go nowhere either.
    dialog.edProjectDescription->setText(dialog.edProjectDescription->text() + QStringLiteral(" v2"));
    dialog.chkAllowPushOutStart->setChecked(true);
    dialog.cbProjectStatus->setCurrentIndex(5);
    // Runs after the valid changes, because some cases overwrite one of them: the description is
    // extended above and then cleared here.
    c.Act(dialog);
    Boxes.clear();
    dialog.done(QDialog::Accepted);
    // A single message shows that checking stops at the first failure.
    EXPECT_EQ(Boxes, (Lines{c.Message})) << c.Name;
    // A dialog that was never closed has the result 0; Accepted here would mean that it closed in
    // spite of the failure.
    EXPECT_EQ(dialog.result(), 0) << c.Name;
    EXPECT_EQ(Snapshot(project), before) << c.Name;
  }
}

TEST_F(ProjectProps, WritesTheFixedWindowAsWholeDays) {
  Ref<IProject> project = NewProject(12);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  dialog.rgEndDateType_1->setChecked(true);
  dialog.edProjectStart->setDate(QDate(2010, 3, 1));
  dialog.edProjectStop->setDate(QDate(2010, 3, 31));
  dialog.chkAllowPushOutEnd->setChecked(true);
  dialog.done(QDialog::Accepted);
  // The last day is written as the midnight after it: 31 March becomes 1 April. Loading takes that
  // day off again, so the two conversions have to change together.
  EXPECT_EQ(project->get_Window(), TimeInterval::Create(Day(2010, 3, 1), Day(2010, 4, 1)));
  EXPECT_EQ(Extended(project)->get_EndDateType(), 1);
  EXPECT_TRUE(project->get_AllowPushOutEnd());
}

TEST_F(ProjectProps, AnUnchangedOkKeepsTheFixedEnd) {
  Ref<IProject> project = NewProject(12);
  Extended(project)->set_EndDateType(1);
  project->set_Window(TimeInterval::Create(Day(2010, 3, 1), Day(2010, 4, 1)));
  const std::string before = Snapshot(project);
  // Two rounds make a drift visible: if loading did not take off the day that writing adds, the
  // end would move from 1 April to 2 April and then to 3 April.
  for (int run = 0; run < 2; ++run) {
    TfrmProjectProps dialog;
    dialog.set_Project(project);
    dialog.done(QDialog::Accepted);
  }
  EXPECT_EQ(Snapshot(project), before);
}

TEST_F(ProjectProps, WritesTheChoicesOnOk) {
  Ref<IProject> project = NewProject(12);
  // Engine 6 has no choice of its own and shows as the first one, so OK replaces it even though
  // the planner never touched that choice.
  project->set_ScheduleEngine(ScheduleEngine(6));
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  dialog.SortDirectionChoice->button(1)->setChecked(true);
  dialog.cbCalendars->setCurrentIndex(1);
  dialog.rgStartDateType_1->setChecked(true);
  dialog.done(QDialog::Accepted);
  EXPECT_EQ(project->get_ScheduleEngine().ToInteger(), 2);  // critical chain leaves with the first choice
  EXPECT_EQ(project->get_SortDirection().ToInteger(), 1);
  EXPECT_EQ(project->get_Calendar()->get_Description(), CString(u"Workshop"));
  EXPECT_EQ(Extended(project)->get_StartDateType(), 1);
  // Neither date is fixed any more, start type 1 and end type 0, so the old start of 1 March 2010
  // is dropped from the window instead of staying behind unseen.
  EXPECT_EQ(project->get_Window(), TimeInterval::Empty());
}

TEST_F(ProjectProps, KeepsAStartedProjectStarted) {
  Ref<IProject> project = NewProject(12);
  project->set_Status(StatusCode(StatusCode::Started));
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  dialog.done(QDialog::Accepted);
  // OK writes back whatever status the list has selected. If loading had left the list on its
  // first entry, this project would return to Scheduling.
  EXPECT_EQ(project->get_Status().ToInteger(), StatusCode::Started);
}

TEST_F(ProjectProps, CancelWritesNothing) {
  Ref<IProject> project = NewProject(12);
  const std::string before = Snapshot(project);
  TfrmProjectProps dialog;
  dialog.set_Project(project);
  dialog.edProjectDescription->setText(QStringLiteral("Other"));
  dialog.done(QDialog::Rejected);
  EXPECT_EQ(Snapshot(project), before);
}

// A project saved with a fixed start comes back from the service with its start only: the
// dialog shows the fixed start it stored, and OK without a change changes nothing.
TEST_F(ProjectProps, AStoredFixedStartShowsAsSuchAndAnUnchangedOkChangesNothing) {
  testing::FakeShellScope shell;
  // The fake shell answers the request with the function that the desktop shell uses, so the whole
  // way from the master data module to the dialog and back is run.
  shell.Shell->EditProperties = [](TGanttDataModule& module) { RunProjectPropertiesDialog(module, nullptr); };
  bool fixedShown = false;
  std::string shownStart;
  const ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
    // The cast holds because the properties dialog is the one dialog opened here. The values are
    // copied out while it is open, since it is gone once the edit returns.
    auto& properties = static_cast<TfrmProjectProps&>(dialog);
    fixedShown = properties.rgStartDateType_2->isChecked();
    shownStart = Iso(properties.edProjectStart->date());
    properties.done(QDialog::Accepted);
    return properties.result();
  });
  Ref<TGanttDataModule> module = Master->DataModuleOf(CObject(testing::appseed::PaintProject));
  module->Load();
  // The engine the dialog's first choice stands for, so that only the dates are at stake.
  module->BeginUpdate();
  module->Project()->set_ScheduleEngine(ScheduleEngine(2));
  module->EndUpdate(true);
  const std::string before = Snapshot(module->Project());
  // Counted after the engine change above, which may have sent a batch itself; from here on the
  // number must not grow.
  const size_t batches = testing::SentUpdates(*Service).size();
  Master->EditProjectProperties(module->Project());
  SetModalRunner(previous);
  EXPECT_TRUE(fixedShown);
  EXPECT_EQ(shownStart, "2026-03-09");
  EXPECT_EQ(Snapshot(module->Project()), before);
  EXPECT_EQ(Extended(module->Project())->get_StartDateType(), 2);
  // Equal values alone would not show this: writing the same value could still mark the project as
  // changed and send an update.
  EXPECT_FALSE(module->DataChanged());
  EXPECT_EQ(testing::SentUpdates(*Service).size(), batches);
  module->Unload();
}

TEST_F(ProjectProps, AnOkThatChangedTheDescriptionSendsOneProjectUpdate) {
  testing::FakeShellScope shell;
  shell.Shell->EditProperties = [](TGanttDataModule& module) { RunProjectPropertiesDialog(module, nullptr); };
  const ModalRunner previous = SetModalRunner([](QDialog& dialog) {
    auto& properties = static_cast<TfrmProjectProps&>(dialog);
    properties.edProjectDescription->setText(QStringLiteral("Paint, v2"));
    properties.done(QDialog::Accepted);
    return properties.result();
  });
  Ref<TGanttDataModule> module = Master->DataModuleOf(CObject(testing::appseed::PaintProject));
  module->Load();
  Master->EditProjectProperties(module->Project());
  SetModalRunner(previous);
  EXPECT_EQ(module->Project()->get_Description(), CString(u"Paint, v2"));
  const auto sent = testing::SentUpdates(*Service);
  ASSERT_FALSE(sent.empty());
  // The last batch is compared as a whole, so the changed description has to arrive as one project
  // line with no other object beside it.
  EXPECT_EQ(sent.back(), (Lines{"Project Modified 150"}));
}

}  // namespace
}  // namespace zelqo
