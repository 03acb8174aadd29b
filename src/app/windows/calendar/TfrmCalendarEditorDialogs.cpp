// The calendar editor's dialogs: the rule dialog and the working-hours dialog, with the
// actions that run them.
#include "app/widgets/TCalendarGridControl.h"
#include "app/windows/calendar/CalendarRuleEdits.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/calendar/TfrmRulesEditor.h"
#include "app/windows/calendar/TfrmWorkingHourEditor.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "framework/system/CException.h"

namespace zelqo {

// Made on the first call and handed back on each later one, so fields set in one run are still
// there in the next. Callers therefore load the dialog before they run it. The editor is the
// parent widget and frees it.
TfrmRulesEditor* TfrmCalendarEditor::RuleEditor() {
  if (!RuleEditor_) RuleEditor_ = new TfrmRulesEditor(this);
  return RuleEditor_;
}

TfrmWorkingHourEditor* TfrmCalendarEditor::WorkingHourEditor() {
  if (!WorkingHourEditor_) WorkingHourEditor_ = new TfrmWorkingHourEditor(this);
  return WorkingHourEditor_;
}

// ---------------------------------------------------------------- rule actions

void TfrmCalendarEditor::acAddRuleExecute() {
  // Taken from the rules tree, not the calendar tree: with the group of a parent calendar current,
  // the rule goes to that parent.
  Ref<ICalendar> calendar = RulesViewCalendar();
  if (!calendar) return;
  TfrmRulesEditor* dialog = RuleEditor();
  dialog->set_RuleDescription(CString());
  // The proposed period is one day from the grid's date: with 5 March chosen, 5 March to 6 March.
  dialog->set_RuleStart(CalendarGrid->get_Date());
  dialog->set_RuleStop(CalendarGrid->get_Date().AddDays(1));
  if (RunModal(*dialog) != QDialog::Accepted) return;
  AddRuleToCalendar(calendar, dialog->GetRule());
}

void TfrmCalendarEditor::AddRuleToCalendar(const Ref<ICalendar>& calendar, const Ref<ICalendarRule>& rule) {
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  // The rule list's IndexOf serves as the overlap test here. An index of 0 or more names the rule
  // in the way, whose text goes into the message, and the new rule is dropped.
  const int32_t existing = rules->IndexOf(CObject(rule));
  if (existing >= 0) {
    MessageBox::Show(CString::Format(CString(u"The rule you're trying to add overlaps with rule '{0}'.\r\nThis is not "
                                             u"allowed and the rule is not added to the calendar."),
                                     CObject(rules->get_Item_rule(existing)->get_Text())));
    return;
  }
  rules->Add(rule);
}

void TfrmCalendarEditor::aceditRuleExecute() {
  Ref<ICalendarRule> rule = SelectedRule();
  Ref<ICalendar> calendar = RulesViewCalendar();
  if (!rule || !calendar) return;
  // Working hours are edited as a set for the whole calendar, so such a rule opens the other
  // dialog.
  if (rule->get_RuleType() == CalendarRuleType_WorkingHour) {
    acWorkingHoursExecute();
    return;
  }
  TfrmRulesEditor* dialog = RuleEditor();
  dialog->SetRule(rule);
  if (RunModal(*dialog) != QDialog::Accepted) return;
  // A refused replacement surfaces as an exception, whose text is shown to the user instead of
  // leaving the action.
  try {
    ReplaceCalendarRule(calendar->get_Rules(), rule, dialog->GetRule());
  } catch (const Exception& e) {
    MessageBox::Show(e.GetMessage());
  }
}

void TfrmCalendarEditor::acDeleteRuleExecute() {
  // A group or placeholder row gives no rule, and then nothing is removed.
  Ref<ICalendarRule> rule = SelectedRule();
  Ref<ICalendar> calendar = RulesViewCalendar();
  if (rule && calendar) calendar->get_Rules()->Remove(CObject(rule));
}

void TfrmCalendarEditor::acWorkingHoursExecute() {
  Ref<ICalendar> calendar = RulesViewCalendar();
  if (!calendar) return;
  TfrmWorkingHourEditor* dialog = WorkingHourEditor();
  dialog->AssignRuleSet(calendar->get_Rules());
  if (RunModal(*dialog) != QDialog::Accepted) return;
  ReplaceWorkingHourRules(calendar->get_Rules(), dialog->workingHourRules);
}

}  // namespace zelqo
