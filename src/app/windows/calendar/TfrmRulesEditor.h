// TfrmRulesEditor: the modal "Add rule" dialog of the calendar editor. It edits one calendar
// rule: working or not, the entire day or hours of the day, the recurrence (none, weekly,
// monthly per date or per weekday, yearly per date or per weekday), its range and a
// description. The rule's kind is encoded in the year of its start (TCalendarRule); the
// dialog only picks the encoder and reads encoded dates back into its controls.
//
//   TfrmRulesEditor dialog(owner);           // made once, reused: choices stay between uses
//   dialog.set_RuleDescription(CString());
//   dialog.set_RuleStart(day);                // loads the date into every control
//   dialog.set_RuleStop(day.AddDays(1));
//   if (RunModal(dialog) == QDialog::Accepted) rules->Add(dialog.GetRule());
//
//   dialog.SetRule(rule);                     // edits an existing rule
//
// OK first reads the times typed (a refused one keeps the dialog open), then runs the four
// checks; a failed check shows its error box and keeps the dialog open.
// GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "projectmodel/CalendarInterfaces.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace zelqo {

class TDateEdit;
class TTimeOfDayEdit;

class TfrmRulesEditor : public TAppForm {
 public:
  explicit TfrmRulesEditor(QWidget* owner = nullptr);
  ~TfrmRulesEditor() override;

  CString get_RuleDescription() const;
  // Null or empty empties the box.
  void set_RuleDescription(const CString& value);
  // The last start date given to the dialog.
  CDateTime get_TheDate() const noexcept { return FADate_; }
  // Loads the date into the caption, the "from" pickers, the day, weekday, month and
  // occurrence lists and the two range dates.
  void set_TheDate(const CDateTime& value);
  // Built from the controls by the chosen pattern (encoded for recurring rules).
  CDateTime get_RuleStart() const;
  void set_RuleStart(const CDateTime& value) { set_TheDate(value); }
  CDateTime get_RuleStop() const;
  // The "to" pickers: the date part and the time of day.
  void set_RuleStop(const CDateTime& value);
  CalendarRuleTypeFlag get_RuleType() const;
  // Selects the pattern radio (and runs its click handler); WorkingHour changes nothing.
  void set_RuleType(CalendarRuleTypeFlag value);
  bool get_Working() const;
  void set_Working(bool value);

  // Loads a whole rule, its occurrence within the month or year included.
  void SetRule(const Ref<ICalendarRule>& rule);
  // A new rule (next local ID) built from the controls. Raises the encoder's argument error
  // when a list it reads has no selection.
  Ref<ICalendarRule> GetRule() const;

  // The click and change handlers (a radio's handler runs whenever it becomes selected).
  void rbNoRecurClick();
  void rbRecurWeeklyClick();
  void rbRecurMonthlyClick();
  void rbRecurYearlyClick();
  void rbMonthPerDateClick();
  void rbYearPerDateClick();
  void rbEntireDayClick();
  void rbNoStartDateClick();
  void rbEndAfterClick();
  void edWeekCountChange();
  // The checks of OK, all of them, each failure with its error box; false keeps the dialog open.
  bool FormCloseQuery();

  QGroupBox* gbRuleType = nullptr;
  QRadioButton* rbWorking = nullptr;
  QRadioButton* rbNonWorking = nullptr;

  QGroupBox* gbPeriod = nullptr;
  QRadioButton* rbEntireDay = nullptr;
  QRadioButton* rbInterval = nullptr;
  TTimeOfDayEdit* dtpFromTime = nullptr;
  TTimeOfDayEdit* dtpToTime = nullptr;

  QGroupBox* gbPattern = nullptr;
  QRadioButton* rbNoRecur = nullptr;
  QRadioButton* rbRecurWeekly = nullptr;
  QRadioButton* rbRecurMonthly = nullptr;
  QRadioButton* rbRecurYearly = nullptr;

  QWidget* pnlNoRecurrence = nullptr;
  TDateEdit* dtpNoRecurranceFromDate = nullptr;
  TTimeOfDayEdit* dtpNoRecurranceFromTime = nullptr;
  TDateEdit* dtpNoRecurranceToDate = nullptr;
  TTimeOfDayEdit* dtpNoRecurranceToTime = nullptr;

  QWidget* pnlWeek = nullptr;
  QComboBox* cbWeekDays = nullptr;
  QSpinBox* udWeekCount = nullptr;

  QWidget* pnlMonth = nullptr;
  QRadioButton* rbMonthPerDate = nullptr;
  QWidget* pnlMonthPerdateFields = nullptr;
  QComboBox* cbMonthPerDateDaynum = nullptr;
  QSpinBox* udMonthPerDateCount = nullptr;
  QRadioButton* rbMonthPerDay = nullptr;
  QWidget* pnlMonthPerdayFields = nullptr;
  QComboBox* cbMonthNthDay = nullptr;
  QComboBox* cbMonthPerDayDaylist = nullptr;
  QSpinBox* udMonthPerDayCount = nullptr;

  QWidget* pnlYear = nullptr;
  QRadioButton* rbYearPerDate = nullptr;
  QWidget* pnlYearPerdateFields = nullptr;
  QComboBox* cbYearPerDateDaynum = nullptr;
  QComboBox* cbYearPerDateMonthlist = nullptr;
  QRadioButton* rbYearPerDay = nullptr;
  QWidget* pnlYearPerdayFields = nullptr;
  QComboBox* cbYearNthDay = nullptr;
  QComboBox* cbYearPerDayDaylist = nullptr;
  QComboBox* cbYearPerDayMonthlist = nullptr;

  QGroupBox* gbRangeOfRecurrance = nullptr;
  QRadioButton* rbStartBy = nullptr;
  TDateEdit* RangeStartDate = nullptr;
  QRadioButton* rbNoStartDate = nullptr;
  QRadioButton* rbNoEndDate = nullptr;
  QRadioButton* rbEndAfter = nullptr;
  QSpinBox* udOcurrences = nullptr;
  QRadioButton* rbEndBy = nullptr;
  TDateEdit* RangeEndDate = nullptr;

  QGroupBox* gbDescription = nullptr;
  QLineEdit* edDescription = nullptr;

  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void done(int result) override;

 private:
  void CreateRuleTypeAndPeriod();
  void CreatePattern();
  void CreateRange();
  void FillLists();
  // The counter of the chosen pattern; 1 for a pattern without one.
  int ActiveCount() const;

  CDateTime FADate_;
};

}  // namespace zelqo
