// TfrmWorkingHourEditor: the modal "Working hours" dialog of the calendar editor. A grid of
// the calendar's daily working intervals ("Start", "Stop"): the rows are copies of the
// working-hour rules, edited in place (only OK's replacement changes the calendar); typed
// times are read in the user's notation, "24" or "24:00" meaning the end of the day; a new row
// (start equal to stop) stays empty and makes no interval. OK refuses an interval that stops
// before it starts, with a message.
//
//   TfrmWorkingHourEditor dialog(owner);      // made once, reused
//   dialog.AssignRuleSet(calendar->get_Rules());
//   if (RunModal(dialog) == QDialog::Accepted)
//     ReplaceWorkingHourRules(calendar->get_Rules(), dialog.workingHourRules);
//
// GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"

class QLabel;
class QPushButton;

namespace zelqo {

class AddingNewEventArgs;
class CellFormattingEventArgs;
class CellParsingEventArgs;
class ITreeControl;
class StartEditEventArgs;
class TObject;
class TTreeControl;

class TfrmWorkingHourEditor : public TAppForm {
 public:
  explicit TfrmWorkingHourEditor(QWidget* owner = nullptr);
  ~TfrmWorkingHourEditor() override;

  // Shows copies of the working-hour rules of the list (neither the list nor its rules are
  // changed: Cancel leaves them as they were), the last row current, then a new row after it
  // ready for input.
  void AssignRuleSet(const Ref<ICalendarRuleList>& rules);

  // The rules being edited, the grid's rows; read by the calendar editor after OK.
  Ref<List<Ref<ICalendarRule>>> workingHourRules;

  void WorkingHoursControlAddingNew(TObject* sender, AddingNewEventArgs* e);
  void WorkingHoursControlCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void WorkingHoursControlCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void WorkingHoursControlEditStart(ITreeControl* sender, StartEditEventArgs* e);

  QLabel* Label1 = nullptr;
  QLabel* lblSample = nullptr;
  TTreeControl* WorkingHoursControl = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // OK first ends the grid's edit and checks every interval; a refused one keeps the dialog
  // open.
  void done(int result) override;
};

// Replaces every working-hour rule of rules by one new rule (next local ID) per interval of
// intervals whose start lies before its stop. A stop at the end of the day (24:00, the next
// encoded day's midnight) stays that midnight.
void ReplaceWorkingHourRules(const Ref<ICalendarRuleList>& rules, const Ref<List<Ref<ICalendarRule>>>& intervals);

}  // namespace zelqo
