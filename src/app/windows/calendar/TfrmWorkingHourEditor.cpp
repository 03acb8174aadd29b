#include "app/windows/calendar/TfrmWorkingHourEditor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "app/windows/internal/EditableGrid.h"
#include "drawing/internal/QtText.h"
#include "forms/services/MessageBox.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "grid/TreeEventArgs.h"
#include "grid/editors/TTextCellEditor.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

using internal::ToQString;

// Midnight of the day that encodes working hours; the end of that working day is one day on.
CDateTime DayStart() { return TCalendarRule::EncodeWorkingHour(CTimeSpan::Zero()); }
CDateTime DayEnd() { return DayStart().AddDays(1); }

Ref<ICalendarRule> RuleIn(const CObject& item) {
  return item.GetKind() == System_Interface && !item.IsNull() ? Query<ICalendarRule>(item.ToInterface()) : nullptr;
}

}  // namespace

TfrmWorkingHourEditor::TfrmWorkingHourEditor(QWidget* owner) : TAppForm(owner) {
  using Self = TfrmWorkingHourEditor;
  setObjectName(QStringLiteral("frmWorkingHourEditor"));
  setWindowTitle(QStringLiteral("Working hours"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(300, 340);
  UseApplicationBackground();

  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Enter the daily working periods in the grid below.\n"
                                     "You can add as many intervals as you like.\n"
                                     "Make sure that intervals do not overlap."),
                      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(Label1);
  constexpr int32_t SampleHours = 8;
  lblSample = new QLabel(ToQString(CString::Format(CString(u"Enter intervals using your standard time notation (i.e. {0})"),
                                                   CObject(CTimeSpan::Create(SampleHours, 0, 0)))),
                         this);
  lblSample->setObjectName(QStringLiteral("lblSample"));
  layout->addWidget(lblSample);

  WorkingHoursControl = internal::NewEditableGrid(this, "WorkingHoursControl");
  WorkingHoursControl->set_AllowUserToAddRows(true);
  WorkingHoursControl->set_AllowUserToDeleteRows(true);
  WorkingHoursControl->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  WorkingHoursControl->set_Options(TreeOptions{TreeOption_ShowHeaders});
  for (const char16_t* name : {u"Start", u"Stop"}) {
    Ref<TTreeColumn> column = internal::AddColumn(WorkingHoursControl, name, name);
    column->set_Format(CString(u"hh:mm"));
    // An empty cell (a row not yet filled in) keeps the height of a line of text.
    column->get_Css()->set_CssStyle(CString(u"width: 100px; min-height: 16px"));
  }
  WorkingHoursControl->set_AddingNew(AddingNewEventHandler::Of<&Self::WorkingHoursControlAddingNew>(this));
  WorkingHoursControl->set_CellFormatting(CellFormattingEvent::Of<&Self::WorkingHoursControlCellFormatting>(this));
  WorkingHoursControl->set_CellParsing(CellParsingEvent::Of<&Self::WorkingHoursControlCellParsing>(this));
  WorkingHoursControl->set_EditStart(StartEditEvent::Of<&Self::WorkingHoursControlEditStart>(this));
  layout->addWidget(WorkingHoursControl, 1);

  const internal::DialogButtons buttons = internal::AddDialogButtonRow(this, layout);
  btnOK = buttons.OK;
  btnCancel = buttons.Cancel;
}

TfrmWorkingHourEditor::~TfrmWorkingHourEditor() = default;

void TfrmWorkingHourEditor::AssignRuleSet(const Ref<ICalendarRuleList>& rules) {
  // The grid edits copies: the calendar's own rules changed as they were typed, so Cancel (also
  // after a refused period) left the typed hours in the calendar.
  Ref<ICalendarRuleList> copies = Query<ICalendarRuleList>(Query<ICloneable>(rules)->Clone().ToInterface());
  workingHourRules = copies->GetRules(CDateTime(), CDateTime(), CalendarRuleType(CalendarRuleType_WorkingHour));
  WorkingHoursControl->set_DataList(Query<IList>(workingHourRules));
  WorkingHoursControl->Initialize();
  if (workingHourRules->Count() > 0) WorkingHoursControl->SelectCell(workingHourRules->Count() - 1, 0, false);
  constexpr InsertPosition After{2};
  WorkingHoursControl->InsertRow(After);
  // A grid not yet shown would scroll the new row into its too small view, hiding the first
  // intervals.
  WorkingHoursControl->set_TopRow(0);
}

void TfrmWorkingHourEditor::WorkingHoursControlAddingNew(TObject*, AddingNewEventArgs* e) {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(TdmMaster::NextObjectID()));
  rule->set_Start(DayStart());
  rule->set_Stop(DayStart());
  rule->set_RuleType(CalendarRuleType_WorkingHour);
  e->SetNewObject(CObject(rule));
}

void TfrmWorkingHourEditor::WorkingHoursControlCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<ICalendarRule> rule = RuleIn(e->get_DataItem());
  if (!rule) return;
  // A row not yet filled in (start equal to stop) shows nothing.
  if (rule->get_Start() == rule->get_Stop()) {
    e->set_Value(CObject());
    return;
  }
  const CObject value = e->get_Value();
  if (value.GetKind() != System_DateTime) return;
  const CTimeSpan time = CDateTime::FromCObject(value) - DayStart();
  e->set_Value(time.Ticks() < CTimeSpan::TicksPerDay ? CObject(time.ToString()) : CObject(CString(u"24:00")));
  e->set_FormattingApplied(true);
}

void TfrmWorkingHourEditor::WorkingHoursControlCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  const CObject value = e->get_Value();
  if (value.GetKind() != System_String) {
    e->set_DataIsValid(false);
    return;
  }
  const CString text = value.ToString();
  // "24", "24:00": the end of the working day.
  if (text.GetLength() >= 2 && text.Substring(0, 2) == CString(u"24")) {
    e->set_Value(CObject(DayEnd()));
    return;
  }
  try {
    e->set_Value(CObject(TCalendarRule::EncodeWorkingHour(CDateTime::Parse(text).TimeOfDay())));
  } catch (const EConvertError& error) {
    e->set_DataIsValid(false);
    MessageBox::Show(error.GetMessage(), CString(u"Failed to convert value"), MessageBoxButtons::OK);
  } catch (const FormatException& error) {
    e->set_DataIsValid(false);
    MessageBox::Show(error.GetMessage(), CString(u"Failed to convert value"), MessageBoxButtons::OK);
  }
}

void TfrmWorkingHourEditor::WorkingHoursControlEditStart(ITreeControl*, StartEditEventArgs* e) {
  e->Editor = TCellEditor::New<TTextCellEditor>(
      WorkingHoursControl, Ref<ICellEditorSink>::Retain(static_cast<ICellEditorSink*>(WorkingHoursControl)));
}

void TfrmWorkingHourEditor::done(int result) {
  if (result == QDialog::Accepted) {
    if (WorkingHoursControl->IsEdit() || WorkingHoursControl->IsNew()) WorkingHoursControl->EndEdit();
    for (int32_t i = 0; workingHourRules && i < workingHourRules->Count(); ++i) {
      Ref<ICalendarRule> interval = workingHourRules->get_Item(i);
      if (!(interval->get_Stop() < interval->get_Start())) continue;
      MessageBox::ShowError(CString::Format(CString(u"The working period {0} - {1} stops before it starts"),
                                            CObject((interval->get_Start() - DayStart()).ToString()),
                                            CObject((interval->get_Stop() - DayStart()).ToString())));
      return;
    }
  }
  TAppForm::done(result);
}

void ReplaceWorkingHourRules(const Ref<ICalendarRuleList>& rules, const Ref<List<Ref<ICalendarRule>>>& intervals) {
  for (int32_t i = rules->Count() - 1; i >= 0; --i)
    if (rules->get_Item_rule(i)->get_RuleType() == CalendarRuleType_WorkingHour) rules->RemoveAt(i);
  if (!intervals) return;
  const CDateTime base = DayStart();
  for (int32_t i = 0; i < intervals->Count(); ++i) {
    Ref<ICalendarRule> interval = intervals->get_Item(i);
    if (!(interval->get_Start() < interval->get_Stop())) continue;
    // Spans from the day's midnight, not times of day: an interval ending at 24:00 keeps
    // the next day's midnight as its stop.
    Ref<ICalendarRule> rule =
        TCalendarRule::EncodeWorkingHourRule(interval->get_Start() - base, interval->get_Stop() - base);
    rule->set_ID(CObject(TdmMaster::NextObjectID()));
    rules->Add(rule);
  }
}

}  // namespace zelqo
