// Every date field of every dialog takes the date a planner types, whichever way the field is
// left: Return, Tab, a click on the dialog's OK, on another field, the program left for another
// window and come back to, or the field's own calendar button (the calendar then opens on the
// date typed). Typed in the culture's form ("3/16/2040") or in the field's own ("16 March 2040").
// Qt's field dropped a date typed in its own format when it was left with the mouse, and its
// calendar opened on the old date. What the dialog stores is read back by a fresh client where
// it reaches the service, else from the window it sets.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/OtherClient.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/calendar/TfrmRulesEditor.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/internal/QtDates.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "app/windows/release/TfrmReleaseProject.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "app/windows/resourceload/dialogs/TfrmResourceLoadGraphsSetup.h"
#include "remote/contract/MasterDataStructs.h"
#include "remote/contract/ProjectStructs.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo {
namespace {

using namespace testing;

// The demo space (demo/seed.xml): a project in planning with a fixed start and end, and the
// calendar the rules go to.
constexpr int64_t NewLineDesign = 300;
constexpr int64_t Standard = 30;

enum class Way { Return, Tab, ClickOK, OtherField, OtherWindow, OwnCalendar };

std::string Named(Way way) {
  switch (way) {
    case Way::Return:
      return "Return";
    case Way::Tab:
      return "Tab, then OK";
    case Way::ClickOK:
      return "a click on OK";
    case Way::OtherField:
      return "a click on another field, then OK";
    case Way::OtherWindow:
      return "another window, back, then OK";
    case Way::OwnCalendar:
      return "its calendar button, the calendar closed, then OK";
  }
  return {};
}

std::string Iso(const QDate& date) { return date.toString(Qt::ISODate).toStdString(); }
std::string Iso(const Ref<contract::DateTime64>& date) {
  return date ? Iso(internal::ToQDate(CDateTime::Create(date->get_Ticks()))) : std::string("none");
}

// The dialog as the planner has it while a case runs: the field, the button that confirms and
// another field to click.
struct Form {
  TDateEdit* field;
  QAbstractButton* ok;
  QWidget* other;
};

void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
  planner::Settle();
}

// Clicked into, the text selected, the date's text typed over it key by key.
void TypeOver(TDateEdit* field, const QString& text) {
  Click(field->findChild<QLineEdit*>());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  planner::Keys(text);
}

void Leave(const Form& form, Way way, const QDate& typed) {
  switch (way) {
    case Way::Return:
      // The dialog's default button confirms it too.
      planner::Key(Qt::Key_Return);
      return;
    case Way::Tab:
      planner::Key(Qt::Key_Tab);
      break;
    case Way::ClickOK:
      break;
    case Way::OtherField:
      Click(form.other);
      break;
    case Way::OtherWindow: {
      // Another window takes the activation (one the dialog does not block), then the planner
      // comes back.
      QWidget* window = form.field->window();
      QWidget other(window, Qt::Window);
      other.resize(200, 100);
      other.show();
      other.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
      planner::Settle();
      window->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(window));
      planner::Settle();
      break;
    }
    case Way::OwnCalendar: {
      QTest::mouseClick(form.field, Qt::LeftButton, Qt::NoModifier,
                        QPoint(form.field->width() - 6, form.field->height() / 2));
      planner::Settle();
      QCalendarWidget* calendar = form.field->calendarWidget();
      EXPECT_TRUE(calendar && calendar->isVisible());
      if (!calendar) break;
      EXPECT_EQ(Iso(calendar->selectedDate()), Iso(typed)) << "the calendar opens on the date typed";
      QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Escape);
      planner::Settle();
      break;
    }
  }
  Click(form.ok);
}

constexpr Way AllWays[] = {Way::Return, Way::Tab, Way::ClickOK, Way::OtherField, Way::OtherWindow, Way::OwnCalendar};

// One date field: how the case reaches it and confirms its dialog, and what was stored.
struct DateField {
  const char* name;
  std::vector<Way> ways;
  // The date the case types: distinct per case, so that no two rules start on the same day.
  std::function<QDate(int caseIndex)> date;
  // From the desktop: opens the field's window, hands the form to act (which leaves the field
  // and confirms) and, for a modal dialog, answers it.
  std::function<void(const QDate& typed, const std::function<void(const Form&)>& act)> run;
  // The date stored, read back after the dialog closed.
  std::function<std::string(const QDate& typed)> stored;
};

class TypedDates : public ::testing::Test, protected DemoDesktop {
 protected:
  // Modal dialogs go to the case's handler.
  std::function<int(QDialog&)> Answer;

  TfrmProjectDesktop* ProjectList() { return planner::ProjectList(); }

  // The project list's tool button command on the project.
  void PressOnProject(int64_t project, QAction* TfrmProjectDesktop::*command) {
    TfrmProjectDesktop* list = ProjectList();
    ASSERT_TRUE(list);
    const int32_t row = planner::RowShowing(list->ProjectTreeControl, [project](const Ref<IBaseInterface>& shown) {
      Ref<IProject> p = Query<IProject>(shown);
      return p && p->get_ID().ToInt64() == project;
    });
    ASSERT_TRUE(planner::ClickCell(list->ProjectTreeControl, row, u"Description"));
    list->ActionList1Update();
    ASSERT_TRUE(planner::Press(list->ToolBar1, list->*command));
  }

  // The project's Properties on their Dates tab: the form of one of its date fields goes to act.
  void ProjectDate(int64_t project, TDateEdit* TfrmProjectProps::*field, QRadioButton* TfrmProjectProps::*kind,
                   const std::function<void(const Form&)>& act) {
    Answer = [&act, field, kind](QDialog& dialog) {
      auto& properties = static_cast<TfrmProjectProps&>(dialog);
      properties.show();
      properties.PageControl1->setCurrentWidget(properties.tsDates);
      planner::Settle();
      act(Form{properties.*field, properties.btnOK, properties.*kind});
      return properties.result();
    };
    PressOnProject(project, &TfrmProjectDesktop::acProjectProperties);
  }

  // Calendars > "Standard" > Add rule: the rule dialog goes to rule, the editor is confirmed.
  void AddRule(const std::function<int(TfrmRulesEditor&)>& rule) {
    Answer = [this, rule](QDialog& dialog) {
      if (auto* rules = dynamic_cast<TfrmRulesEditor*>(&dialog)) {
        rules->show();
        planner::Settle();
        return rule(*rules);
      }
      auto* editor = dynamic_cast<TfrmCalendarEditor*>(&dialog);
      if (!editor) return int{QDialog::Rejected};
      editor->show();
      planner::Settle();
      const int32_t row = planner::RowShowing(editor->Calendars, [](const Ref<IBaseInterface>& shown) {
        Ref<ICalendar> calendar = Query<ICalendar>(shown);
        return calendar && calendar->get_ID().ToInt64() == Standard;
      });
      EXPECT_TRUE(planner::ClickCell(editor->Calendars, row, u"Description"));
      editor->ActionList1Update();
      Click(editor->ToolBar2->widgetForAction(editor->acAddRule));
      Click(editor->Button1);
      return editor->result();
    };
    TfrmDesktop* desktop = planner::Desktop();
    ASSERT_TRUE(desktop && planner::ClickCategory(desktop->acCalendars));
  }

  // The desktop's resource-load window's Options: the panel goes to act.
  void LoadOptions(const std::function<void(const Form&)>& act, bool stop = false) {
    TfrmResourceLoadGraphs* window = LoadWindow();
    ASSERT_TRUE(window);
    Click(window->tbOptions->widgetForAction(window->acOptions));
    TfrmResourceLoadGraphsSetup* setup = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
      if (auto* panel = dynamic_cast<TfrmResourceLoadGraphsSetup*>(child); panel && panel->isVisible()) setup = panel;
    ASSERT_TRUE(setup);
    act(Form{stop ? setup->dtpRangeStop : setup->dtpRangeStart, setup->btnOK, setup->rbPerClass});
  }

  // What the release wizard's Recalculate read.
  QDate Proposed;

  static TfrmResourceLoadGraphs* LoadWindow() {
    for (QWidget* child : MainForm()->findChildren<QWidget*>())
      if (auto* window = dynamic_cast<TfrmResourceLoadGraphs*>(child)) return window;
    return nullptr;
  }
};

// The rule of the calendar as the service holds it whose start falls on day (a fixed period)
// or is the code of that day of the month (a monthly rule).
Ref<contract::CalendarRule> StoredRule(const std::string& url, const std::function<bool(contract::CalendarRule&)>& is) {
  OtherClient other(url);
  Ref<contract::Calendar> calendar = other.Calendar(Standard);
  Ref<contract::CalendarRuleArray> rules = calendar ? calendar->get_Rules() : nullptr;
  for (int32_t i = 0; rules && i < rules->get_Count(); ++i)
    if (is(*rules->get_Items(i))) return rules->get_Items(i);
  return nullptr;
}

TEST_F(TypedDates, EveryDateFieldTakesTheDateTypedWhicheverWayItIsLeft) {
  const std::string url = Service->Url();
  // The project's fixed start and end lie in February 2040; the rule dialog opens on the
  // clock's day, 1 December 2039.
  const DateField fields[] = {
      {"project properties, fixed start", {std::begin(AllWays), std::end(AllWays)},
       [](int i) { return QDate(2040, 1, 1).addDays(i); },
       [this](const QDate&, const auto& act) {
         ProjectDate(NewLineDesign, &TfrmProjectProps::edProjectStart, &TfrmProjectProps::rgStartDateType_2, act);
       },
       [url](const QDate&) { return Iso(OtherClient(url).Project(NewLineDesign)->get_Start()); }},
      {"project properties, fixed end", {std::begin(AllWays), std::end(AllWays)},
       [](int i) { return QDate(2040, 3, 1).addDays(i); },
       [this](const QDate&, const auto& act) {
         ProjectDate(NewLineDesign, &TfrmProjectProps::edProjectStop, &TfrmProjectProps::rgEndDateType_1, act);
       },
       // The stored end is the end of the day chosen.
       [url](const QDate&) {
         Ref<contract::DateTime64> stop = OtherClient(url).Project(NewLineDesign)->get_Stop();
         return stop ? Iso(internal::ToQDate(CDateTime::Create(stop->get_Ticks()).AddDays(-1))) : std::string("none");
       }},
      {"rule, from", {std::begin(AllWays), std::end(AllWays)}, [](int i) { return QDate(2039, 11, 1).addDays(i); },
       [this](const QDate&, const auto& act) {
         AddRule([&act](TfrmRulesEditor& rule) {
           act(Form{rule.dtpNoRecurranceFromDate, rule.btnOK, rule.edDescription});
           return rule.result();
         });
       },
       [url](const QDate& typed) {
         Ref<contract::CalendarRule> rule = StoredRule(url, [&typed](contract::CalendarRule& r) {
           return r.get_Start() && internal::ToQDate(CDateTime::Create(r.get_Start()->get_Ticks())) == typed;
         });
         return rule ? Iso(rule->get_Start()) : std::string("none");
       }},
      {"rule, to", {std::begin(AllWays), std::end(AllWays)}, [](int i) { return QDate(2040, 4, 2).addDays(2 * i); },
       [this](const QDate& typed, const auto& act) {
         AddRule([&act, typed](TfrmRulesEditor& rule) {
           // Each rule starts the day before its end: no two start on the same day.
           rule.set_RuleStart(internal::FromQDate(typed.addDays(-1)));
           act(Form{rule.dtpNoRecurranceToDate, rule.btnOK, rule.edDescription});
           return rule.result();
         });
       },
       [url](const QDate& typed) {
         Ref<contract::CalendarRule> rule = StoredRule(url, [&typed](contract::CalendarRule& r) {
           return r.get_Start() && internal::ToQDate(CDateTime::Create(r.get_Start()->get_Ticks())) == typed.addDays(-1);
         });
         return rule ? Iso(rule->get_Stop()) : std::string("none");
       }},
      {"resource-load options, start",
       {Way::Return, Way::Tab, Way::ClickOK, Way::OtherField, Way::OwnCalendar},
       [](int i) { return QDate(2039, 11, 1).addDays(i); },
       [this](const QDate&, const auto& act) { LoadOptions(act); },
       [this](const QDate&) { return Iso(internal::ToQDate(LoadWindow()->GetHorizon().Start())); }},
      {"resource-load options, stop",
       {Way::Return, Way::Tab, Way::ClickOK, Way::OtherField, Way::OwnCalendar},
       [](int i) { return QDate(2040, 1, 1).addDays(i); },
       [this](const QDate&, const auto& act) { LoadOptions(act, true); },
       [this](const QDate&) { return Iso(internal::ToQDate(LoadWindow()->GetHorizon().Stop())); }},
      // Recalculate reads the proposed start: the wizard stores nothing before Finish.
      {"release wizard, proposed start", {Way::Tab, Way::ClickOK, Way::OtherField, Way::OtherWindow, Way::OwnCalendar},
       [](int i) { return QDate(2040, 2, 1).addDays(i); },
       [this](const QDate&, const auto& act) {
         Answer = [this, &act](QDialog& dialog) {
           auto& wizard = static_cast<TfrmReleaseProject&>(dialog);
           wizard.show();
           planner::Settle();
           Click(wizard.btnNext);
           act(Form{wizard.dtpProposedStartDate, wizard.btnReschedule, wizard.chkAllowReschedule});
           Proposed = wizard.dtpProposedStartDate->date();
           Click(wizard.btnClose);
           return wizard.result();
         };
         PressOnProject(NewLineDesign, &TfrmProjectDesktop::acRelease);
       },
       [this](const QDate&) { return Iso(Proposed); }},
  };
  // Two of the case's ways of leaving each field times the two forms of its text.
  std::vector<std::string> failures;
  const int code = Program.Run(url, [&] {
    Program.Dialogs = [this](QDialog& dialog) { return Answer ? Answer(dialog) : int{QDialog::Rejected}; };
    for (const DateField& f : fields) {
      int index = 0;
      for (Way way : f.ways) {
        for (bool ownFormat : {false, true}) {
          const int caseIndex = index++;
          const QDate typed = f.date(caseIndex);
          SCOPED_TRACE(std::string(f.name) + ", " + Iso(typed) + (ownFormat ? " in the field's format" : " as M/d/yyyy") +
                       ", left with " + Named(way));
          const size_t boxes = Program.Boxes.size();
          f.run(typed, [&](const Form& form) {
            const QString text =
                typed.toString(ownFormat ? form.field->displayFormat() : QStringLiteral("M/d/yyyy"));
            TypeOver(form.field, text);
            EXPECT_EQ(form.field->text(), text);
            Leave(form, way, typed);
          });
          planner::Settle();
          EXPECT_EQ(f.stored(typed), Iso(typed));
          for (size_t i = boxes; i < Program.Boxes.size(); ++i) ADD_FAILURE() << "box: " << BoxText(Program.Boxes[i]);
          Answer = nullptr;
        }
      }
    }
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
}

}  // namespace
}  // namespace zelqo
