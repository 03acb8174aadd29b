#include "app/windows/task/TfrmTaskProperties.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDBComboBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/widgets/TDBMemo.h"
#include "app/widgets/TDBText.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/main/TImageList.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "data/dataset/TDataSource.h"
#include "forms/UnhandledException.h"

namespace zelqo {

namespace {

// The idle enabling of the status list, as the Gantt window runs its own.
constexpr int IdleUpdateMs = 200;
// The date buttons' pictures among the main window's 16-pixel buttons.
constexpr int DateButtonImage = 22;
constexpr int DateButtonImageDisabled = 23;

QLabel* Label(QWidget* page, const char* text, int x, int y, const char* name = nullptr) {
  return internal::NewLabel(page, text, QRect(x, y + 3, 100, 15), name);
}

template <class Control>
Control* Bound(Control* control, TDataSource* source, const char16_t* field, const char* name, const QRect& place) {
  control->setObjectName(QString::fromUtf8(name));
  control->SetDataSource(source);
  control->SetDataField(CString(field));
  control->setGeometry(place);
  return control;
}

QToolButton* ActionButton(QWidget* page, const char* name, QAction* action, const QRect& place) {
  auto* button = new QToolButton(page);
  button->setObjectName(QString::fromUtf8(name));
  button->setDefaultAction(action);
  button->setGeometry(place);
  return button;
}

using internal::AddColumn;

TTreeControl* NewGrid(QWidget* page, const char* name, bool allowRows) {
  TTreeControl* grid = internal::NewEditableGrid(page, name);
  grid->set_AllowUserToAddRows(allowRows);
  grid->set_AllowUserToDeleteRows(allowRows);
  grid->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  grid->set_Options(TreeOptions{TreeOption_ShowHeaders});
  // The grids change a loaded project: a background reader sees each change whole.
  grid->set_ChangeGuard(MakeRef<MasterDataChangeGuard>());
  return grid;
}

// A page whose fields sit at fixed places asks for the room they take, so that a pane lower or
// narrower than that scrolls to them.
void KeepRoomForFields(QWidget& page) {
  constexpr int Margin = 8;
  QRect fields;
  for (QWidget* field : page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    fields = fields.united(field->geometry());
  page.setMinimumSize(fields.right() + 1 + Margin, fields.bottom() + 1 + Margin);
}

// A page whose top panel holds a title and an action's button, above a grid.
QWidget* GridPanel(QWidget* page, const char* title, QToolButton*& button, const char* buttonName, QAction* action) {
  auto* panel = new QWidget(page);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel(QString::fromUtf8(title), panel));
  layout->addStretch(1);
  button = new QToolButton(panel);
  button->setObjectName(QString::fromUtf8(buttonName));
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(button);
  return panel;
}

}  // namespace

TfrmTaskProperties::TfrmTaskProperties(QWidget* owner)
    : TAppForm(owner, Qt::Tool), Components_(std::make_unique<platform::TComponent>(nullptr)) {
  setObjectName(QStringLiteral("frmTaskProperties"));
  setWindowTitle(QStringLiteral("Task properties"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(805, 222);
  UseApplicationBackground();
  dsTasks = new TDataSource(Components_.get());
  dsTasks->OnDataChange = [this](TDataSource*, TField*) { dsTasksDataChange(); };

  CreateActions();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Docked below the chart the pane is lower than its pages' fields reach (the bottom site
  // opens 180 high): the pages scroll instead of cutting their last rows (Owner).
  sbTaskDetail = new QScrollArea(this);
  sbTaskDetail->setObjectName(QStringLiteral("sbTaskDetail"));
  sbTaskDetail->setFrameShape(QFrame::NoFrame);
  sbTaskDetail->setWidgetResizable(true);
  // The fields take the focus (Tab scrolls them into view); the area itself would be a Tab stop
  // that shows nothing.
  sbTaskDetail->setFocusPolicy(Qt::NoFocus);
  pcTaskDetail = new QTabWidget();
  pcTaskDetail->setObjectName(QStringLiteral("pcTaskDetail"));
  sbTaskDetail->setWidget(pcTaskDetail);
  layout->addWidget(sbTaskDetail);
  CreateGeneralPage();
  CreateConstraintPage();
  CreateProgressPage();
  CreateGridPages();
  for (QWidget* page : {tsTaskGeneral, tsTaskConstraint, tsTaskDates}) KeepRoomForFields(*page);
  pcTaskDetail->setCurrentWidget(tsTaskGeneral);

  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { GuardQtEntry([&] { FocusChanged(old, now); }); });
  auto* idle = new QTimer(this);
  connect(idle, &QTimer::timeout, this, [this] { GuardQtEntry([this] { UpdateActions(); }); });
  idle->start(IdleUpdateMs);
  UpdateActions();
}

TfrmTaskProperties::~TfrmTaskProperties() {
  // The focus moves while the children go; this window no longer hears of it.
  disconnect(qApp, nullptr, this, nullptr);
  // The controls and grids let go of the module before the window's children go (Qt tells
  // the window's destroyed() listeners first, which may free the module).
  // An editor of its own goes with the window and lets go by itself; it may be going already.
  ResourceRequirementsEditor_ = nullptr;
  set_DataModule(nullptr);
}

void TfrmTaskProperties::CreateActions() {
  const TImageList buttons(u"Buttons_16x16", QSize(16, 16));
  QIcon date = buttons.Icon(DateButtonImage);
  date.addPixmap(QPixmap::fromImage(buttons.Image(DateButtonImageDisabled)), QIcon::Disabled);
  auto action = [this](const char* name, const char* caption, const char* hint) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setObjectName(QString::fromUtf8(name));
    a->setToolTip(QString::fromUtf8(hint));
    return a;
  };
  acEditResources = action("acEditResources", "Edit ...", "");
  acEditPredecessors = action("acEditPredecessors", "Edit ...", "Add relation");
  acEditStartDate = action("acEditStartDate", "", "Edit start date");
  acEditStopDate = action("acEditStopDate", "", "Edit stop date");
  acEditActualStart = action("acEditActualStart", "", "");
  acEditActualStop = action("acEditActualStop", "", "");
  acEditConstraintDate = action("acEditConstraintDate", "", "Constraint date");
  for (QAction* a : {acEditStartDate, acEditStopDate, acEditActualStart, acEditActualStop, acEditConstraintDate})
    a->setIcon(date);
  // A tool button drops a caption's "..." unless the icon text is its own.
  acEditResources->setIconText(acEditResources->text());
  acEditPredecessors->setIconText(acEditPredecessors->text());
  auto run = [this](QAction* a, auto handler) {
    connect(a, &QAction::triggered, this, [this, handler] { GuardQtEntry([&] { (this->*handler)(); }); });
  };
  run(acEditResources, &TfrmTaskProperties::acEditResourcesExecute);
  run(acEditPredecessors, &TfrmTaskProperties::acEditPredecessorsExecute);
  connect(acEditStartDate, &QAction::triggered, this, [this] { GuardQtEntry([this] { EditDate(u"Start"); }); });
  connect(acEditStopDate, &QAction::triggered, this, [this] { GuardQtEntry([this] { EditDate(u"Stop"); }); });
  connect(acEditActualStart, &QAction::triggered, this,
          [this] { GuardQtEntry([this] { EditDate(u"ActualStart"); }); });
  connect(acEditActualStop, &QAction::triggered, this, [this] { GuardQtEntry([this] { EditDate(u"ActualStop"); }); });
  connect(acEditConstraintDate, &QAction::triggered, this,
          [this] { GuardQtEntry([this] { EditDate(u"ConstraintDate"); }); });
}

void TfrmTaskProperties::CreateGeneralPage() {
  tsTaskGeneral = new QWidget();
  tsTaskGeneral->setObjectName(QStringLiteral("tsTaskGeneral"));
  pcTaskDetail->addTab(tsTaskGeneral, QStringLiteral("&General"));
  QWidget* page = tsTaskGeneral;
  Label(page, "Name", 8, 8);
  DBEdit2 = Bound(new TDBEdit(page), dsTasks, u"Description", "DBEdit2", QRect(80, 8, 300, 21));
  Label(page, "Description", 8, 35);
  DBMemo2 = Bound(new TDBMemo(page), dsTasks, u"Comments", "DBMemo2", QRect(80, 35, 300, 122));
  DBMemo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Label(page, "Duration", 400, 8);
  DBEdit1 = Bound(new TDBEdit(page), dsTasks, u"Duration", "DBEdit1", QRect(470, 8, 121, 21));
  Label(page, "Work", 400, 35);
  DBText1 = Bound(new TDBText(page), dsTasks, u"Work", "DBText1", QRect(470, 38, 121, 15));
  Label(page, "Priority", 400, 62);
  edPriority = Bound(new TDBEdit(page), dsTasks, u"Priority", "edPriority", QRect(470, 62, 105, 21));
  UpDown1 = new QWidget(page);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setGeometry(575, 62, 16, 21);
  auto* arrows = new QVBoxLayout(UpDown1);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  UpDown1Up = new QToolButton(UpDown1);
  UpDown1Up->setArrowType(Qt::UpArrow);
  UpDown1Down = new QToolButton(UpDown1);
  UpDown1Down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {UpDown1Up, UpDown1Down}) {
    b->setFixedSize(16, 10);
    b->setAutoRepeat(true);
    arrows->addWidget(b);
  }
  connect(UpDown1Up, &QToolButton::clicked, this, [this] { GuardQtEntry([this] { UpDown1Changing(true); }); });
  connect(UpDown1Down, &QToolButton::clicked, this, [this] { GuardQtEntry([this] { UpDown1Changing(false); }); });
  Label(page, "Tasktype", 400, 89);
  cbTaskTypes = Bound(new TDBComboBox(page), dsTasks, u"TaskType", "cbTaskTypes", QRect(470, 89, 160, 21));
  Label(page, "Owner", 400, 116);
  cbOwner = Bound(new TDBComboBox(page), dsTasks, u"Owner", "cbOwner", QRect(470, 116, 160, 21));
  cbOwner->OnDropDown = [this] { cbOwnerDropDown(); };
}

void TfrmTaskProperties::CreateConstraintPage() {
  tsTaskConstraint = new QWidget();
  tsTaskConstraint->setObjectName(QStringLiteral("tsTaskConstraint"));
  pcTaskDetail->addTab(tsTaskConstraint, QStringLiteral("&Constraint"));
  QWidget* page = tsTaskConstraint;
  QLabel* constraintLabel = Label(page, "&Constraint", 8, 8);
  cbTaskConstraint =
      Bound(new TDBComboBox(page), dsTasks, u"Constraint", "cbTaskConstraint", QRect(100, 8, 200, 21));
  cbTaskConstraint->SetSorted(true);
  cbTaskConstraint->MakeEditable();
  cbTaskConstraint->OnDropDown = [this] { cbTaskConstraintDropDown(); };
  constraintLabel->setBuddy(cbTaskConstraint);
  QLabel* dateLabel = Label(page, "C&onstraint date", 8, 35);
  edConstraintDate =
      Bound(new TDBEdit(page), dsTasks, u"ConstraintDate", "edConstraintDate", QRect(100, 35, 176, 21));
  dateLabel->setBuddy(edConstraintDate);
  Button7 = ActionButton(page, "Button7", acEditConstraintDate, QRect(278, 35, 22, 21));
  btnClearConstraint = new QToolButton(page);
  btnClearConstraint->setObjectName(QStringLiteral("btnClearConstraint"));
  btnClearConstraint->setText(QStringLiteral("clear"));
  btnClearConstraint->setGeometry(306, 35, 50, 21);
  connect(btnClearConstraint, &QToolButton::clicked, this, [this] { GuardQtEntry([this] { btnClearConstraintClick(); }); });
}

void TfrmTaskProperties::CreateProgressPage() {
  tsTaskDates = new QWidget();
  tsTaskDates->setObjectName(QStringLiteral("tsTaskDates"));
  pcTaskDetail->addTab(tsTaskDates, QStringLiteral("Progress"));
  QWidget* page = tsTaskDates;
  Label(page, "Scheduled start", 8, 8);
  edStart = Bound(new TDBEdit(page), dsTasks, u"Start", "edStart", QRect(100, 8, 150, 21));
  Button5 = ActionButton(page, "Button5", acEditStartDate, QRect(252, 8, 22, 21));
  Label(page, "Scheduled stop", 8, 35);
  edStop = Bound(new TDBEdit(page), dsTasks, u"Stop", "edStop", QRect(100, 35, 150, 21));
  Button6 = ActionButton(page, "Button6", acEditStopDate, QRect(252, 35, 22, 21));
  QLabel* statusLabel = Label(page, "&Status", 8, 62);
  cbTaskStatus = Bound(new TDBComboBox(page), dsTasks, u"Status", "cbTaskStatus", QRect(100, 62, 174, 21));
  statusLabel->setBuddy(cbTaskStatus);

  pnlActualDates = new QWidget(page);
  pnlActualDates->setObjectName(QStringLiteral("pnlActualDates"));
  pnlActualDates->setGeometry(290, 0, 500, 120);
  QWidget* panel = pnlActualDates;
  // The labels take the longest of their texts, "Estimated duration".
  lblActualStart = Label(panel, "Actual start", 8, 8, "lblActualStart");
  edActualStart = Bound(new TDBEdit(panel), dsTasks, u"ActualStart", "edActualStart", QRect(120, 8, 150, 21));
  Button3 = ActionButton(panel, "Button3", acEditActualStart, QRect(272, 8, 22, 21));
  lblActualStop = Label(panel, "Actual stop", 8, 35, "lblActualStop");
  edActualStop = Bound(new TDBEdit(panel), dsTasks, u"ActualStop", "edActualStop", QRect(120, 35, 150, 21));
  Button4 = ActionButton(panel, "Button4", acEditActualStop, QRect(272, 35, 22, 21));
  lblActualDuration = Label(panel, "Actual duration", 8, 62, "lblActualDuration");
  DBText4 = Bound(new TDBText(panel), dsTasks, u"clcActualDuration", "DBText4", QRect(120, 65, 150, 15));
  for (QLabel* label : {lblActualStart, lblActualStop, lblActualDuration}) label->resize(110, label->height());
  Label(panel, "Delay", 310, 62);
  DBText2 = Bound(new TDBText(panel), dsTasks, u"clcDeltaStart", "DBText2", QRect(310, 11, 120, 15));
  DBText3 = Bound(new TDBText(panel), dsTasks, u"clcDeltaStop", "DBText3", QRect(310, 38, 120, 15));
}

void TfrmTaskProperties::CreateGridPages() {
  tsResourceRequirements = new QWidget();
  tsResourceRequirements->setObjectName(QStringLiteral("tsResourceRequirements"));
  pcTaskDetail->addTab(tsResourceRequirements, QStringLiteral("Resource requirements"));
  auto* requirements = new QVBoxLayout(tsResourceRequirements);
  requirements->setContentsMargins(0, 0, 0, 0);
  requirements->setSpacing(0);
  requirements->addWidget(GridPanel(tsResourceRequirements, "Assigned resource(s)", Button1, "Button1", acEditResources));
  ResourceRequirements = NewGrid(tsResourceRequirements, "ResourceRequirements", false);
  Ref<TTreeColumn> indicator = AddColumn(ResourceRequirements, MakeRef<TTreeIndicatorColumn>(), u"*", nullptr);
  indicator->set_Selectable(false);
  AddColumn(ResourceRequirements, MakeRef<TTreeColumn>(), u"Resource", u"ResourceSelection");
  AddColumn(ResourceRequirements, MakeRef<TTreeColumn>(), u"Duration", u"Duration");
  AddColumn(ResourceRequirements, MakeRef<TTreeColumn>(), u"Units", u"Units");
  AddColumn(ResourceRequirements, MakeRef<TTreeColumn>(), u"Work remaining", u"WorkRemaining");
  ResourceRequirements->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskProperties::ResourceRequirementsCellFormatting>(this));
  ResourceRequirements->set_CellParsing(CellParsingEvent::Of<&TfrmTaskProperties::ResourceRequirementsCellParsing>(this));
  ResourceRequirements->set_EditStart(StartEditEvent::Of<&TfrmTaskProperties::ResourceRequirementsEditStart>(this));
  ResourceRequirements->set_EditRowStart(
      RowEditEvent::Of<&TfrmTaskProperties::ResourceRequirementsRowEditStart>(this));
  internal::KeepCellsFilled(ResourceRequirements);
  requirements->addWidget(ResourceRequirements, 1);

  tsTaskPredecessors = new QWidget();
  tsTaskPredecessors->setObjectName(QStringLiteral("tsTaskPredecessors"));
  pcTaskDetail->addTab(tsTaskPredecessors, QStringLiteral("&Predecessors"));
  auto* predecessors = new QVBoxLayout(tsTaskPredecessors);
  predecessors->setContentsMargins(0, 0, 0, 0);
  predecessors->setSpacing(0);
  predecessors->addWidget(GridPanel(tsTaskPredecessors, "Predecessor relations", Button2, "Button2", acEditPredecessors));
  TaskPredecessors = NewGrid(tsTaskPredecessors, "TaskPredecessors", false);
  AddColumn(TaskPredecessors, MakeRef<TTreeColumn>(), u"ID", u"Predecessor")->set_Selectable(false);
  AddColumn(TaskPredecessors, MakeRef<TTreeColumn>(), u"Predecessor", u"PredecessorID");
  AddColumn(TaskPredecessors, MakeRef<TTreeColumn>(), u"Relation", u"Relation");
  AddColumn(TaskPredecessors, MakeRef<TTreeColumn>(), u"Lag", u"Lag");
  TaskPredecessors->set_CellFormatting(CellFormattingEvent::Of<&TfrmTaskProperties::TaskPredecessorsCellFormatting>(this));
  TaskPredecessors->set_CellParsing(CellParsingEvent::Of<&TfrmTaskProperties::TaskPredecessorsCellParsing>(this));
  TaskPredecessors->set_EditStart(StartEditEvent::Of<&TfrmTaskProperties::TaskPredecessorsEditStart>(this));
  internal::KeepCellsFilled(TaskPredecessors);
  predecessors->addWidget(TaskPredecessors, 1);

  tsTaskMemo = new QWidget();
  tsTaskMemo->setObjectName(QStringLiteral("tsTaskMemo"));
  pcTaskDetail->addTab(tsTaskMemo, QStringLiteral("Comments"));
  auto* memo = new QVBoxLayout(tsTaskMemo);
  memo->setContentsMargins(0, 0, 0, 0);
  DBMemo1 = Bound(new TDBMemo(tsTaskMemo), dsTasks, u"Comments2", "DBMemo1", QRect());
  DBMemo1->setFrameShape(QFrame::NoFrame);
  memo->addWidget(DBMemo1);

  tsScheduleDetails = new QWidget();
  tsScheduleDetails->setObjectName(QStringLiteral("tsScheduleDetails"));
  pcTaskDetail->addTab(tsScheduleDetails, QStringLiteral("Scheduled intervals"));
  auto* intervals = new QVBoxLayout(tsScheduleDetails);
  intervals->setContentsMargins(0, 0, 0, 0);
  ScheduledIntervals = NewGrid(tsScheduleDetails, "ScheduledIntervals", true);
  ScheduledIntervals->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  AddColumn(ScheduledIntervals, MakeRef<TTreeColumn>(), u"Start", nullptr);
  AddColumn(ScheduledIntervals, MakeRef<TTreeColumn>(), u"Stop", nullptr);
  AddColumn(ScheduledIntervals, MakeRef<TTreeColumn>(), u"Resource", nullptr);
  ScheduledIntervals->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskProperties::ScheduledIntervalsCellFormatting>(this));
  intervals->addWidget(ScheduledIntervals);
}

bool TfrmTaskProperties::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate) GuardQtEntry([this] { ApplyChanges(); });
  return TAppForm::event(e);
}

void TfrmTaskProperties::FocusChanged(QWidget* old, QWidget* now) {
  // Docked, the window loses activation when the focus leaves its controls.
  if (old != nullptr && isAncestorOf(old) && (now == nullptr || !isAncestorOf(now))) ApplyChanges();
}

void InstallTaskPropertiesWindow() {
  SetTaskPropertiesWindowFactory([](QWidget* owner) -> ITaskPropertiesWindow* { return new TfrmTaskProperties(owner); });
}

}  // namespace zelqo
