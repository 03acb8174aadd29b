#include "app/windows/calendar/TfrmCalendarEditor.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TCalendarGridControl.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/WindowPlacement.h"
#include "app/windows/calendar/CalendarReferences.h"
#include "app/windows/calendar/CalendarTreeMoves.h"
#include "app/windows/calendar/CalendarUpdateMerge.h"
#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "data/TVirtualDatasetDataModel.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/system/CException.h"
#include "grid/TTreeControl.h"

namespace zelqo {

namespace {

QAction* NewAction(QWidget* owner, const char* name, const char* caption, const char* hint) {
  auto* action = new QAction(QString::fromUtf8(caption), owner);
  action->setObjectName(QString::fromUtf8(name));
  if (hint) action->setToolTip(QString::fromUtf8(hint));
  return action;
}

}  // namespace

TfrmCalendarEditor::TfrmCalendarEditor(QWidget* owner)
    : TAppForm(owner), Components_(std::make_unique<platform::TComponent>(nullptr)), Updates_(MakeRef<CArrayList>()) {
  setObjectName(QStringLiteral("frmCalendarEditor"));
  AnnounceActivation();
  setWindowTitle(QStringLiteral("Calendar editor"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(1120, 600);
  UseApplicationBackground();
  CreateActions();
  CreateDatasets();
  CreateTrees();

  CalendarGrid = new TCalendarGridControl(this);
  CalendarGrid->set_WeekStart(DayOfWeek::Monday);
  // Room for the day number and the working time side by side.
  CalendarGrid->setMinimumSize(7 * 72, 7 * 32);
  CalendarGrid->OnChange = [this] { GuardQtEntry([this] { CalendarGridChange(); }); };
  CalendarGrid->OnDrawCell = [this](TCalendarGridControl& sender, int32_t col, int32_t row, const QRect& rect,
                                    uint32_t state, bool& defaultDrawing) {
    CalendarGridDrawCell(sender, col, row, rect, state, defaultDrawing);
  };
  CurrentDateTime = new QCalendarWidget(this);
  CurrentDateTime->setObjectName(QStringLiteral("CurrentDateTime"));
  CurrentDateTime->setFirstDayOfWeek(Qt::Monday);
  CurrentDateTime->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  CurrentDateTime->setGridVisible(false);
  connect(CurrentDateTime, &QCalendarWidget::clicked, this, [this] { GuardQtEntry([this] { CurrentDateTimeChange(); }); });

  RangeSelection = new QGroupBox(QStringLiteral("Show"), this);
  RangeSelection->setObjectName(QStringLiteral("RangeSelection"));
  rbRulesPerDate = new QRadioButton(QStringLiteral("Rules per date"), RangeSelection);
  rbRulesPerDate->setObjectName(QStringLiteral("rbRulesPerDate"));
  rbAllRules = new QRadioButton(QStringLiteral("All rules"), RangeSelection);
  rbAllRules->setObjectName(QStringLiteral("rbAllRules"));
  rbRulesPerDate->setChecked(true);
  auto* range = new QHBoxLayout(RangeSelection);
  range->addWidget(rbRulesPerDate);
  range->addWidget(rbAllRules);
  range->addStretch(1);
  for (QRadioButton* choice : {rbRulesPerDate, rbAllRules})
    connect(choice, &QRadioButton::clicked, this, [this] { GuardQtEntry([this] { RangeSelectionClick(); }); });

  Layout();
  CurrentDateTime->setSelectedDate(QDate(CalendarGrid->get_Year(), CalendarGrid->get_Month(), CalendarGrid->get_Day()));
  --Loading_;
  ActionList1Update();
}

TfrmCalendarEditor::~TfrmCalendarEditor() {
  Watch(false);
  // The trees' row lists watch the datasets' models: the trees go first.
  delete Calendars;
  Calendars = nullptr;
  delete RulesTreeView;
  RulesTreeView = nullptr;
}

void TfrmCalendarEditor::showEvent(QShowEvent* event) {
  TAppForm::showEvent(event);
  // Wider than the program's first window, centring on it put the editor over its menu.
  if (!Placed_ && parentWidget()) {
    Placed_ = true;
    const QWidget& owner = *parentWidget()->window();
    const auto* main = qobject_cast<const QMainWindow*>(&owner);
    MoveOver(*this, owner, main ? main->menuWidget() : nullptr);
  }
  // The trees were filled before they had their size: show them from their first row and
  // column, the current row in view.
  for (TTreeControl* tree : {Calendars, RulesTreeView}) {
    tree->set_FirstColumn(0);
    tree->set_TopRow(0);
    if (tree->get_Current() >= 0) tree->ScrollCurrentIntoView();
  }
}

void TfrmCalendarEditor::CreateActions() {
  acAddNew = NewAction(this, "acAddNew", "Create new calendar", "Add new resource class");
  acDelete = NewAction(this, "acDelete", "Delete calendar", "Delete resource class");
  acOutdent = NewAction(this, "acOutdent", "Outdent calendar", nullptr);
  acIndent = NewAction(this, "acIndent", "Indent calendar", nullptr);
  acMoveUp = NewAction(this, "acMoveUp", "Move calendar up", nullptr);
  acMoveDown = NewAction(this, "acMoveDown", "Move calendar down", nullptr);
  acWorkingHours = NewAction(this, "acWorkingHours", "Working hours", "Set working hours for this calendar");
  acShowGraph = NewAction(this, "acShowGraph", "Graph", "Display availability in graph");
  acAddRule = NewAction(this, "acAddRule", "Add rule", "Add a new rule to the calendar");
  aceditRule = NewAction(this, "aceditRule", "Edit rule", "Edit selected rule");
  acDeleteRule = NewAction(this, "acDeleteRule", "Delete rule", "Delete selected rule");
  const std::pair<QAction*, void (TfrmCalendarEditor::*)()> handlers[] = {
      {acAddNew, &TfrmCalendarEditor::acAddNewExecute},
      {acDelete, &TfrmCalendarEditor::acDeleteExecute},
      {acOutdent, &TfrmCalendarEditor::acOutdentExecute},
      {acIndent, &TfrmCalendarEditor::acIndentExecute},
      {acMoveUp, &TfrmCalendarEditor::acMoveUpExecute},
      {acMoveDown, &TfrmCalendarEditor::acMoveDownExecute},
      {acWorkingHours, &TfrmCalendarEditor::acWorkingHoursExecute},
      {acShowGraph, &TfrmCalendarEditor::acShowGraphExecute},
      {acAddRule, &TfrmCalendarEditor::acAddRuleExecute},
      {aceditRule, &TfrmCalendarEditor::aceditRuleExecute},
      {acDeleteRule, &TfrmCalendarEditor::acDeleteRuleExecute},
  };
  for (const auto& [action, handler] : handlers) {
    connect(action, &QAction::triggered, this, [this, handler = handler] {
      GuardQtEntry([this, handler] {
        (this->*handler)();
        ActionList1Update();
      });
    });
  }
  // Beside the calendar tree, one action a line: their captions are long.
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setOrientation(Qt::Vertical);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QAction* action : {acAddNew, acDelete, acOutdent, acIndent, acMoveUp, acMoveDown}) ToolBar1->addAction(action);
  ToolBar2 = new QToolBar(this);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QAction* action : {acAddRule, aceditRule, acDeleteRule}) ToolBar2->addAction(action);
  ToolBar2->addSeparator();
  for (QAction* action : {acWorkingHours, acShowGraph}) ToolBar2->addAction(action);
}

void TfrmCalendarEditor::Layout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* body = new QHBoxLayout();
  auto* left = new QHBoxLayout();
  left->addWidget(ToolBar1, 0, Qt::AlignTop);
  left->addWidget(Calendars, 1);
  body->addLayout(left, 2);
  auto* right = new QVBoxLayout();
  auto* month = new QHBoxLayout();
  auto* picker = new QVBoxLayout();
  picker->addWidget(CurrentDateTime);
  picker->addWidget(RangeSelection);
  picker->addStretch(1);
  month->addLayout(picker);
  month->addWidget(CalendarGrid, 1);
  right->addLayout(month);
  right->addWidget(ToolBar2);
  right->addWidget(RulesTreeView, 1);
  body->addLayout(right, 3);
  layout->addLayout(body, 1);
  const internal::DialogButtons buttons = internal::AddDialogButtonRow(this, layout);
  Button1 = buttons.OK;
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = buttons.Cancel;
  Button2->setObjectName(QStringLiteral("Button2"));
}

// ---------------------------------------------------------------- list, selection, records

void TfrmCalendarEditor::set_CalendarList(const Ref<ICalendarList>& value) {
  Watch(false);
  Calendars_ = value;
  Watch(true);
  LoadCalendarTree();
}

void TfrmCalendarEditor::Watch(bool add) {
  Ref<INotifyCollectionChanged> watched = Query<INotifyCollectionChanged>(Calendars_);
  if (!watched) return;
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TfrmCalendarEditor::CalendarListChanged>(this);
  if (add)
    watched->get_CollectionChanged()->Add(handler);
  else
    watched->get_CollectionChanged()->Remove(handler);
}

Ref<ICalendar> TfrmCalendarEditor::get_Selected() {
  if (!CalendarDataset->Active()) return Selected_;
  return CalendarOfRow(Calendars->get_Current());
}

void TfrmCalendarEditor::set_Selected(const Ref<ICalendar>& value) {
  Selected_ = value;
  if (CalendarDataset->Active() && value) SelectCalendarRow(value);
}

void TfrmCalendarEditor::CalendarListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (IsMerging_) return;
  Updates_->Add(e->Clone());
  if (!dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e)) LoadCalendarTree();
  LoadRulesView();
  ActionList1Update();
}

void TfrmCalendarEditor::MergeCalendarUpdates(const Ref<ICalendarList>& mergeTo) {
  IsMerging_ = true;
  WaitCursor wait;
  try {
    MergeCalendarEvents(Updates_, mergeTo, &TdmMaster::NextObjectID);
  } catch (...) {
    IsMerging_ = false;
    throw;
  }
  IsMerging_ = false;
}

// ---------------------------------------------------------------- enabling

void TfrmCalendarEditor::ActionList1Update() {
  const std::vector<int32_t> levels = CalendarRowLevels();
  const int32_t current = Calendars->get_Current();
  const CalendarTreeMoves moves = CalendarTreeMovesFor(levels, current);
  acOutdent->setEnabled(moves.Outdent);
  acIndent->setEnabled(moves.Indent);
  acMoveUp->setEnabled(moves.MoveUp);
  acMoveDown->setEnabled(moves.MoveDown);
  acDelete->setEnabled(current >= 0 && current < static_cast<int32_t>(levels.size()));
  acAddNew->setEnabled(static_cast<bool>(Calendars_));
  const bool hasCalendar = static_cast<bool>(RulesViewCalendar());
  acAddRule->setEnabled(hasCalendar);
  acWorkingHours->setEnabled(hasCalendar);
  acShowGraph->setEnabled(CanShowGraph());
  const bool hasRule = static_cast<bool>(SelectedRule());
  aceditRule->setEnabled(hasRule);
  acDeleteRule->setEnabled(hasRule);
}

// ---------------------------------------------------------------- calendar actions

void TfrmCalendarEditor::acAddNewExecute() {
  if (!Calendars_) return;
  TfrmAddCalendar dialog(this);
  dialog.set_Calendars(Calendars_);
  if (RunModal(dialog) != QDialog::Accepted || !dialog.get_Calendar()) return;
  SelectCalendarRow(dialog.get_Calendar());
}

void TfrmCalendarEditor::acDeleteExecute() {
  Ref<ICalendar> calendar = SelectedCalendarInCalendarList_;
  if (!calendar) return;
  Ref<TdmMaster> master = dmMaster();
  CalendarReferences references;
  if (master) {
    Ref<IS95Application> application = master->Application();
    references = FindCalendarReferences(calendar->get_ID(), application->get_Calendars(),
                                        Ref<IList>(master->Projects()), application->get_Resources());
  }
  if (!references.IsEmpty()) {
    MessageBox::Show(CalendarReferenceReport(calendar->ToString(), references));
    return;
  }
  Calendars_->Remove(CObject(calendar));
}

void TfrmCalendarEditor::acIndentExecute() {
  Ref<ICalendar> calendar = SelectedCalendarInCalendarList_;
  const int32_t parentRow = IndentParentRow(CalendarRowLevels(), Calendars->get_Current());
  Ref<ICalendar> parent = parentRow >= 0 ? CalendarOfRow(parentRow) : nullptr;
  if (calendar && parent) calendar->set_Parent(parent);
}

void TfrmCalendarEditor::acOutdentExecute() {
  Ref<ICalendar> calendar = SelectedCalendarInCalendarList_;
  if (!calendar || !calendar->get_Parent()) return;
  calendar->set_Parent(calendar->get_Parent()->get_Parent());
}

void TfrmCalendarEditor::acMoveUpExecute() {
  const int32_t current = Calendars->get_Current();
  if (!CalendarTreeMovesFor(CalendarRowLevels(), current).MoveUp) return;
  Ref<IViewRowList> rows = CalendarDataset->DataModelView()->get_Rows();
  Ref<IDataRow> row = rows->get_RowView(current)->get_Row();
  Ref<ICalendar> moved = CalendarOfRow(current);
  CalendarDataset->DataModel()->MoveRow(row.get(), rows->get_RowView(current - 1)->get_Row().get(), InsertPosition(1));
  SelectCalendarRow(moved);
}

void TfrmCalendarEditor::acMoveDownExecute() {
  const int32_t current = Calendars->get_Current();
  if (!CalendarTreeMovesFor(CalendarRowLevels(), current).MoveDown) return;
  Ref<IViewRowList> rows = CalendarDataset->DataModelView()->get_Rows();
  Ref<IDataRow> row = rows->get_RowView(current)->get_Row();
  Ref<ICalendar> moved = CalendarOfRow(current);
  CalendarDataset->DataModel()->MoveRow(row.get(), rows->get_RowView(current + 1)->get_Row().get(), InsertPosition(2));
  SelectCalendarRow(moved);
}

// ---------------------------------------------------------------- date choice

void TfrmCalendarEditor::CurrentDateTimeChange() {
  const QDate picked = CurrentDateTime->selectedDate();
  CalendarGrid->set_Date(CDateTime::Create(picked.year(), picked.month(), picked.day()));
}

void TfrmCalendarEditor::CalendarGridChange() {
  CurrentDateTime->setSelectedDate(QDate(CalendarGrid->get_Year(), CalendarGrid->get_Month(), CalendarGrid->get_Day()));
  LoadRulesView();
  ActionList1Update();
}

void TfrmCalendarEditor::RangeSelectionClick() {
  LoadRulesView();
  ActionList1Update();
}

}  // namespace zelqo
