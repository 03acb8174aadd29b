// The rule dialog: the rules its choices encode, the date it loads, the rules it loads and
// gives back unchanged, and the checks of OK.
#include "app/windows/calendar/TfrmRulesEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include <string>
#include <vector>

#include "app/widgets/TDateEdit.h"
#include "app/widgets/TTimeOfDayEdit.h"
#include "app/windows/testing/DateTyping.h"
#include "forms/services/MessageBox.h"
#include "forms/testing/ReportedErrors.h"
#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

// Drives a real rules dialog through its radio buttons, lists, counters and typed keys, and
// compares the outcome with literal dates and messages. The fixture fixes the clock and puts in a
// message box presenter that records requests and answers at once, so a refused OK can be examined
// without a modal box blocking the run. The table tests make a new dialog for a case, load a base
// date, apply the case's lambda and then look at the rule, the boxes or the dialog. In the round
// trips a rule goes in through SetRule and must come out of GetRule unchanged, apart from its ID.
CDateTime At(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0) {
  return CDateTime::Create(year, month, day, hour, minute, 0, 0);
}
// Milliseconds are dropped, so a sum with this span is exact only for times of whole seconds.
CTimeSpan FromTime(const QTime& time) { return CTimeSpan::Create(time.hour(), time.minute(), time.second()); }
// A date of zero ticks, which is how an absent range start or end comes back, becomes the empty
// string. The format stops at minutes: two dates that differ only in seconds give the same text.
std::string Text(const CDateTime& date) { return date.Ticks() == 0 ? "" : date.ToString(CString(u"yyyy-MM-dd HH:mm")).ToUtf8(); }

// Weekday list indexes are DayOfWeek values; month list indexes are months - 1.
constexpr int Monday = 1, Tuesday = 2, Wednesday = 3, Friday = 5;
constexpr int March = 2, December = 11;
// Nth-day list indexes.
constexpr int Second = 1, Last = 4;

// Each test gets a new instance, so the recorded boxes start empty. A table test that runs several
// cases in one instance has to clear them itself.
class RulesEditorTest : public ::testing::Test {
 protected:
  // The fixed moment has a time of day, 15:20, and lies years away from the 2010 dates of the
  // tests, so a field that shows today cannot be mistaken for one that shows the loaded date.
  RulesEditorTest() : Clock(At(2026, 3, 4, 15, 20), CTimeSpan(int64_t{0})), Installed(Clock) {}
  void SetUp() override {
    // The presenter captures this, so it must not outlive the fixture. The one it replaces is kept
    // and put back in TearDown.
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return DialogResult::OK;
    });
  }
  void TearDown() override { MessageBox::SetPresenter(Previous); }

  // Returns the captions in the order the boxes were shown. Comparing the whole vector therefore
  // checks the texts, their number and their order together.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : Boxes) texts.push_back(box.Caption.ToUtf8());
    return texts;
  }
  // Static, because the lambdas of the case tables capture nothing and could not call a member
  // that needs an instance. Selecting the interval radio is what enables the two time fields. The
  // times are passed on unchecked, so a case can also set a reversed pair such as 12:00 and 08:00.
  static void Hours(TfrmRulesEditor& dialog, QTime from, QTime to) {
    dialog.rbInterval->setChecked(true);
    dialog.dtpFromTime->setTime(from);
    dialog.dtpToTime->setTime(to);
  }

  // Must stay declared before Installed, which is built from it: members are constructed in
  // declaration order and destroyed in reverse, so the clock outlives its installation.
  FixedClock Clock;
  ScopedClock Installed;
  MessageBoxPresenter Previous;
  std::vector<MessageBoxRequest> Boxes;
};

// Pins the state before any date or rule is loaded. Other tests lean on it, for instance on the
// default of 10 occurrences and on the non-working flag.
TEST_F(RulesEditorTest, StartsAsANonWorkingEntireDayWithoutRecurrence) {
  TfrmRulesEditor dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add rule"));
  EXPECT_TRUE(dialog.rbNonWorking->isChecked());
  EXPECT_TRUE(dialog.rbNoRecur->isChecked());
  EXPECT_TRUE(dialog.rbEntireDay->isChecked());
  EXPECT_FALSE(dialog.gbPeriod->isEnabled());
  EXPECT_FALSE(dialog.gbRangeOfRecurrance->isEnabled());
  EXPECT_FALSE(dialog.dtpFromTime->isEnabled());
  EXPECT_TRUE(dialog.rbNoStartDate->isChecked());
  EXPECT_TRUE(dialog.rbNoEndDate->isChecked());
  EXPECT_FALSE(dialog.RangeStartDate->isEnabled());
  EXPECT_FALSE(dialog.RangeEndDate->isEnabled());
  EXPECT_FALSE(dialog.udOcurrences->isEnabled());
  EXPECT_EQ(dialog.udOcurrences->value(), 10);
  EXPECT_EQ(dialog.udOcurrences->maximum(), 1000);
  // The three counters must share the lower bound 1, as the dialog treats any value above 1 as a
  // pattern that needs a start date.
  for (QSpinBox* counter : {dialog.udWeekCount, dialog.udMonthPerDateCount, dialog.udMonthPerDayCount}) {
    EXPECT_EQ(counter->value(), 1);
    EXPECT_EQ(counter->minimum(), 1);
    EXPECT_EQ(counter->maximum(), 51);
  }
  // The dialog is not shown here, so isVisible would be false for every child and prove nothing.
  // isHidden tells whether the panel itself was hidden.
  EXPECT_TRUE(dialog.pnlWeek->isHidden());
  EXPECT_TRUE(dialog.pnlMonth->isHidden());
  EXPECT_TRUE(dialog.pnlYear->isHidden());
}

// The order matters more than the names: the encoder works from list indexes, so Sunday has to be
// entry 0 whatever day a culture starts its week with.
TEST_F(RulesEditorTest, ListsTheCulturesNamesSundayFirstAndTheOrdinals) {
  TfrmRulesEditor dialog;
  ASSERT_EQ(dialog.cbWeekDays->count(), 7);
  EXPECT_EQ(dialog.cbWeekDays->itemText(0), QStringLiteral("Sunday"));
  EXPECT_EQ(dialog.cbMonthPerDayDaylist->itemText(Monday), QStringLiteral("Monday"));
  ASSERT_EQ(dialog.cbYearPerDateMonthlist->count(), 12);
  EXPECT_EQ(dialog.cbYearPerDayMonthlist->itemText(December), QStringLiteral("December"));
  // The list keeps 31 entries whatever month is loaded, so index plus one is the day number.
  ASSERT_EQ(dialog.cbMonthPerDateDaynum->count(), 31);
  EXPECT_EQ(dialog.cbMonthPerDateDaynum->itemText(0), QStringLiteral("1st"));
  EXPECT_EQ(dialog.cbYearPerDateDaynum->itemText(1), QStringLiteral("2nd"));
  std::vector<std::string> nth;
  // Collecting the entries first lets one comparison check their texts, their order and that
  // "last" is the fifth and final one.
  for (int i = 0; i < dialog.cbYearNthDay->count(); ++i) nth.push_back(dialog.cbYearNthDay->itemText(i).toStdString());
  EXPECT_EQ(nth, (std::vector<std::string>{"1st", "2nd", "3rd", "4th", "last"}));
}

TEST_F(RulesEditorTest, TheDateLoadsTheCaptionTheListsAndTheRangeDates) {
  TfrmRulesEditor dialog;
  dialog.set_TheDate(At(2010, 3, 10, 14, 30));
  EXPECT_EQ(dialog.get_TheDate(), At(2010, 3, 10, 14, 30));
  // The date is added to the plain "Add rule" caption that a new dialog has.
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add rule [Wednesday, March 10, 2010]"));
  EXPECT_EQ(dialog.dtpNoRecurranceFromDate->date(), QDate(2010, 3, 10));
  EXPECT_EQ(dialog.dtpNoRecurranceFromTime->time(), QTime(14, 30));
  // 10 March 2010 is the second Wednesday of its month, after the 3rd, so both occurrence lists
  // stand on index 1.
  EXPECT_EQ(dialog.cbMonthNthDay->currentIndex(), Second);
  EXPECT_EQ(dialog.cbYearNthDay->currentIndex(), Second);
  // Day 10 is entry 9, since the list starts with the 1st at index 0.
  EXPECT_EQ(dialog.cbMonthPerDateDaynum->currentIndex(), 9);
  // The 10th names no weekday: the weekday lists are left without a selection.
  EXPECT_EQ(dialog.cbWeekDays->currentIndex(), -1);
  // The weekday lists are set from the day number less one, as encoded starts keep the weekday in
  // the day. Day 10 would be index 9, beyond the seven entries, which a combo box turns into -1.
  EXPECT_EQ(dialog.cbYearPerDayDaylist->currentIndex(), -1);
  EXPECT_EQ(dialog.cbYearPerDateMonthlist->currentIndex(), March);
  EXPECT_EQ(dialog.RangeStartDate->date(), QDate(2010, 3, 10));
  EXPECT_EQ(dialog.RangeEndDate->date(), QDate(2010, 3, 10));
}

// One row of the table: choose is applied to a dialog already loaded with a base date, and type,
// start and stop are what GetRule must then return.
struct Encoding {
  const char* name;
  std::function<void(TfrmRulesEditor&)> choose;
  CalendarRuleTypeFlag type;
  CDateTime start;
  CDateTime stop;
};

TEST_F(RulesEditorTest, GetRuleEncodesTheChosenPattern) {
  const Encoding encodings[] = {
      {"weekly on Tuesday, 08:00 till 12:00",
       [](TfrmRulesEditor& d) {
         d.rbRecurWeekly->setChecked(true);
         // The weekday index plus one becomes the day: Tuesday is 2, so the start falls on 3
         // January 1903. The hours are added to that same encoded day for both start and stop.
         d.cbWeekDays->setCurrentIndex(Tuesday);
         Hours(d, QTime(8, 0), QTime(12, 0));
       },
       CalendarRuleType_RecurringDayOfWeek, At(1903, 1, 3, 8), At(1903, 1, 3, 12)},
      {"monthly, the 2nd Monday",
       [](TfrmRulesEditor& d) {
         d.rbRecurMonthly->setChecked(true);
         d.rbMonthPerDay->setChecked(true);
         // Occurrence and weekday go into month and day, each as index plus one: Second is 1 and
         // Monday is 1, which gives 2 February 1915. With the entire day chosen, stop equals
         // start.
         d.cbMonthNthDay->setCurrentIndex(Second);
         d.cbMonthPerDayDaylist->setCurrentIndex(Monday);
       },
       CalendarRuleType_RecurringDayPerMonth, At(1915, 2, 2), At(1915, 2, 2)},
      {"yearly, the last Friday of March",
       [](TfrmRulesEditor& d) {
         d.rbRecurYearly->setChecked(true);
         d.rbYearPerDay->setChecked(true);
         // Here the month holds March and the day holds Friday (5 + 1 = 6), so the occurrence can
         // only be carried by the year: the fifth entry, Last, gives 1934.
         d.cbYearNthDay->setCurrentIndex(Last);
         d.cbYearPerDayDaylist->setCurrentIndex(Friday);
         d.cbYearPerDayMonthlist->setCurrentIndex(March);
       },
       CalendarRuleType_RecurringDayPerYear, At(1934, 3, 6), At(1934, 3, 6)},
      {"monthly, the 15th",
       [](TfrmRulesEditor& d) {
         d.rbRecurMonthly->setChecked(true);
         // No radio for "per date" is selected first, because the monthly panel starts with that
         // choice. Index 14 is the 15th and is encoded as 15 January 1910.
         d.cbMonthPerDateDaynum->setCurrentIndex(14);
       },
       CalendarRuleType_RecurringDayOfMonth, At(1910, 1, 15), At(1910, 1, 15)},
      {"yearly, 24 December",
       [](TfrmRulesEditor& d) {
         d.rbRecurYearly->setChecked(true);
         // Both parts are stored as they read: index 23 gives day 24 and index 11 gives month 12,
         // so the encoded date is 24 December 1920.
         d.cbYearPerDateDaynum->setCurrentIndex(23);
         d.cbYearPerDateMonthlist->setCurrentIndex(December);
       },
       CalendarRuleType_RecurringDayOfYear, At(1920, 12, 24), At(1920, 12, 24)},
      {"no recurrence, 2010-03-01 08:00 to 2010-03-02 00:00",
       [](TfrmRulesEditor& d) {
         // A fixed period is not encoded. The real dates pass through with their times, and
         // midnight of 2 March is a stop like any other.
         d.set_RuleStart(At(2010, 3, 1, 8));
         d.set_RuleStop(At(2010, 3, 2));
       },
       CalendarRuleType_FixedPeriod, At(2010, 3, 1, 8), At(2010, 3, 2)},
  };
  for (const Encoding& encoding : encodings) {
    SCOPED_TRACE(encoding.name);
    TfrmRulesEditor dialog;
    // Loading day 1 gives the lists valid selections before the case changes the ones it needs, so
    // a row may leave the others alone.
    dialog.set_TheDate(At(2010, 3, 1));
    encoding.choose(dialog);
    EXPECT_EQ(dialog.get_RuleType(), encoding.type);
    Ref<ICalendarRule> rule = dialog.GetRule();
    EXPECT_EQ(rule->get_RuleType(), encoding.type);
    // Comparing texts instead of dates makes a failure readable and shows an empty date as an
    // empty string.
    EXPECT_EQ(Text(rule->get_Start()), Text(encoding.start));
    EXPECT_EQ(Text(rule->get_Stop()), Text(encoding.stop));
    EXPECT_LT(rule->get_ID().ToInt64(), 0) << "a new local ID";
    EXPECT_FALSE(rule->get_Working());
  }
}

TEST_F(RulesEditorTest, AWeekdayPatternWithoutAWeekdayFailsWithTheEncodersError) {
  TfrmRulesEditor dialog;
  dialog.set_TheDate(At(2010, 3, 10));  // the 10th: the weekday lists have no selection
  dialog.rbRecurWeekly->setChecked(true);
  // The index -1 reaches the encoder, which refuses it. GetRule does not put a default weekday in
  // its place.
  EXPECT_THROW(dialog.GetRule(), ArgumentOutOfRangeException);
  dialog.rbRecurMonthly->setChecked(true);
  dialog.rbMonthPerDay->setChecked(true);
  EXPECT_THROW(dialog.GetRule(), ArgumentOutOfRangeException);
  // One selection is enough. The occurrence was already loaded from the date, and the weekly and
  // yearly weekday lists still have no selection, so GetRule reads only the lists of the chosen
  // pattern.
  dialog.cbMonthPerDayDaylist->setCurrentIndex(Monday);
  EXPECT_EQ(dialog.GetRule()->get_RuleType(), CalendarRuleType_RecurringDayPerMonth);
}

TEST_F(RulesEditorTest, GetRuleTakesTheRangeTheCounterTheWorkingFlagAndTheDescription) {
  TfrmRulesEditor dialog;
  dialog.set_TheDate(At(2010, 3, 2));  // a Tuesday: weekday index 1 … the 2nd is day 2
  dialog.rbRecurWeekly->setChecked(true);
  dialog.cbWeekDays->setCurrentIndex(Tuesday);
  // Going above 1 also selects "Start by", as "every 2 weeks" has no meaning without a week to
  // count from.
  dialog.udWeekCount->setValue(2);
  EXPECT_TRUE(dialog.rbStartBy->isChecked()) << "a counter above 1 needs a start";
  dialog.RangeStartDate->setDate(QDate(2010, 3, 2));
  dialog.rbWorking->setChecked(true);
  dialog.set_RuleDescription(CString(u"Maintenance"));
  dialog.rbEndAfter->setChecked(true);
  Ref<ICalendarRule> rule = dialog.GetRule();
  EXPECT_EQ(rule->get_Count(), 2);
  // The value is the counter's untouched default. The two ways to end a range exclude each other:
  // with "End after" chosen the range end stays empty.
  EXPECT_EQ(rule->get_Occurrences(), 10);
  EXPECT_EQ(Text(rule->get_RangeEnd()), "");
  EXPECT_EQ(Text(rule->get_RangeStart()), "2010-03-02 00:00");
  EXPECT_TRUE(rule->get_Working());
  EXPECT_EQ(Query<IExtendedCalendarRule>(rule)->get_Description(), CString(u"Maintenance"));

  // Switching to an end date must drop the occurrences to 0, although the counter in the dialog
  // still shows 10.
  dialog.rbEndBy->setChecked(true);
  dialog.RangeEndDate->setDate(QDate(2010, 12, 31));
  rule = dialog.GetRule();
  EXPECT_EQ(Text(rule->get_RangeEnd()), "2010-12-31 00:00");
  EXPECT_EQ(rule->get_Occurrences(), 0);

  // Back at 1 the dialog selects "No start date" by itself, and the rule then has no range start
  // although the date field keeps its value.
  dialog.udWeekCount->setValue(1);
  EXPECT_TRUE(dialog.rbNoStartDate->isChecked());
  EXPECT_EQ(Text(dialog.GetRule()->get_RangeStart()), "");
}

TEST_F(RulesEditorTest, TheRadiosShowTheirPanelsAndEnableTheirFields) {
  TfrmRulesEditor dialog;
  // The tests use setChecked as well as click, so the handlers must react to the change of state
  // and not to mouse clicks alone.
  dialog.rbRecurMonthly->setChecked(true);
  EXPECT_FALSE(dialog.pnlMonth->isHidden());
  EXPECT_TRUE(dialog.pnlNoRecurrence->isHidden());
  EXPECT_TRUE(dialog.gbPeriod->isEnabled());
  EXPECT_TRUE(dialog.gbRangeOfRecurrance->isEnabled());
  EXPECT_FALSE(dialog.pnlMonthPerdateFields->isHidden());
  EXPECT_TRUE(dialog.pnlMonthPerdayFields->isHidden());
  dialog.rbMonthPerDay->setChecked(true);
  EXPECT_TRUE(dialog.pnlMonthPerdateFields->isHidden());
  EXPECT_FALSE(dialog.pnlMonthPerdayFields->isHidden());
  dialog.rbInterval->setChecked(true);
  EXPECT_TRUE(dialog.dtpFromTime->isEnabled());
  EXPECT_TRUE(dialog.dtpToTime->isEnabled());
  // "End by" comes before "End after" so that both directions are covered: each choice enables its
  // own field and disables the other one's.
  dialog.rbEndBy->setChecked(true);
  EXPECT_TRUE(dialog.RangeEndDate->isEnabled());
  EXPECT_FALSE(dialog.udOcurrences->isEnabled());
  dialog.rbEndAfter->setChecked(true);
  EXPECT_TRUE(dialog.udOcurrences->isEnabled());
  EXPECT_FALSE(dialog.RangeEndDate->isEnabled());
  EXPECT_TRUE(dialog.rbStartBy->isChecked()) << "End after selects Start by";
  EXPECT_TRUE(dialog.RangeStartDate->isEnabled());
  // Returning to no recurrence has to undo what the monthly choice did, so this also guards
  // against a panel or group left over from an earlier pattern.
  dialog.rbNoRecur->setChecked(true);
  EXPECT_FALSE(dialog.gbPeriod->isEnabled());
  EXPECT_FALSE(dialog.gbRangeOfRecurrance->isEnabled());
  EXPECT_FALSE(dialog.pnlNoRecurrence->isHidden());
  EXPECT_TRUE(dialog.pnlMonth->isHidden());
}

// --- the checks of OK ---

struct Check {
  const char* name;
  std::function<void(TfrmRulesEditor&)> choose;
  std::vector<std::string> boxes;
};

TEST_F(RulesEditorTest, EachCheckShowsItsErrorAndKeepsTheDialogOpen) {
  const Check checks[] = {
      {"no recurrence, start not before stop",
       [](TfrmRulesEditor& d) {
         // Start and stop are equal on purpose: the check is strict, so a period without length is
         // refused like a reversed one.
         d.set_RuleStart(At(2010, 3, 2));
         d.set_RuleStop(At(2010, 3, 2));
       },
       {"Start must lie before stop"}},
      {"weekly every 2 weeks without a start",
       [](TfrmRulesEditor& d) {
         d.rbRecurWeekly->setChecked(true);
         d.udWeekCount->setValue(2);
         // Has to follow the counter: setting it to 2 selects "Start by", which would take away
         // the very mistake this case needs.
         d.rbNoStartDate->setChecked(true);
       },
       {"A start date is required"}},
      {"end after without a start",
       [](TfrmRulesEditor& d) {
         d.rbRecurWeekly->setChecked(true);
         d.rbEndAfter->setChecked(true);
         // Again last for a reason, because choosing "End after" selects "Start by" as well.
         d.rbNoStartDate->setChecked(true);
       },
       {"A start date is required if ends after is selected"}},
      {"hours 12:00 till 08:00",
       [](TfrmRulesEditor& d) {
         d.rbRecurWeekly->setChecked(true);
         Hours(d, QTime(12, 0), QTime(8, 0));
       },
       {"'from' time must be earlier than 'to' time."}},
      {"weekly every 2 weeks, end after, without a start: both, in order",
       [](TfrmRulesEditor& d) {
         // Breaks two rules at once to show that the checks do not stop at the first failure and
         // that the boxes come in a fixed order.
         d.rbRecurWeekly->setChecked(true);
         d.udWeekCount->setValue(2);
         d.rbEndAfter->setChecked(true);
         d.rbNoStartDate->setChecked(true);
       },
       {"A start date is required", "A start date is required if ends after is selected"}},
  };
  for (const Check& check : checks) {
    SCOPED_TRACE(check.name);
    Boxes.clear();
    TfrmRulesEditor dialog;
    // Start and stop are a valid day apart, so a box can only come from what the case changes.
    dialog.set_TheDate(At(2010, 3, 2));
    dialog.set_RuleStop(At(2010, 3, 3));
    // The dialog must be on screen before OK is clicked, otherwise the visibility check at the end
    // could not tell a refused OK from an accepted one.
    dialog.show();
    check.choose(dialog);
    dialog.btnOK->click();
    EXPECT_EQ(BoxTexts(), check.boxes);
    for (const MessageBoxRequest& box : Boxes) EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_TRUE(dialog.isVisible());
  }
}

TEST_F(RulesEditorTest, OkWithValidChoicesClosesWithoutABox) {
  TfrmRulesEditor dialog;
  dialog.set_TheDate(At(2010, 3, 2));
  dialog.set_RuleStop(At(2010, 3, 3));
  dialog.show();
  // The same base dates as in the table of failures, here with nothing changed: this proves that
  // they raise no box of their own.
  dialog.btnOK->click();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// --- times typed ---

// Types text over the field's text, as a planner does after clicking into it.
void TypeTime(QWidget* field, const char* text) {
  field->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
  // The first key removes a selection where there is one. The rest clear a field that was not
  // selected as a whole, enough for a text as long as "07:45:30"; on an empty field they do
  // nothing.
  for (int i = 0; i < 8; ++i) QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, QString::fromUtf8(text));
}

// A time that no clock shows is refused with a message naming it, whether the field is left
// with Return, Tab or OK: the field shows its time again, has the focus back and the dialog
// stays open. A spin box's sections dropped the keys they could not take ("25:61" became
// 00:06).
TEST_F(RulesEditorTest, ATimeNoClockShowsIsRefusedAndTheDialogStaysOpen) {
  // Covers an hour and a minute out of range, the first time past 23:59, a sign, letters and an
  // empty field. The strings are std::string because they are joined into the expected message.
  for (const std::string typed : {"25:61", "24:00", "8:61", "-1:00", "abc", ""}) {
    const struct {
      Qt::Key key;  // Key_unknown: OK clicked
      const char* name;
    } ways[] = {{Qt::Key_Return, "Return"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_unknown, "OK"}};
    for (const auto& [leave, way] : ways) {
      SCOPED_TRACE(typed + ", left with " + way);
      Boxes.clear();
      TfrmRulesEditor dialog;
      // 14:30 differs from midnight and from anything that could be read out of the typed texts,
      // so a field that shows it again really went back to its old time.
      dialog.set_TheDate(At(2010, 3, 2, 14, 30));
      dialog.set_RuleStop(At(2010, 3, 3));
      dialog.show();
      dialog.activateWindow();
      // Focus is reported only within an active window, so the activation must have been processed
      // before the keys are sent and before focusWidget is asked.
      QApplication::processEvents();
      TypeTime(dialog.dtpNoRecurranceFromTime, typed.c_str());
      if (leave == Qt::Key_unknown)
        dialog.btnOK->click();
      else
        QTest::keyClick(dialog.dtpNoRecurranceFromTime, leave);
      // The vector has exactly one entry: clicking OK both takes the focus from the field and asks
      // for its time, and the refusal must still be shown once.
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot convert string '" + typed +
                                                     "' to a time of day (0:00 to 23:59)"});
      EXPECT_TRUE(dialog.isVisible());
      // Value and text are checked apart, since the field could keep its old time and still
      // display the refused text.
      EXPECT_EQ(dialog.dtpNoRecurranceFromTime->time(), QTime(14, 30));
      EXPECT_EQ(dialog.dtpNoRecurranceFromTime->text(), QStringLiteral("14:30"));
      EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dialog.dtpNoRecurranceFromTime));
    }
  }
}

// The refusal's box may leave another window active when it closes (no window manager gives
// the activation back): the field's window is made active again, so that the next keys reach
// the field.
TEST_F(RulesEditorTest, ARefusedTimeLeavesItsWindowActive) {
  TfrmRulesEditor dialog;
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  QWidget other;
  // Replaces the recording presenter for this test, so nothing is added to Boxes. It does not have
  // to be undone here: TearDown puts back the one saved by SetUp.
  MessageBox::SetPresenter([&other](const MessageBoxRequest&) {
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    return DialogResult::OK;
  });
  TypeTime(dialog.dtpNoRecurranceFromTime, "25:61");
  QTest::keyClick(dialog.dtpNoRecurranceFromTime, Qt::Key_Tab);
  // Activation arrives through the event loop, so pending events are handled before the active
  // window is compared.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &dialog);
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dialog.dtpNoRecurranceFromTime));
}

TEST_F(RulesEditorTest, TimesTypedAreTakenAsTyped) {
  // An hour alone means the full hour, surrounding blanks are ignored and seconds are kept,
  // although the field displays hours and minutes.
  const struct {
    const char* typed;
    QTime time;
  } cases[] = {{"7:45", QTime(7, 45)},   {"07:45", QTime(7, 45)},         {"7", QTime(7, 0)},
               {" 0:05 ", QTime(0, 5)},  {"23:59", QTime(23, 59)},        {"7:45:30", QTime(7, 45, 30)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Boxes.clear();
    TfrmRulesEditor dialog;
    dialog.set_TheDate(At(2010, 3, 2));
    // The stop is midnight of the next day, so even 23:59 on 2 March still lies before it and
    // Return can close the dialog.
    dialog.set_RuleStop(At(2010, 3, 3));
    dialog.show();
    TypeTime(dialog.dtpNoRecurranceFromTime, c.typed);
    QTest::keyClick(dialog.dtpNoRecurranceFromTime, Qt::Key_Return);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Compares the dates themselves, because Text would hide the 30 seconds of "7:45:30".
    EXPECT_EQ(dialog.get_RuleStart(), At(2010, 3, 2) + FromTime(c.time));
  }
  // The hours of a weekly rule (on the weekday the date's day number picks), the second left by
  // OK.
  TfrmRulesEditor dialog;
  dialog.set_TheDate(At(2010, 3, 2));
  dialog.show();
  dialog.rbRecurWeekly->click();
  // Needed before typing: the two time fields are disabled while the entire day is chosen, and a
  // disabled field cannot take the focus.
  dialog.rbInterval->click();
  TypeTime(dialog.dtpFromTime, "8:15");
  TypeTime(dialog.dtpToTime, "12:30");
  dialog.btnOK->click();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Day 2 selects weekday index 1, which is encoded as day 2 of January 1903. The date's own
  // weekday, a Tuesday, plays no part.
  EXPECT_EQ(Text(dialog.get_RuleStart()), "1903-01-02 08:15");
  EXPECT_EQ(Text(dialog.get_RuleStop()), "1903-01-02 12:30");
}

// --- dates typed ---

// A date typed or pasted whole into any of the dialog's date fields is taken when the field is
// left with Tab or Return; text that is no date is refused with a message naming it, the field
// shows its old date with the focus back in it and the dialog stays open. Qt's own field took
// only the keys of its display format and dropped the rest without a word.
TEST_F(RulesEditorTest, ADateTypedWholeIsTakenAndTextThatIsNoDateRefused) {
  // Created before the first dialog and read after the last, so one count covers every combination
  // of field, text and key.
  const testing::ReportedErrors crashes;
  const struct {
    TDateEdit* TfrmRulesEditor::*field;
    const char* name;
    // Makes the field editable.
    std::function<void(TfrmRulesEditor&)> open;
  } fields[] = {
      {&TfrmRulesEditor::dtpNoRecurranceFromDate, "from", [](TfrmRulesEditor&) {}},
      {&TfrmRulesEditor::dtpNoRecurranceToDate, "to", [](TfrmRulesEditor&) {}},
      {&TfrmRulesEditor::RangeStartDate, "range start",
       [](TfrmRulesEditor& d) {
         // The range group is enabled only for a recurring pattern and the date only under its own
         // radio, so both clicks are needed, in this order.
         d.rbRecurWeekly->click();
         d.rbStartBy->click();
       }},
      {&TfrmRulesEditor::RangeEndDate, "range end",
       [](TfrmRulesEditor& d) {
         d.rbRecurWeekly->click();
         d.rbEndBy->click();
       }},
  };
  for (const auto& f : fields) {
    for (const testing::DateTypingCase& c : testing::DateTypingCases()) {
      for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(std::string(f.name) + ": '" + c.typed + "' " + (c.pasted ? "pasted" : "typed") + ", left with " +
                     testing::LeftWith(leave));
        Boxes.clear();
        TfrmRulesEditor dialog;
        dialog.set_TheDate(At(2010, 3, 2));
        // A stop far in the future keeps ordinary dates typed into the "from" field ahead of it.
        dialog.set_RuleStop(At(2030, 3, 3));
        f.open(dialog);
        dialog.show();
        TDateEdit* field = dialog.*f.field;
        // Read after open, whose clicks may touch the range fields, and before typing, so that it
        // is the value a refusal must restore.
        const QDate old = field->date();
        testing::TypeDate(field, c, leave);
        if (c.taken.isValid()) {
          EXPECT_EQ(field->date(), c.taken);
          // Return also triggers OK, so a date that was taken may still fail a check such as start
          // before stop. Only a conversion message would mean that the text was refused.
          for (const std::string& box : BoxTexts()) EXPECT_EQ(box.find("Cannot convert"), std::string::npos) << box;
          continue;
        }
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(field->date(), old);
        EXPECT_EQ(field->text(), old.toString(field->displayFormat()));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(field));
      }
    }
  }
  EXPECT_EQ(crashes.Count(), 0u);
}

// --- rules loaded and given back ---

Ref<ICalendarRule> NewRule(CalendarRuleTypeFlag type, const CDateTime& start, const CDateTime& stop) {
  // The fixed ID only has to exist. GetRule gives its rule a new ID, so the two are never expected
  // to match.
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(int64_t{-500}));
  rule->set_RuleType(type);
  rule->set_Start(start);
  rule->set_Stop(stop);
  return rule;
}

// Puts the rule's values into one line so that two rules can be compared and a difference read at
// once. The ID is left out on purpose, and a missing description looks the same as an empty one.
std::string Describe(const Ref<ICalendarRule>& rule) {
  Ref<IExtendedCalendarRule> extended = Query<IExtendedCalendarRule>(rule);
  return std::to_string(rule->get_RuleType()) + " " + Text(rule->get_Start()) + " - " + Text(rule->get_Stop()) +
         " working " + std::to_string(rule->get_Working()) + " range [" + Text(rule->get_RangeStart()) + ", " +
         Text(rule->get_RangeEnd()) + "] occurrences " + std::to_string(rule->get_Occurrences()) + " count " +
         std::to_string(rule->get_Count()) + " '" + (extended && !CString::IsNullOrEmpty(extended->get_Description()) ? extended->get_Description().ToUtf8() : "") + "'";
}

// The rule is a function, not a value, so it is built inside the test loop, just before it is
// loaded.
struct RoundTrip {
  const char* name;
  std::function<Ref<ICalendarRule>()> rule;
  // What the dialog shows once the rule is loaded.
  std::function<void(TfrmRulesEditor&)> check;
};

TEST_F(RulesEditorTest, SetRuleThenAnUnchangedOkGivesTheSameRuleBack) {
  const RoundTrip trips[] = {
      {"the 3rd Wednesday of every month",
       [] { return NewRule(CalendarRuleType_RecurringDayPerMonth, At(1915, 3, 4), At(1915, 3, 4)); },
       [](TfrmRulesEditor& d) {
         EXPECT_TRUE(d.rbMonthPerDay->isChecked());
         // The encoded start is 4 March 1915: month 3 gives the third occurrence (index 2) and day
         // 4 gives Wednesday (index 3).
         EXPECT_EQ(d.cbMonthNthDay->currentIndex(), 2);
         EXPECT_EQ(d.cbMonthPerDayDaylist->currentIndex(), Wednesday);
       }},
      {"the last Friday of March",
       [] { return NewRule(CalendarRuleType_RecurringDayPerYear, At(1934, 3, 6), At(1934, 3, 6)); },
       [](TfrmRulesEditor& d) {
         EXPECT_TRUE(d.rbYearPerDay->isChecked());
         // Only the year 1934 tells that the last Friday is meant, since month and day are taken
         // by March and Friday.
         EXPECT_EQ(d.cbYearNthDay->currentIndex(), Last);
         EXPECT_EQ(d.cbYearPerDayMonthlist->currentIndex(), March);
       }},
      {"weekly on Tuesday, 08:00 till 12:00, working, described",
       [] {
         Ref<ICalendarRule> rule = NewRule(CalendarRuleType_RecurringDayOfWeek, At(1903, 1, 3, 8), At(1903, 1, 3, 12));
         rule->set_Working(true);
         Query<IExtendedCalendarRule>(rule)->set_Description(CString(u"Mornings"));
         return rule;
       },
       [](TfrmRulesEditor& d) {
         // Start and stop differ in their hours, 8 and 12, so the interval must be chosen in place
         // of the entire day.
         EXPECT_TRUE(d.rbInterval->isChecked());
         EXPECT_EQ(d.dtpFromTime->time(), QTime(8, 0));
         EXPECT_EQ(d.dtpToTime->time(), QTime(12, 0));
         EXPECT_EQ(d.edDescription->text(), QStringLiteral("Mornings"));
       }},
      {"a fixed period with hours",
       [] { return NewRule(CalendarRuleType_FixedPeriod, At(2010, 3, 1, 8), At(2010, 3, 5, 17, 30)); },
       [](TfrmRulesEditor& d) {
         // The hours of a fixed period belong to its own date and time pickers. The period group,
         // which serves recurring rules, must stay on the entire day with 0:00.
         EXPECT_TRUE(d.rbEntireDay->isChecked());
         EXPECT_EQ(d.dtpFromTime->time(), QTime(0, 0));
         EXPECT_EQ(d.dtpNoRecurranceFromTime->time(), QTime(8, 0));
         EXPECT_EQ(d.dtpNoRecurranceToTime->time(), QTime(17, 30));
       }},
      {"the 15th of every 3 months from 2010-01-01 until 2010-12-31",
       [] {
         Ref<ICalendarRule> rule = NewRule(CalendarRuleType_RecurringDayOfMonth, At(1910, 1, 15), At(1910, 1, 15));
         // A count above 1 needs a range start to pass the checks of OK, which is why this rule
         // has one.
         rule->set_Count(3);
         rule->set_RangeStart(At(2010, 1, 1));
         rule->set_RangeEnd(At(2010, 12, 31));
         return rule;
       },
       [](TfrmRulesEditor& d) {
         EXPECT_TRUE(d.rbEndBy->isChecked());
         EXPECT_TRUE(d.rbStartBy->isChecked());
         EXPECT_EQ(d.udMonthPerDateCount->value(), 3);
       }},
      {"24 December, 5 times from 2010-01-01",
       [] {
         Ref<ICalendarRule> rule = NewRule(CalendarRuleType_RecurringDayOfYear, At(1920, 12, 24), At(1920, 12, 24));
         rule->set_RangeStart(At(2010, 1, 1));
         // Occurrences without a range end must select "End after". The range start set above is
         // required by that choice.
         rule->set_Occurrences(5);
         return rule;
       },
       [](TfrmRulesEditor& d) {
         EXPECT_TRUE(d.rbEndAfter->isChecked());
         EXPECT_EQ(d.udOcurrences->value(), 5);
       }},
      {"every Monday from 2010-03-01, after a use with every 2 weeks",
       [] {
         // Day 2 of January 1903 stands for Monday, index 1.
         Ref<ICalendarRule> rule = NewRule(CalendarRuleType_RecurringDayOfWeek, At(1903, 1, 2), At(1903, 1, 2));
         rule->set_RangeStart(At(2010, 3, 1));
         return rule;
       },
       [](TfrmRulesEditor& d) {
         // Loading this rule takes the counter from 2 to 1, a change that by itself selects "No
         // start date". The rule's start has to win over that.
         EXPECT_EQ(d.udWeekCount->value(), 1);
         EXPECT_TRUE(d.rbStartBy->isChecked()) << "the counter's change keeps the rule's own start";
       }},
  };
  for (const RoundTrip& trip : trips) {
    SCOPED_TRACE(trip.name);
    TfrmRulesEditor dialog;
    // What an earlier use left: every 2 weeks, with a start.
    dialog.rbRecurWeekly->setChecked(true);
    // This also selects "Start by", so a rule without a range start shows that SetRule clears what
    // was chosen before.
    dialog.udWeekCount->setValue(2);
    Ref<ICalendarRule> rule = trip.rule();
    dialog.SetRule(rule);
    trip.check(dialog);
    dialog.show();
    dialog.btnOK->click();
    EXPECT_TRUE(Boxes.empty());
    // The rule is read again after OK has closed the dialog; the controls must still hold the
    // choices.
    EXPECT_EQ(Describe(dialog.GetRule()), Describe(rule));
  }
}

TEST_F(RulesEditorTest, SetRuleWithoutARangeShowsTodayInTheRangeDates) {
  TfrmRulesEditor dialog;
  dialog.SetRule(NewRule(CalendarRuleType_RecurringDayOfMonth, At(1910, 1, 15), At(1910, 1, 15)));
  EXPECT_TRUE(dialog.rbNoStartDate->isChecked());
  EXPECT_TRUE(dialog.rbNoEndDate->isChecked());
  // Loading a start normally fills the range dates too, which here would show the encoded 15
  // January 1910. Without a range they show the day of the fixed clock instead.
  EXPECT_EQ(dialog.RangeStartDate->date(), QDate(2026, 3, 4));
  EXPECT_EQ(dialog.RangeEndDate->date(), QDate(2026, 3, 4));
}

}  // namespace
}  // namespace zelqo
