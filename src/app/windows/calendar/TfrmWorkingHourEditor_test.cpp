// The working-hours dialog: the rows it shows, what typed times become and show, and the
// rules a confirmed set of intervals becomes.
#include "app/windows/calendar/TfrmWorkingHourEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "app/windows/task/testing/GridTyping.h"
#include "forms/services/MessageBox.h"
#include "grid/TTreeControl.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

constexpr int32_t StartColumn = 0, StopColumn = 1;

CDateTime Encoded(int32_t hours, int32_t minutes = 0) {
  return TCalendarRule::EncodeWorkingHour(CTimeSpan::Create(hours, minutes, 0));
}
CDateTime EndOfDay() { return CDateTime::Create(1902, 1, 2); }
std::string Text(const CDateTime& date) { return date.ToString(CString(u"yyyy-MM-dd HH:mm")).ToUtf8(); }

class WorkingHourEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Previous = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return DialogResult::OK;
    });
    Rules = Factory::Instance()->CreateCalendarRuleList();
    AddRule(CalendarRuleType_WorkingHour, Encoded(8), Encoded(12));
    // Every Sunday off: not a working-hour rule, so not the dialog's.
    AddRule(CalendarRuleType_RecurringDayOfWeek, TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Sunday),
            TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Sunday));
    Dialog.resize(300, 340);
    Dialog.show();
    Dialog.AssignRuleSet(Rules);
    QApplication::processEvents();
  }
  void TearDown() override { MessageBox::SetPresenter(Previous); }

  void AddRule(CalendarRuleTypeFlag type, const CDateTime& start, const CDateTime& stop) {
    Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(int64_t{Rules->Count() + 1}));
    rule->set_RuleType(type);
    rule->set_Start(start);
    rule->set_Stop(stop);
    Rules->Add(rule);
  }
  TTreeControl* Grid() { return Dialog.WorkingHoursControl; }
  std::string Shown(int32_t row, int32_t column) {
    Grid()->grab();
    Ref<ITreeCell> cell = Grid()->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
    return Query<ICellData>(cell->get_Content()->get_Item_content(0))->get_DisplayText().ToUtf8();
  }
  // Types into the cell and presses Return; the editor stays open when the text is refused.
  void Type(int32_t row, int32_t column, const char* text) {
    QLineEdit* edit = testing::OpenCellEditor(Grid(), row, column);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  Ref<ICalendarRule> Row(int32_t row) { return Query<ICalendarRule>(Grid()->get_View()->get_Row(row)->get_DataItem().ToInterface()); }

  MessageBoxPresenter Previous;
  std::vector<MessageBoxRequest> Boxes;
  Ref<ICalendarRuleList> Rules;
  TfrmWorkingHourEditor Dialog;
};

TEST_F(WorkingHourEditorTest, ShowsItsTextsAndTheWorkingHourRulesThenANewEmptyRow) {
  EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Working hours"));
  EXPECT_EQ(Dialog.lblSample->text(), QStringLiteral("Enter intervals using your standard time notation (i.e. 08:00:00)"));
  // The calendar's working hours and the new row.
  ASSERT_EQ(Dialog.workingHourRules->Count(), 2);
  EXPECT_EQ(Grid()->get_View()->Count(), 2);
  EXPECT_EQ(Grid()->get_Current(), 1);
  EXPECT_TRUE(Grid()->IsNew());
  EXPECT_EQ(Shown(0, StartColumn), "08:00:00");
  EXPECT_EQ(Shown(0, StopColumn), "12:00:00");
  // The new row's start equals its stop: both cells empty.
  EXPECT_EQ(Shown(1, StartColumn), "");
  EXPECT_EQ(Shown(1, StopColumn), "");
  EXPECT_LT(Row(1)->get_ID().ToInt64(), 0);
  EXPECT_EQ(Row(1)->get_Start(), Encoded(0));
  EXPECT_EQ(Row(1)->get_RuleType(), CalendarRuleType_WorkingHour);
}

TEST_F(WorkingHourEditorTest, AssignedBeforeItIsShownItStillShowsTheFirstInterval) {
  TfrmWorkingHourEditor dialog;
  dialog.AssignRuleSet(Rules);
  dialog.resize(300, 340);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.WorkingHoursControl->get_TopRow(), 0);
  EXPECT_EQ(dialog.WorkingHoursControl->get_Current(), 1);
}

struct Typed {
  const char* text;
  CDateTime stored;
  const char* shown;
};

TEST_F(WorkingHourEditorTest, TypedTimesAreStoredAsEncodedTimesAndShownAsSpans) {
  const Typed cases[] = {
      {"24", EndOfDay(), "24:00"},
      {"24:00", EndOfDay(), "24:00"},
      {"8:30", Encoded(8, 30), "08:30:00"},
      {"13:15", Encoded(13, 15), "13:15:00"},
  };
  for (const Typed& typed : cases) {
    SCOPED_TRACE(typed.text);
    Type(0, StopColumn, typed.text);
    EXPECT_EQ(Text(Row(0)->get_Stop()), Text(typed.stored));
    EXPECT_EQ(Shown(0, StopColumn), typed.shown);
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(WorkingHourEditorTest, TextThatIsNoTimeShowsTheConversionErrorAndKeepsTheValue) {
  Type(0, StartColumn, "abc");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "Failed to convert value");
  EXPECT_FALSE(CString::IsNullOrEmpty(Boxes[0].Text)) << "the conversion's message";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Row(0)->get_Start(), Encoded(8));
  EXPECT_EQ(Shown(0, StartColumn), "08:00:00");
}

// Times no clock shows are no times: refused as any other text, the cell keeps its value.
TEST_F(WorkingHourEditorTest, TimesOutOfTheDayAreRefused) {
  for (const char* text : {"25:61", "25:00", "8:61", "-1:00", "99999999999999"}) {
    SCOPED_TRACE(text);
    const size_t boxes = Boxes.size();
    Type(0, StartColumn, text);
    ASSERT_EQ(Boxes.size(), boxes + 1);
    EXPECT_EQ(Boxes.back().Caption.ToUtf8(), "Failed to convert value");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Row(0)->get_Start(), Encoded(8));
  }
}

// Tab ends the edit as Return does and goes on to the next cell (Shift+Tab: back), where the
// planner types on; a refused text keeps its editor and the cell. Tab left the grid's
// current cell where it was: the stop typed next went into the start.
TEST_F(WorkingHourEditorTest, TabStoresTheTypedTimeAndMovesToTheNextCell) {
  const struct {
    const char* name;
    int32_t from;
    const char* typed;
    Qt::KeyboardModifiers modifiers;
    // After the key: the current column, the editor still open, the boxes shown.
    int32_t column;
    bool editing;
    size_t boxes;
    // The row's interval after it.
    CDateTime start;
    CDateTime stop;
  } cases[] = {
      {"Tab from the start", StartColumn, "18:00", Qt::NoModifier, StopColumn, false, 0, Encoded(18), Encoded(0)},
      {"Shift+Tab from the stop", StopColumn, "19:00", Qt::ShiftModifier, StartColumn, false, 0, Encoded(0), Encoded(19)},
      {"Tab after a refused start", StartColumn, "25:61", Qt::NoModifier, StartColumn, true, 1, Encoded(0), Encoded(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes.clear();
    QLineEdit* edit = testing::OpenCellEditor(Grid(), 1, c.from);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, Qt::Key_Tab, c.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(Grid()->get_Current(), 1);
    EXPECT_EQ(Grid()->get_Column(), c.column);
    EXPECT_EQ(Grid()->IsEditing(), c.editing);
    EXPECT_EQ(Boxes.size(), c.boxes);
    if (c.editing) {
      EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(edit));
      QTest::keyClick(edit, Qt::Key_Escape);
      QApplication::processEvents();
    } else {
      EXPECT_TRUE(Grid()->hasFocus());
    }
    EXPECT_EQ(Text(Row(1)->get_Start()), Text(c.start));
    EXPECT_EQ(Text(Row(1)->get_Stop()), Text(c.stop));
    Row(1)->set_Start(Encoded(0));
    Row(1)->set_Stop(Encoded(0));
  }
}

// A whole interval typed as a planner does, key by key into whatever has the focus: the start,
// Tab, the stop (its first key opens the stop's editor), Return.
TEST_F(WorkingHourEditorTest, AnIntervalTypedWithTabBetweenItsTimesIsTaken) {
  ASSERT_NE(testing::OpenCellEditor(Grid(), 1, StartColumn), nullptr);
  for (const char key : std::string("18:00\t19:30\r")) {
    if (key == '\t' || key == '\r')
      QTest::keyClick(QApplication::focusWidget(), key == '\t' ? Qt::Key_Tab : Qt::Key_Return);
    else
      QTest::keyClick(QApplication::focusWidget(), key);
    testing::Settle();
  }
  for (const MessageBoxRequest& box : Boxes) ADD_FAILURE() << box.Caption.ToUtf8() << ": " << box.Text.ToUtf8();
  EXPECT_EQ(Text(Row(1)->get_Start()), Text(Encoded(18)));
  EXPECT_EQ(Text(Row(1)->get_Stop()), Text(Encoded(19, 30)));
}

// An interval that stops before it starts is refused at OK with a message, and the dialog
// stays open; it was dropped without a word.
TEST_F(WorkingHourEditorTest, OkRefusesAnIntervalThatStopsBeforeItStarts) {
  Type(1, StartColumn, "17:00");
  Type(1, StopColumn, "8:00");
  Dialog.btnOK->click();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "The working period 17:00:00 - 08:00:00 stops before it starts");
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), 0);
  // Mended, OK takes it.
  Type(1, StopColumn, "18:00");
  Dialog.btnOK->click();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), int{QDialog::Accepted});
}

TEST_F(WorkingHourEditorTest, ConfirmedIntervalsReplaceTheCalendarsWorkingHourRules) {
  Type(1, StartColumn, "13:00");
  Type(1, StopColumn, "24:00");
  Grid()->EndEdit();
  // One more new row, left empty.
  constexpr InsertPosition After{2};
  ASSERT_TRUE(Grid()->InsertRow(After));
  Grid()->EndEdit();
  ASSERT_EQ(Dialog.workingHourRules->Count(), 3);
  EXPECT_EQ(Shown(2, StartColumn), "");

  ReplaceWorkingHourRules(Rules, Dialog.workingHourRules);
  std::vector<std::string> hours;
  for (int32_t i = 0; i < Rules->Count(); ++i) {
    Ref<ICalendarRule> rule = Rules->get_Item_rule(i);
    if (rule->get_RuleType() != CalendarRuleType_WorkingHour) continue;
    EXPECT_LT(rule->get_ID().ToInt64(), 0) << "a new local ID";
    hours.push_back(Text(rule->get_Start()) + " - " + Text(rule->get_Stop()));
  }
  EXPECT_EQ(hours, (std::vector<std::string>{"1902-01-01 08:00 - 1902-01-01 12:00", "1902-01-01 13:00 - 1902-01-02 00:00"}));
  EXPECT_EQ(Rules->Count(), 3) << "the Sunday rule stays";
}

}  // namespace
}  // namespace zelqo
