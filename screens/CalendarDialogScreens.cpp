// The calendar editor's dialogs on the demo calendars: the rule dialog for each recurrence
// pattern (a fixed period, the weekly Saturday, the 2nd Monday of every month, Christmas Eve)
// and the working-hours dialog over the standard calendar's two intervals.
#include <functional>
#include <memory>

#include <QWidget>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/windows/calendar/TfrmRulesEditor.h"
#include "app/windows/calendar/TfrmWorkingHourEditor.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo::screens {

namespace {

// The demo space's calendars (demo/seed.xml).
constexpr int64_t Standard = 30, StandardChristmas = 31;
constexpr int64_t SaturdayRule = 3004, ChristmasEveRule = 3101;

// Works only while a DemoSession has set the master data module, since the lookup goes through
// dmMaster().
Ref<ICalendar> DemoCalendar(int64_t id) { return dmMaster()->Application()->get_Calendars()->Lookup(CObject(id)); }

// Makes a rule that belongs to no calendar yet, with -1 as its id. The text is set only when the
// rule also offers IExtendedCalendarRule; otherwise it is dropped without an error.
Ref<ICalendarRule> NewRule(CalendarRuleTypeFlag type, const CDateTime& start, const CDateTime& stop, const char16_t* text) {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(int64_t{-1}));
  rule->set_RuleType(type);
  rule->set_Start(start);
  rule->set_Stop(stop);
  if (Ref<IExtendedCalendarRule> extended = Query<IExtendedCalendarRule>(rule)) extended->set_Description(CString(text));
  return rule;
}

// Takes a function instead of a rule because a rule passed as an argument would be looked up
// before the session here exists. EndWith comes before rule() runs, so if that throws, destroying
// the dialog still ends the session.
std::unique_ptr<QWidget> RuleDialog(const std::function<Ref<ICalendarRule>()>& rule) {
  const DemoSession session;
  auto dialog = std::make_unique<TfrmRulesEditor>();
  session.EndWith(dialog.get());
  dialog->SetRule(rule());
  return dialog;
}

// The local session object goes at the return, but the handler that EndWith connected keeps the
// service and modules alive as long as the dialog.
std::unique_ptr<QWidget> WorkingHours() {
  const DemoSession session;
  auto dialog = std::make_unique<TfrmWorkingHourEditor>();
  session.EndWith(dialog.get());
  dialog->AssignRuleSet(DemoCalendar(Standard)->get_Rules());
  return dialog;
}

}  // namespace

static void AddCalendarDialogScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"rule-dialog-no-recurrence", [] {
                       return RuleDialog([] {
                         Ref<ICalendarRule> shutdown =
                             NewRule(CalendarRuleType_FixedPeriod, CDateTime::Create(2010, 8, 2, 6, 0, 0, 0),
                                     CDateTime::Create(2010, 8, 13, 18, 0, 0, 0), u"Summer shutdown");
                         return shutdown;
                       });
                     }});
  screens.push_back({"rule-dialog-weekly", [] {
                       return RuleDialog([] { return DemoCalendar(Standard)->get_Rules()->Lookup(CObject(SaturdayRule)); });
                     }});
  screens.push_back({"rule-dialog-monthly", [] {
                       return RuleDialog([] {
                         constexpr int32_t Monday = 2, Second = 2;
                         // The recurrence travels inside the date: the encoded value stands for
                         // the 2nd Monday, and adding 7 and 9 hours to that same value gives the
                         // rule a two-hour span without changing the pattern.
                         const CDateTime start = TCalendarRule::EncodeRecurringDayPerMonth(Monday, Second);
                         Ref<ICalendarRule> rule = NewRule(CalendarRuleType_RecurringDayPerMonth,
                                                           start + CTimeSpan::Create(7, 0, 0),
                                                           start + CTimeSpan::Create(9, 0, 0), u"Safety briefing");
                         // Set only on this rule; the shutdown rule above keeps whatever a new
                         // rule starts with.
                         rule->set_Working(true);
                         return rule;
                       });
                     }});
  screens.push_back({"rule-dialog-yearly", [] {
                       return RuleDialog(
                           [] { return DemoCalendar(StandardChristmas)->get_Rules()->Lookup(CObject(ChristmasEveRule)); });
                     }});
  screens.push_back({"working-hours-dialog", [] { return WorkingHours(); }});
}

// Constructed during static initialization, which hands the function over without a call from
// elsewhere; the dialogs themselves are built only when an entry's lambda is called.
static const ScreenRegistration kCalendarDialogScreens(&AddCalendarDialogScreens);

}  // namespace zelqo::screens
