/*
 * Builds the dialog in which a user describes a calendar rule, and translates between its controls
 * and an ICalendarRule. SetRule spreads a rule over the controls and GetRule reads them back into
 * a newly created rule, so the controls themselves hold the state in between. The radio buttons
 * determine the rule type, and their handlers show the matching panel and enable the matching
 * fields. A recurring rule has no real start date: weekday, day number, month or occurrence are
 * encoded in its start value, with the time of day added. On closing, done submits FormCloseQuery,
 * which can keep the form open.
 */
#include "app/windows/calendar/TfrmRulesEditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDateEdit.h"
#include "app/widgets/TTimeOfDayEdit.h"
#include "app/windows/internal/CloseQuery.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "app/windows/internal/QtDates.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/system/DateExtensions.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

using internal::FromQDate;
using internal::FromQString;
using internal::ToQDate;
using internal::ToQString;

// Weekday-per-year rules encode their occurrence (1 … 5) in the year after this one.
constexpr int32_t DayPerYearBaseYear = 1929;
// Upper limit of the week and month repeat counters. A spin box clamps what it is given to its
// range, so these counters cannot show or return a larger number.
constexpr int32_t RepeatCounterMax = 51;
constexpr int32_t OccurrencesMax = 1000;
constexpr int32_t OccurrencesAtStart = 10;
constexpr int64_t TicksPerMillisecond = 10'000;

// A tick is 100 ns, so 08:30 is 306,000,000,000 ticks or 30,600,000 ms. Fractions of a millisecond
// are dropped. The span must be shorter than a day, which holds for the TimeOfDay values passed
// here.
QTime ToQTime(const CTimeSpan& time) {
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time.Ticks() / TicksPerMillisecond));
}
// Widens to 64 bits before multiplying: the last millisecond of a day gives about 864 billion
// ticks, far beyond a 32-bit int.
CTimeSpan FromQTime(const QTime& time) { return CTimeSpan(int64_t{time.msecsSinceStartOfDay()} * TicksPerMillisecond); }

// The button group, not the parent, makes radios exclude each other, so one box can hold several
// independent choices. The parent owns the radio; the group only refers to it.
QRadioButton* Radio(QWidget* parent, QButtonGroup* group, const char* name, const char* text) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  radio->setObjectName(QString::fromUtf8(name));
  group->addButton(radio);
  return radio;
}

QComboBox* DropDownList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromUtf8(name));
  return list;
}

// The range is set before the value so that the value is checked against the right maximum. With a
// lower bound of 1, a counter never yields zero.
QSpinBox* Counter(QWidget* parent, const char* name, int maximum, int value) {
  auto* counter = new QSpinBox(parent);
  counter->setObjectName(QString::fromUtf8(name));
  counter->setRange(1, maximum);
  counter->setValue(value);
  return counter;
}

TDateEdit* DatePicker(QWidget* parent, const char* name) {
  auto* picker = new TDateEdit(parent);
  picker->setObjectName(QString::fromUtf8(name));
  picker->setCalendarPopup(true);
  return picker;
}

TTimeOfDayEdit* TimePicker(QWidget* parent, const char* name) {
  auto* picker = new TTimeOfDayEdit(parent);
  picker->setObjectName(QString::fromUtf8(name));
  return picker;
}

QLabel* Text(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// A row of controls on a panel of its own, so the row can be shown or hidden as one.
QWidget* Panel(QWidget* parent, const char* name, std::initializer_list<QWidget*> controls) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromUtf8(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : controls) {
    // Callers create the controls under an outer parent. Moving them to the panel makes them hide,
    // show and get deleted together with it.
    control->setParent(panel);
    row->addWidget(control);
  }
  row->addStretch(1);
  return panel;
}

// Runs handler whenever the radio becomes selected (also when the program selects it).
template <class Handler>
void OnSelected(QRadioButton* radio, QObject* context, Handler handler) {
  // Switching between two radios toggles both, and the test on checked lets only the newly
  // selected one act. Selecting a radio that is already selected emits nothing, so its handler
  // does not run then.
  QObject::connect(radio, &QRadioButton::toggled, context, [handler](bool checked) {
    if (checked) GuardQtEntry(handler);
  });
}

void ShowError(const char16_t* text) { MessageBox::ShowError(CString(text)); }

}  // namespace

// The Create methods must run before FillLists and the handler calls at the end, because those use
// widgets from all the groups.
TfrmRulesEditor::TfrmRulesEditor(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmRulesEditor"));
  setWindowTitle(QStringLiteral("Add rule"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  UseApplicationBackground();

  auto* layout = new QVBoxLayout(this);
  CreateRuleTypeAndPeriod();
  auto* top = new QHBoxLayout();
  top->addWidget(gbRuleType);
  top->addWidget(gbPeriod, 1);
  layout->addLayout(top);
  CreatePattern();
  layout->addWidget(gbPattern);
  CreateRange();
  layout->addWidget(gbRangeOfRecurrance);
  gbDescription = new QGroupBox(QStringLiteral("Description"), this);
  gbDescription->setObjectName(QStringLiteral("gbDescription"));
  edDescription = new QLineEdit(gbDescription);
  edDescription->setObjectName(QStringLiteral("edDescription"));
  (new QVBoxLayout(gbDescription))->addWidget(edDescription);
  layout->addWidget(gbDescription);
  const internal::DialogButtons buttons = internal::AddDialogButtonRow(this, layout);
  btnOK = buttons.OK;
  btnCancel = buttons.Cancel;

  FillLists();
  // The default radios were checked before their signals were connected, so no handler has run
  // yet. These direct calls bring visibility and enabled state in line with the defaults.
  rbNoRecurClick();
  rbMonthPerDateClick();
  rbYearPerDateClick();
  rbEntireDayClick();
  rbNoStartDateClick();
  rbEndAfterClick();
}

TfrmRulesEditor::~TfrmRulesEditor() = default;

// Creates two independent choices, working or not and entire day or hours, each with its own
// button group.
void TfrmRulesEditor::CreateRuleTypeAndPeriod() {
  gbRuleType = new QGroupBox(QStringLiteral("Rule type"), this);
  gbRuleType->setObjectName(QStringLiteral("gbRuleType"));
  auto* working = new QButtonGroup(this);
  rbWorking = Radio(gbRuleType, working, "rbWorking", "&Working period");
  rbWorking->setToolTip(QStringLiteral("Make rule a working rule"));
  rbNonWorking = Radio(gbRuleType, working, "rbNonWorking", "&Non working period");
  rbNonWorking->setToolTip(QStringLiteral("Make rule a non working rule"));
  rbNonWorking->setChecked(true);
  auto* types = new QVBoxLayout(gbRuleType);
  types->addWidget(rbWorking);
  types->addWidget(rbNonWorking);

  gbPeriod = new QGroupBox(QStringLiteral("Period"), this);
  gbPeriod->setObjectName(QStringLiteral("gbPeriod"));
  auto* period = new QButtonGroup(this);
  rbEntireDay = Radio(gbPeriod, period, "rbEntireDay", "Entire day");
  rbEntireDay->setChecked(true);
  rbInterval = Radio(gbPeriod, period, "rbInterval", "During these hours of the day");
  dtpFromTime = TimePicker(gbPeriod, "dtpFromTime");
  dtpToTime = TimePicker(gbPeriod, "dtpToTime");
  auto* periods = new QGridLayout(gbPeriod);
  periods->addWidget(rbEntireDay, 0, 0, 1, 4);
  periods->addWidget(rbInterval, 1, 0, 1, 4);
  periods->addWidget(dtpFromTime, 2, 0);
  periods->addWidget(Text(gbPeriod, "till"), 2, 1);
  periods->addWidget(dtpToTime, 2, 2);
  periods->setColumnStretch(3, 1);
  // Both radios share one handler that reads the current selection. Each needs its own connection,
  // since OnSelected reacts only to the radio being selected.
  OnSelected(rbEntireDay, this, [this] { rbEntireDayClick(); });
  OnSelected(rbInterval, this, [this] { rbEntireDayClick(); });
}

// Creates the four pattern radios and one panel of fields for each. The choices inside the month
// and year panels have groups of their own, so making them does not disturb the pattern selection.
void TfrmRulesEditor::CreatePattern() {
  gbPattern = new QGroupBox(QStringLiteral("Recurrance pattern"), this);
  gbPattern->setObjectName(QStringLiteral("gbPattern"));
  auto* patterns = new QButtonGroup(this);
  rbNoRecur = Radio(gbPattern, patterns, "rbNoRecur", "No recurrance");
  rbNoRecur->setChecked(true);
  rbRecurWeekly = Radio(gbPattern, patterns, "rbRecurWeekly", "Recurs weekly");
  rbRecurMonthly = Radio(gbPattern, patterns, "rbRecurMonthly", "Recurs monthly");
  rbRecurYearly = Radio(gbPattern, patterns, "rbRecurYearly", "Recurs yearly");
  auto* radios = new QVBoxLayout();
  for (QRadioButton* radio : {rbNoRecur, rbRecurWeekly, rbRecurMonthly, rbRecurYearly}) radios->addWidget(radio);
  radios->addStretch(1);

  // Laid out by hand instead of through Panel, because its fields need two aligned rows.
  pnlNoRecurrence = new QWidget(gbPattern);
  pnlNoRecurrence->setObjectName(QStringLiteral("pnlNoRecurrence"));
  dtpNoRecurranceFromDate = DatePicker(pnlNoRecurrence, "dtpNoRecurranceFromDate");
  dtpNoRecurranceFromTime = TimePicker(pnlNoRecurrence, "dtpNoRecurranceFromTime");
  dtpNoRecurranceToDate = DatePicker(pnlNoRecurrence, "dtpNoRecurranceToDate");
  dtpNoRecurranceToTime = TimePicker(pnlNoRecurrence, "dtpNoRecurranceToTime");
  auto* dates = new QGridLayout(pnlNoRecurrence);
  dates->setContentsMargins(0, 0, 0, 0);
  dates->addWidget(Text(pnlNoRecurrence, "from"), 0, 0);
  dates->addWidget(dtpNoRecurranceFromDate, 0, 1);
  dates->addWidget(dtpNoRecurranceFromTime, 0, 2);
  dates->addWidget(Text(pnlNoRecurrence, "to"), 1, 0);
  dates->addWidget(dtpNoRecurranceToDate, 1, 1);
  dates->addWidget(dtpNoRecurranceToTime, 1, 2);
  dates->setColumnStretch(3, 1);
  dates->setRowStretch(2, 1);

  cbWeekDays = DropDownList(gbPattern, "cbWeekDays");
  udWeekCount = Counter(gbPattern, "udWeekCount", RepeatCounterMax, 1);
  pnlWeek = Panel(gbPattern, "pnlWeek",
                  {Text(gbPattern, "every"), cbWeekDays, Text(gbPattern, "of every"), udWeekCount, Text(gbPattern, "week(s)")});

  pnlMonth = new QWidget(gbPattern);
  pnlMonth->setObjectName(QStringLiteral("pnlMonth"));
  auto* monthChoice = new QButtonGroup(this);
  rbMonthPerDate = Radio(pnlMonth, monthChoice, "rbMonthPerDate", "per date");
  rbMonthPerDate->setChecked(true);
  rbMonthPerDay = Radio(pnlMonth, monthChoice, "rbMonthPerDay", "per day");
  cbMonthPerDateDaynum = DropDownList(pnlMonth, "cbMonthPerDateDaynum");
  udMonthPerDateCount = Counter(pnlMonth, "udMonthPerDateCount", RepeatCounterMax, 1);
  pnlMonthPerdateFields = Panel(pnlMonth, "pnlMonthPerdateFields",
                                {cbMonthPerDateDaynum, Text(pnlMonth, "day of every"), udMonthPerDateCount, Text(pnlMonth, "month(s)")});
  cbMonthNthDay = DropDownList(pnlMonth, "cbMonthNthDay");
  cbMonthPerDayDaylist = DropDownList(pnlMonth, "cbMonthPerDayDaylist");
  udMonthPerDayCount = Counter(pnlMonth, "udMonthPerDayCount", RepeatCounterMax, 1);
  pnlMonthPerdayFields = Panel(pnlMonth, "pnlMonthPerdayFields",
                               {cbMonthNthDay, cbMonthPerDayDaylist, Text(pnlMonth, "of every"), udMonthPerDayCount, Text(pnlMonth, "month(s)")});
  auto* month = new QGridLayout(pnlMonth);
  month->setContentsMargins(0, 0, 0, 0);
  month->addWidget(rbMonthPerDate, 0, 0);
  month->addWidget(pnlMonthPerdateFields, 0, 1);
  month->addWidget(rbMonthPerDay, 1, 0);
  month->addWidget(pnlMonthPerdayFields, 1, 1);
  month->setColumnStretch(1, 1);
  month->setRowStretch(2, 1);

  pnlYear = new QWidget(gbPattern);
  pnlYear->setObjectName(QStringLiteral("pnlYear"));
  auto* yearChoice = new QButtonGroup(this);
  rbYearPerDate = Radio(pnlYear, yearChoice, "rbYearPerDate", "per date");
  rbYearPerDate->setChecked(true);
  rbYearPerDay = Radio(pnlYear, yearChoice, "rbYearPerDay", "per day");
  cbYearPerDateDaynum = DropDownList(pnlYear, "cbYearPerDateDaynum");
  cbYearPerDateMonthlist = DropDownList(pnlYear, "cbYearPerDateMonthlist");
  pnlYearPerdateFields = Panel(pnlYear, "pnlYearPerdateFields", {cbYearPerDateDaynum, cbYearPerDateMonthlist});
  cbYearNthDay = DropDownList(pnlYear, "cbYearNthDay");
  cbYearPerDayDaylist = DropDownList(pnlYear, "cbYearPerDayDaylist");
  cbYearPerDayMonthlist = DropDownList(pnlYear, "cbYearPerDayMonthlist");
  pnlYearPerdayFields = Panel(pnlYear, "pnlYearPerdayFields", {cbYearNthDay, cbYearPerDayDaylist, cbYearPerDayMonthlist});
  auto* year = new QGridLayout(pnlYear);
  year->setContentsMargins(0, 0, 0, 0);
  year->addWidget(rbYearPerDate, 0, 0);
  year->addWidget(pnlYearPerdateFields, 0, 1);
  year->addWidget(rbYearPerDay, 1, 0);
  year->addWidget(pnlYearPerdayFields, 1, 1);
  year->setColumnStretch(1, 1);
  year->setRowStretch(2, 1);

  auto* panels = new QVBoxLayout();
  // The panels are stacked in one column, but the handlers keep only one visible. Hidden widgets
  // take no space in the layout, so each panel appears in the same place.
  for (QWidget* panel : {pnlNoRecurrence, pnlWeek, pnlMonth, pnlYear}) panels->addWidget(panel);
  panels->addStretch(1);
  auto* body = new QHBoxLayout(gbPattern);
  body->addLayout(radios);
  body->addSpacing(12);
  body->addLayout(panels, 1);

  // Connected only after the defaults are set. rbNoRecurClick touches gbRangeOfRecurrance, which
  // CreateRange makes later, so an earlier signal would reach a widget that does not exist yet.
  OnSelected(rbNoRecur, this, [this] { rbNoRecurClick(); });
  OnSelected(rbRecurWeekly, this, [this] { rbRecurWeeklyClick(); });
  OnSelected(rbRecurMonthly, this, [this] { rbRecurMonthlyClick(); });
  OnSelected(rbRecurYearly, this, [this] { rbRecurYearlyClick(); });
  OnSelected(rbMonthPerDate, this, [this] { rbMonthPerDateClick(); });
  OnSelected(rbMonthPerDay, this, [this] { rbMonthPerDateClick(); });
  OnSelected(rbYearPerDate, this, [this] { rbYearPerDateClick(); });
  OnSelected(rbYearPerDay, this, [this] { rbYearPerDateClick(); });
  // valueChanged also fires when the program changes a value, so setting a counter in code can
  // move the start date choice as well.
  for (QSpinBox* counter : {udWeekCount, udMonthPerDateCount, udMonthPerDayCount})
    connect(counter, &QSpinBox::valueChanged, this, [this] { GuardQtEntry([this] { edWeekCountChange(); }); });
}

// Start and end of the range are separate choices within one box, which is why there are two
// button groups.
void TfrmRulesEditor::CreateRange() {
  gbRangeOfRecurrance = new QGroupBox(QStringLiteral("Range of recurrance"), this);
  gbRangeOfRecurrance->setObjectName(QStringLiteral("gbRangeOfRecurrance"));
  auto* starts = new QButtonGroup(this);
  rbStartBy = Radio(gbRangeOfRecurrance, starts, "rbStartBy", "Start by");
  RangeStartDate = DatePicker(gbRangeOfRecurrance, "RangeStartDate");
  rbNoStartDate = Radio(gbRangeOfRecurrance, starts, "rbNoStartDate", "No start date");
  rbNoStartDate->setChecked(true);
  auto* ends = new QButtonGroup(this);
  rbNoEndDate = Radio(gbRangeOfRecurrance, ends, "rbNoEndDate", "No end date");
  rbNoEndDate->setChecked(true);
  rbEndAfter = Radio(gbRangeOfRecurrance, ends, "rbEndAfter", "End after");
  udOcurrences = Counter(gbRangeOfRecurrance, "udOcurrences", OccurrencesMax, OccurrencesAtStart);
  rbEndBy = Radio(gbRangeOfRecurrance, ends, "rbEndBy", "End by");
  RangeEndDate = DatePicker(gbRangeOfRecurrance, "RangeEndDate");
  auto* range = new QGridLayout(gbRangeOfRecurrance);
  range->addWidget(rbStartBy, 0, 0);
  range->addWidget(RangeStartDate, 0, 1);
  range->addWidget(rbNoStartDate, 1, 0);
  range->addWidget(rbNoEndDate, 0, 3);
  range->addWidget(rbEndAfter, 1, 3);
  range->addWidget(udOcurrences, 1, 4);
  range->addWidget(Text(gbRangeOfRecurrance, "occurrences"), 1, 5);
  range->addWidget(rbEndBy, 2, 3);
  range->addWidget(RangeEndDate, 2, 4, 1, 2);
  range->setColumnMinimumWidth(2, 24);
  range->setColumnStretch(6, 1);

  OnSelected(rbStartBy, this, [this] { rbNoStartDateClick(); });
  OnSelected(rbNoStartDate, this, [this] { rbNoStartDateClick(); });
  // "No end date" too, so that leaving "End after" or "End by" disables its field.
  for (QRadioButton* end : {rbNoEndDate, rbEndAfter, rbEndBy}) OnSelected(end, this, [this] { rbEndAfterClick(); });
}

// Day and month names in the user's culture; the weekday lists start on Sunday so that an
// item's index is its DayOfWeek value.
void TfrmRulesEditor::FillLists() {
  Ref<DateTimeFormatInfo> names = CDateTimeFormatInfo::CurrentInfo();
  for (QComboBox* months : {cbYearPerDayMonthlist, cbYearPerDateMonthlist}) {
    months->clear();
    // GetMonthName counts from 1 while list items count from 0, so an item's index is the month
    // less one.
    for (int32_t month = 1; month <= 12; ++month) months->addItem(ToQString(names->GetMonthName(month)));
  }
  for (QComboBox* days : {cbWeekDays, cbMonthPerDayDaylist, cbYearPerDayDaylist}) {
    days->clear();
    for (int32_t day = DayOfWeek::Sunday; day <= DayOfWeek::Saturday; ++day) days->addItem(ToQString(names->GetDayName(day)));
  }
  // Both lists offer 31 numbers whatever the month, so an item's index is the day of the month
  // less one.
  constexpr int32_t DaysInLongestMonth = 31;
  for (QComboBox* numbers : {cbMonthPerDateDaynum, cbYearPerDateDaynum}) {
    numbers->clear();
    for (int32_t index = 0; index < DaysInLongestMonth; ++index) numbers->addItem(ToQString(DayNumberName(index)));
  }
  for (QComboBox* nth : {cbMonthNthDay, cbYearNthDay}) {
    nth->clear();
    // The index plus one is the occurrence stored in a rule, so "last" at index 4 stands for 5.
    // Reordering these texts would change the meaning of stored rules.
    for (const char* text : {"1st", "2nd", "3rd", "4th", "last"}) nth->addItem(QString::fromUtf8(text));
  }
}

// --- properties ---

CString TfrmRulesEditor::get_RuleDescription() const { return FromQString(edDescription->text()); }

// A null or empty description clears the field.
void TfrmRulesEditor::set_RuleDescription(const CString& value) {
  edDescription->setText(CString::IsNullOrEmpty(value) ? QString() : ToQString(value));
}

// Preselects every control that can be derived from one date, whatever pattern is active, so that
// switching to another pattern starts from values that fit the date.
void TfrmRulesEditor::set_TheDate(const CDateTime& value) {
  FADate_ = value;
  dtpNoRecurranceFromDate->setDate(ToQDate(value));
  dtpNoRecurranceFromTime->setTime(ToQTime(value.TimeOfDay()));
  setWindowTitle(ToQString(CString::Format(CString(u"Add rule [{0:D}]"), CObject(value))));
  const int day = value.Day();
  // Counts full weeks before the day, giving the index in the occurrence lists. Day 17 gives (17 -
  // 1) / 7 = 2, "3rd"; days 29 to 31 give 4, "last".
  const int week = (day - 1) / 7;
  cbMonthNthDay->setCurrentIndex(week);
  cbYearNthDay->setCurrentIndex(week);
  cbMonthPerDateDaynum->setCurrentIndex(day - 1);
  cbYearPerDateDaynum->setCurrentIndex(day - 1);
  // The encoded start of a weekday rule has the weekday + 1 as its day; a later day leaves
  // the weekday lists without a selection (an index past the list clears it).
  for (QComboBox* days : {cbMonthPerDayDaylist, cbYearPerDayDaylist, cbWeekDays}) days->setCurrentIndex(day - 1);
  cbYearPerDayMonthlist->setCurrentIndex(value.Month() - 1);
  cbYearPerDateMonthlist->setCurrentIndex(value.Month() - 1);
  // Only starting values for the range. SetRule replaces the start date afterwards with the rule's
  // own or today's.
  RangeStartDate->setDate(ToQDate(value));
  RangeEndDate->setDate(ToQDate(value));
}

// Encodes the selected pattern in a date and adds the time of day. SetRule takes the same encoding
// apart, so a change here needs its counterpart there.
CDateTime TfrmRulesEditor::get_RuleStart() const {
  // Entire day counts as midnight. Together with the midnight stop from get_RuleStop, this is how
  // SetRule recognises an entire-day rule.
  const CTimeSpan time = rbInterval->isChecked() ? FromQTime(dtpFromTime->time()) : CTimeSpan::Zero();
  switch (get_RuleType()) {
    case CalendarRuleType_RecurringDayOfWeek:
      // The index is used unchanged because the list starts on Sunday, as DayOfWeek does. The
      // other encoders take numbers that start at 1, hence the + 1 in the cases below.
      return TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(static_cast<DayOfWeek::Day>(cbWeekDays->currentIndex()))) +
             time;
    case CalendarRuleType_RecurringDayPerMonth:
      // For the third Tuesday both indexes are 2, so weekday 3 and occurrence 3 are encoded.
      return TCalendarRule::EncodeRecurringDayPerMonth(cbMonthPerDayDaylist->currentIndex() + 1,
                                                       cbMonthNthDay->currentIndex() + 1) +
             time;
    case CalendarRuleType_RecurringDayOfMonth:
      return TCalendarRule::EncodeRecurringDayOfMonth(cbMonthPerDateDaynum->currentIndex() + 1) + time;
    case CalendarRuleType_RecurringDayPerYear:
      return TCalendarRule::EncodeRecurringDayPerYear(cbYearPerDayDaylist->currentIndex() + 1,
                                                      cbYearPerDayMonthlist->currentIndex() + 1,
                                                      cbYearNthDay->currentIndex() + 1) +
             time;
    case CalendarRuleType_RecurringDayOfYear:
      return TCalendarRule::EncodeRecurringDayOfYear(cbYearPerDateDaynum->currentIndex() + 1,
                                                     cbYearPerDateMonthlist->currentIndex() + 1) +
             time;
    default:
      // A fixed period is the only type with a real date. It has time fields of its own and
      // ignores the hours from the period box.
      return FromQDate(dtpNoRecurranceFromDate->date()) + FromQTime(dtpNoRecurranceFromTime->time());
  }
}

// A fixed period stops at its own date and time. A recurring rule stops on the same encoded day it
// starts on, so its hours cannot run past midnight.
CDateTime TfrmRulesEditor::get_RuleStop() const {
  if (rbNoRecur->isChecked())
    return FromQDate(dtpNoRecurranceToDate->date()) + FromQTime(dtpNoRecurranceToTime->time());
  // Date() strips the start time before the stop time is added. Otherwise 08:00 till 17:00 would
  // add up to 01:00 on the next day.
  const CDateTime day = get_RuleStart().Date();
  return rbInterval->isChecked() ? day + FromQTime(dtpToTime->time()) : day;
}

// Fills only the fields of the fixed period; SetRule puts a recurring rule's stop time in
// dtpToTime itself.
void TfrmRulesEditor::set_RuleStop(const CDateTime& value) {
  dtpNoRecurranceToDate->setDate(ToQDate(value));
  dtpNoRecurranceToTime->setTime(ToQTime(value.TimeOfDay()));
}

// The type is not stored anywhere but derived from the radios on each call. Month and year
// patterns need their inner choice too, and with no recurring pattern selected the result is a
// fixed period.
CalendarRuleTypeFlag TfrmRulesEditor::get_RuleType() const {
  if (rbRecurWeekly->isChecked()) return CalendarRuleType_RecurringDayOfWeek;
  if (rbRecurMonthly->isChecked())
    return rbMonthPerDay->isChecked() ? CalendarRuleType_RecurringDayPerMonth : CalendarRuleType_RecurringDayOfMonth;
  if (rbRecurYearly->isChecked())
    return rbYearPerDay->isChecked() ? CalendarRuleType_RecurringDayPerYear : CalendarRuleType_RecurringDayOfYear;
  return CalendarRuleType_FixedPeriod;
}

// Checking a radio that was not selected before runs its handler, so panels and enabled state
// follow without further calls.
void TfrmRulesEditor::set_RuleType(CalendarRuleTypeFlag value) {
  switch (value) {
    case CalendarRuleType_RecurringDayOfWeek:
      rbRecurWeekly->setChecked(true);
      break;
    case CalendarRuleType_RecurringDayPerMonth:
      rbRecurMonthly->setChecked(true);
      rbMonthPerDay->setChecked(true);
      break;
    case CalendarRuleType_RecurringDayOfMonth:
      rbRecurMonthly->setChecked(true);
      rbMonthPerDate->setChecked(true);
      break;
    case CalendarRuleType_RecurringDayPerYear:
      rbRecurYearly->setChecked(true);
      rbYearPerDay->setChecked(true);
      break;
    case CalendarRuleType_RecurringDayOfYear:
      rbRecurYearly->setChecked(true);
      rbYearPerDate->setChecked(true);
      break;
    case CalendarRuleType_FixedPeriod:
      rbNoRecur->setChecked(true);
      break;
    // No radio corresponds to this type, so the current selection stays as it is.
    case CalendarRuleType_WorkingHour:
      break;
  }
}

bool TfrmRulesEditor::get_Working() const { return rbWorking->isChecked(); }

void TfrmRulesEditor::set_Working(bool value) { (value ? rbWorking : rbNonWorking)->setChecked(true); }

// --- whole rules ---

void TfrmRulesEditor::SetRule(const Ref<ICalendarRule>& rule) {
  // The description belongs to the extended interface. A rule that does not offer it gets an empty
  // field. The rule itself must not be null, as it is used without a test.
  Ref<IExtendedCalendarRule> extended = Query<IExtendedCalendarRule>(rule);
  set_RuleDescription(extended ? extended->get_Description() : CString());
  const CalendarRuleTypeFlag type = rule->get_RuleType();
  set_RuleType(type);
  set_Working(rule->get_Working());
  const CDateTime start = rule->get_Start();
  const CDateTime stop = rule->get_Stop();
  set_RuleStart(start);
  set_RuleStop(stop);
  // The occurrence a weekday rule stores ("last" is 5): the day of its start only names the
  // weekday.
  if (type == CalendarRuleType_RecurringDayPerMonth) cbMonthNthDay->setCurrentIndex(start.Month() - 1);
  // The occurrence is the distance from the base year: 1932 gives 1932 - 1929 - 1 = 2, "3rd", and
  // 1934 gives 4, "last". It has to follow set_RuleStart so that this selection is the one that
  // remains.
  if (type == CalendarRuleType_RecurringDayPerYear) cbYearNthDay->setCurrentIndex(start.Year() - DayPerYearBaseYear - 1);

  // A fixed period keeps its times in the fields of its own panel, so the period box goes back to
  // entire day. Other types count as entire day only if both times are midnight.
  const bool entireDay =
      type == CalendarRuleType_FixedPeriod || (start.TimeOfDay().Ticks() == 0 && stop.TimeOfDay().Ticks() == 0);
  (entireDay ? rbEntireDay : rbInterval)->setChecked(true);
  dtpFromTime->setTime(entireDay ? QTime(0, 0) : ToQTime(start.TimeOfDay()));
  dtpToTime->setTime(entireDay ? QTime(0, 0) : ToQTime(stop.TimeOfDay()));

  // The repeat counters first: their change handler would otherwise override the rule's own
  // range start.
  QSpinBox* counter = type == CalendarRuleType_RecurringDayOfWeek     ? udWeekCount
                      : type == CalendarRuleType_RecurringDayOfMonth  ? udMonthPerDateCount
                      : type == CalendarRuleType_RecurringDayPerMonth ? udMonthPerDayCount
                                                                      : nullptr;
  // Yearly rules and fixed periods have no counter; GetRule gives them a count of 1.
  if (counter) counter->setValue(rule->get_Count());

  const QDate today = ToQDate(CDateTime::Now());
  // Zero ticks means that no date is set. The date field then shows today, ready for when the user
  // selects a start date.
  const CDateTime rangeStart = rule->get_RangeStart();
  (rangeStart.Ticks() != 0 ? rbStartBy : rbNoStartDate)->setChecked(true);
  RangeStartDate->setDate(rangeStart.Ticks() != 0 ? ToQDate(rangeStart) : today);
  const CDateTime rangeEnd = rule->get_RangeEnd();
  // An end date takes precedence: if a rule has both an end date and a number of occurrences, only
  // the date is shown.
  if (rangeEnd.Ticks() != 0) {
    rbEndBy->setChecked(true);
    RangeEndDate->setDate(ToQDate(rangeEnd));
  } else if (rule->get_Occurrences() != 0) {
    // If this changes the selection, rbEndAfterClick also selects "Start by", even for a rule
    // without a range start.
    rbEndAfter->setChecked(true);
    udOcurrences->setValue(rule->get_Occurrences());
  } else {
    rbNoEndDate->setChecked(true);
    RangeEndDate->setDate(today);
  }
}

// Builds the rule from the controls alone, under an ID requested on each call. The rule passed to
// SetRule is neither kept nor changed, so replacing it is up to the caller.
Ref<ICalendarRule> TfrmRulesEditor::GetRule() const {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(TdmMaster::NextObjectID()));
  if (Ref<IExtendedCalendarRule> extended = Query<IExtendedCalendarRule>(rule))
    extended->set_Description(get_RuleDescription());
  rule->set_Start(get_RuleStart());
  rule->set_Stop(get_RuleStop());
  rule->set_RuleType(get_RuleType());
  rule->set_Working(rbWorking->isChecked());
  // Starts from an unlimited range that applies once per period; the lines below then set only
  // what is selected. End date and occurrences are thus never both set.
  rule->set_RangeStart(CDateTime());
  rule->set_RangeEnd(CDateTime());
  rule->set_Occurrences(0);
  rule->set_Count(1);
  if (rbStartBy->isChecked()) rule->set_RangeStart(FromQDate(RangeStartDate->date()));
  if (rbEndAfter->isChecked())
    rule->set_Occurrences(udOcurrences->value());
  else if (rbEndBy->isChecked())
    rule->set_RangeEnd(FromQDate(RangeEndDate->date()));
  rule->set_Count(ActiveCount());
  return rule;
}

// Returns the counter of the selected pattern only. A 3 left in the week counter has no effect
// once a yearly pattern is selected, as the result is then 1.
int TfrmRulesEditor::ActiveCount() const {
  switch (get_RuleType()) {
    case CalendarRuleType_RecurringDayOfWeek:
      return udWeekCount->value();
    case CalendarRuleType_RecurringDayOfMonth:
      return udMonthPerDateCount->value();
    case CalendarRuleType_RecurringDayPerMonth:
      return udMonthPerDayCount->value();
    default:
      return 1;
  }
}

// --- handlers ---

void TfrmRulesEditor::rbNoRecurClick() {
  pnlNoRecurrence->setVisible(true);
  for (QWidget* panel : {pnlMonth, pnlYear, pnlWeek}) panel->setVisible(false);
  // A fixed period has its own dates and times. Disabling the boxes also disables the fields in
  // them, so FormCloseQuery does not ask those fields for input.
  gbRangeOfRecurrance->setEnabled(false);
  gbPeriod->setEnabled(false);
  rbEntireDayClick();
}

void TfrmRulesEditor::rbRecurWeeklyClick() {
  pnlWeek->setVisible(true);
  for (QWidget* panel : {pnlNoRecurrence, pnlMonth, pnlYear}) panel->setVisible(false);
  gbRangeOfRecurrance->setEnabled(true);
  gbPeriod->setEnabled(true);
  rbEntireDayClick();
}

void TfrmRulesEditor::rbRecurMonthlyClick() {
  pnlMonth->setVisible(true);
  for (QWidget* panel : {pnlNoRecurrence, pnlWeek, pnlYear}) panel->setVisible(false);
  gbRangeOfRecurrance->setEnabled(true);
  gbPeriod->setEnabled(true);
  // Makes sure that just the row of the selected inner choice is visible when the panel appears.
  rbMonthPerDateClick();
  rbEntireDayClick();
}

void TfrmRulesEditor::rbRecurYearlyClick() {
  pnlYear->setVisible(true);
  for (QWidget* panel : {pnlNoRecurrence, pnlWeek, pnlMonth}) panel->setVisible(false);
  gbRangeOfRecurrance->setEnabled(true);
  gbPeriod->setEnabled(true);
  rbYearPerDateClick();
  rbEntireDayClick();
}

void TfrmRulesEditor::rbMonthPerDateClick() {
  pnlMonthPerdateFields->setVisible(rbMonthPerDate->isChecked());
  pnlMonthPerdayFields->setVisible(rbMonthPerDay->isChecked());
}

void TfrmRulesEditor::rbYearPerDateClick() {
  pnlYearPerdateFields->setVisible(rbYearPerDate->isChecked());
  pnlYearPerdayFields->setVisible(rbYearPerDay->isChecked());
}

// Serves both period radios and the pattern handlers. Enabling the fields has no effect while
// their group box is disabled, so calling it for a fixed period does not open them.
void TfrmRulesEditor::rbEntireDayClick() {
  const bool hours = rbInterval->isChecked();
  dtpFromTime->setEnabled(hours);
  dtpToTime->setEnabled(hours);
}

void TfrmRulesEditor::rbNoStartDateClick() { RangeStartDate->setEnabled(rbStartBy->isChecked()); }

// Serves all three end radios, so it sets both fields from the current selection and not from the
// radio that triggered it.
void TfrmRulesEditor::rbEndAfterClick() {
  udOcurrences->setEnabled(rbEndAfter->isChecked());
  RangeEndDate->setEnabled(rbEndBy->isChecked());
  // Occurrences are counted from a start date, so one is selected here. The user can still undo
  // that, which is why FormCloseQuery tests it again.
  if (rbEndAfter->isChecked()) rbStartBy->setChecked(true);
}

// "Every 2 weeks" needs a date to count from, so a count above 1 selects "Start by". Going back to
// 1 selects "No start date", replacing whatever was chosen before.
void TfrmRulesEditor::edWeekCountChange() { (ActiveCount() > 1 ? rbStartBy : rbNoStartDate)->setChecked(true); }

bool TfrmRulesEditor::FormCloseQuery() {
  // Each enabled field must accept its input through Take() before the checks below read the
  // values. The first refusal ends the query and keeps the form open.
  for (TTimeOfDayEdit* time : {dtpFromTime, dtpToTime, dtpNoRecurranceFromTime, dtpNoRecurranceToTime})
    if (time->isEnabled() && !time->Take()) return false;
  for (TDateEdit* date : {dtpNoRecurranceFromDate, dtpNoRecurranceToDate, RangeStartDate, RangeEndDate})
    if (date->isEnabled() && !date->Take()) return false;
  // From here on the checks do not stop at the first failure, so the user may see several messages
  // in a row.
  bool valid = true;
  // Equal values are refused too: the stop must be strictly later than the start.
  if (rbNoRecur->isChecked() && get_RuleStop() <= get_RuleStart()) {
    ShowError(u"Start must lie before stop");
    valid = false;
  }
  // Concerns only weekly and monthly patterns, as ActiveCount is 1 for the others.
  if (!rbStartBy->isChecked() && ActiveCount() > 1) {
    ShowError(u"A start date is required");
    valid = false;
  }
  if (!rbStartBy->isChecked() && rbEndAfter->isChecked()) {
    ShowError(u"A start date is required if ends after is selected");
    valid = false;
  }
  // The times are compared within one day, so 18:00 till 00:00 is refused, and so are two equal
  // times.
  if (rbInterval->isChecked() && dtpFromTime->time() >= dtpToTime->time()) {
    ShowError(u"'from' time must be earlier than 'to' time.");
    valid = false;
  }
  return valid;
}

// MayClose gets the result and the check. If it returns false, the base method is not called and
// the form stays open with its contents.
void TfrmRulesEditor::done(int result) {
  if (internal::MayClose(result, [this] { return FormCloseQuery(); })) TAppForm::done(result);
}

}  // namespace zelqo
