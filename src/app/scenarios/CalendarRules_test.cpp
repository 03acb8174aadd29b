// A planner's calendar rule lands on the calendar the planner selected: in the calendar editor
// opened from the desktop, "Standard (Christmas)" (based on "Standard") selected, 31 December
// picked in the month grid, a non-working rule added and the editor confirmed, the service
// stores the rule under "Standard (Christmas)" and "Standard" keeps its rules.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <cstdint>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/OtherClient.h"
#include "app/widgets/TCalendarGridControl.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/calendar/TfrmRulesEditor.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "projectmodel/CalendarInterfaces.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t Standard = 30, Christmas = 31;

class CalendarRules : public ::testing::Test, protected DemoDesktop {};

// Clicks the month grid's cell of that day of its month.
bool ClickDay(TCalendarGridControl* grid, int32_t day) {
  for (int32_t row = 1; row < 7; ++row)
    for (int32_t col = 0; col < 7; ++col)
      if (grid->GetCellDay(col, row) == day) {
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(col, row).center());
        planner::Settle();
        return true;
      }
  return false;
}

// The rules of the calendar as the service holds them: "start|working".
std::vector<std::string> StoredRules(OtherClient& other, int64_t calendar) {
  std::vector<std::string> rules;
  Ref<contract::Calendar> stored = other.Calendar(calendar);
  Ref<contract::CalendarRuleArray> list = stored ? stored->get_Rules() : nullptr;
  for (int32_t i = 0; list && i < list->get_Count(); ++i) {
    Ref<contract::CalendarRule> rule = list->get_Items(i);
    const CDateTime start = CDateTime::Create(rule->get_Start() ? rule->get_Start()->get_Ticks() : int64_t{0});
    rules.push_back(std::to_string(start.Year()) + "-" + std::to_string(start.Month()) + "-" +
                    std::to_string(start.Day()) + "|" + (rule->get_IsWorking() ? "working" : "off"));
  }
  return rules;
}

TEST_F(CalendarRules, ARuleAddedForADerivedCalendarIsStoredOnIt) {
  bool edited = false;
  Program.Dialogs = [&](QDialog& dialog) {
    if (auto* rule = dynamic_cast<TfrmRulesEditor*>(&dialog)) {
      rule->show();
      QTest::mouseClick(rule->rbNonWorking, Qt::LeftButton);
      QTest::mouseClick(rule->btnOK, Qt::LeftButton);
      return rule->result();
    }
    auto* editor = dynamic_cast<TfrmCalendarEditor*>(&dialog);
    if (!editor) {
      ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
      return int{QDialog::Rejected};
    }
    editor->show();
    planner::Settle();
    const int32_t row = planner::RowShowing(editor->Calendars, [](const Ref<IBaseInterface>& shown) {
      Ref<ICalendar> calendar = Query<ICalendar>(shown);
      return calendar && calendar->get_ID().ToInt64() == Christmas;
    });
    EXPECT_TRUE(planner::ClickCell(editor->Calendars, row, u"Description"));
    EXPECT_TRUE(ClickDay(editor->CalendarGrid, 31));
    editor->ActionList1Update();
    QWidget* addRule = editor->ToolBar2->widgetForAction(editor->acAddRule);
    EXPECT_TRUE(addRule && addRule->isEnabled());
    if (addRule) QTest::mouseClick(addRule, Qt::LeftButton);
    planner::Settle();
    edited = true;
    QTest::mouseClick(editor->Button1, Qt::LeftButton);
    return editor->result();
  };
  std::vector<std::string> christmas, standard, christmasBefore, standardBefore;
  const int code = Program.Run(Service->Url(), [&] {
    OtherClient other(Service->Url());
    christmasBefore = StoredRules(other, Christmas);
    standardBefore = StoredRules(other, Standard);
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->acCalendars));
    christmas = StoredRules(other, Christmas);
    standard = StoredRules(other, Standard);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(edited);
  std::vector<std::string> expected = christmasBefore;
  expected.push_back("2039-12-31|off");
  EXPECT_EQ(christmas, expected) << "the rule is not on the selected calendar";
  EXPECT_EQ(standard, standardBefore) << "the base calendar changed";
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

}  // namespace
}  // namespace zelqo
