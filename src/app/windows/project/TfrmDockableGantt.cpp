// The Gantt window's controls, its binding to a data module and its form events.
#include "app/windows/project/TfrmDockableGantt.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/widgets/TDateEdit.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/main/MainWindowTimebar.h"
#include "app/windows/main/TMainForm.h"
#include "drawing/internal/QtText.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "forms/services/MessageBox.h"
#include "framework/system/DateExtensions.h"
#include "framework/threading/EventPump.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/ProjectWindowTemplates.h"
#include "gantt/TGanttControl.h"
#include "grid/TRowHeightSynchronizer.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "timebar/TTimebar.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {

namespace {

// The splitter's colour, 12492417 as the designs store it (blue-green-red bytes).
const QColor SplitterColor(129, 158, 190);

Ref<TTreeColumn> AddColumn(TTreeControl* tree, Ref<TTreeColumn> column, const char16_t* caption,
                           const char16_t* property) {
  column->set_Caption(CString(caption));
  if (property) column->set_PropertyName(CString(property));
  tree->get_Columns()->Add(CObject::FromInterface(Ref<ITreeColumn>(column)));
  return column;
}

}  // namespace

TfrmDockableGantt::TfrmDockableGantt(QWidget* owner)
    : TAppForm(owner, Qt::Widget), RowHeightSynchronizer1(std::make_unique<TRowHeightSynchronizer>(nullptr)) {
  setObjectName(QStringLiteral("frmDockableGantt"));
  setWindowTitle(QStringLiteral("frmDockableGantt"));
  setAttribute(Qt::WA_DeleteOnClose);
  QFont font = NamedFont(QStringLiteral("Tahoma"), 8);
  font.setPixelSize(11);
  setFont(font);
  UseApplicationBackground();

  // The window's own copy of the main window's scales.
  TimebarConfiguration_ = CopyOfMainWindowScales();

  CreateActions();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolBars();
  layout->addWidget(CoolBar1);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }").arg(SplitterColor.name()));
  CreateTree();
  CreateChart();
  Splitter1->addWidget(TreeControl);
  Splitter1->addWidget(pnlGanttChart);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({420, 600});
  layout->addWidget(Splitter1, 1);

  // The enabling rules run whenever the window is idle.
  auto* idle = new QTimer(this);
  idle->setInterval(200);
  connect(idle, &QTimer::timeout, this, [this] { UpdateActions(); });
  idle->start();
}

TfrmDockableGantt::~TfrmDockableGantt() {
  GanttChart->set_Timebar(nullptr);
  GanttChart->set_RowHeights(nullptr);
  TreeControl->set_RowHeights(nullptr);
  Timebar->set_Configuration(nullptr);
  set_GanttData(nullptr);
}

void TfrmDockableGantt::CreateTree() {
  TreeControl = new TTreeControl(this);
  TreeControl->setObjectName(QStringLiteral("TreeControl"));
  TreeControl->set_AllowUserToAddRows(true);
  TreeControl->set_AllowUserToDeleteRows(true);
  TreeControl->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  TreeControl->set_AlwaysShowFocus(false);
  TreeControl->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  TreeControl->set_Options(TreeOptions{TreeOption_ShowHeaders});
  TreeControl->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Horizontal);
  TreeControl->set_RowHeights(RowHeightSynchronizer1->get_Synchronizer());
  TreeControl->installEventFilter(this);
  TreeControl->get_Css()->set_CssStyle(CString(u"border: none;"));

  Ref<TTreeColumn> indicator = AddColumn(TreeControl, MakeRef<TTreeIndicatorColumn>(), u"*", nullptr);
  indicator->get_Header()->set_CssClass(CString(u"timebar_height"));
  Ref<TTreeColumn> id = AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"ID", u"ID");
  id->set_Frozen(true);
  id->set_ReadOnly(true);
  Ref<TTreeColumn> name = AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"Name", u"Description");
  name->set_Frozen(true);
  name->get_Css()->set_CssClass(CString(u"hierarchy"));
  name->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  // An indicator column cannot take the focus, and durations are typed in this column.
  Ref<TTreeColumn> duration = AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"Duration", u"Duration");
  duration->get_Css()->set_CssStyle(CString(u"text-align: right"));
  AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"Constraint", u"Constraint");
  AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"Constraint date", u"ConstraintDate");
  AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"Start", u"Start");
  AddColumn(TreeControl, MakeRef<TTreeColumn>(), u"Stop", u"Stop");

  TreeControl->set_CellFormatting(CellFormattingEvent::Of<&TfrmDockableGantt::TreeControlCellFormatting>(this));
  TreeControl->set_CellParsing(CellParsingEvent::Of<&TfrmDockableGantt::TreeControlCellParsing>(this));
  TreeControl->set_EditStart(StartEditEvent::Of<&TfrmDockableGantt::TreeControlEditStart>(this));
  TreeControl->set_UserDeletingRow(RowCancelEvent::Of<&TfrmDockableGantt::TreeControlUserDeletingRow>(this));
  TreeControl->set_CellValueChanged(EventHandlerProc::Of<&TfrmDockableGantt::TreeControlCellValueChanged>(this));
}

void TfrmDockableGantt::CreateChart() {
  pnlGanttChart = new QWidget(this);
  pnlGanttChart->setObjectName(QStringLiteral("pnlGanttChart"));
  auto* layout = new QVBoxLayout(pnlGanttChart);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Timebar = new TTimebar(pnlGanttChart);
  Timebar->setObjectName(QStringLiteral("Timebar"));
  Timebar->setFixedHeight(40);
  Timebar->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  Timebar->set_Configuration(TimebarConfiguration_.get());
  Timebar->set_ScaleIndex(1);
  Timebar->set_DateChangedEvent(DateChangedEventHandler::Of<&TfrmDockableGantt::TimebarDateChanged>(this));
  // The time scale and the chart take no keys: Tab passes them (a click still focuses them).
  Timebar->set_TabStop(false);
  layout->addWidget(Timebar);

  GanttChart = new TGanttControl(pnlGanttChart);
  GanttChart->setObjectName(QStringLiteral("GanttChart"));
  GanttChart->BeginLoading();
  GanttChart->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  Ref<IGanttbarTemplateList> templates = ProjectWindowTemplates();
  for (int32_t i = 0; i < templates->Count(); ++i) GanttChart->get_Templates()->Add(templates->get_Item(i));
  LoadProjectWindowMarkers(*GanttChart->get_Markers());
  LoadProjectWindowLineOptions(*GanttChart->get_PredecessorLineOptions());
  GanttChart->get_BackgroundOptions()->get_OutsideProjectDatesCss()->set_CssClass(CString(u"outsideprojectdates"));
  GanttChart->get_BackgroundOptions()->get_ProfileCss()->set_CssClass(CString(u"brown_color"));
  GanttChart->Loaded();
  // The chart's own drop target; Qt's flag alone would never let a dragged bar land.
  GanttChart->set_AllowDrop(true);
  GanttChart->set_ShowHint(true);
  GanttChart->set_TabStop(false);
  GanttChart->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Both);
  GanttChart->set_Timebar(Timebar);
  GanttChart->set_RowHeights(RowHeightSynchronizer1->get_Synchronizer());
  GanttChart->set_BarSized(BarSizingEvent::Of<&TfrmDockableGantt::GanttChartBarSized>(this));
  GanttChart->set_DragDrop(GanttDragEvent::Of<&TfrmDockableGantt::GanttChartDragDrop>(this));
  GanttChart->set_TooltipNeededEvent(GanttToolTipNeededEvent::Of<&TfrmDockableGantt::GanttChartTooltipNeeded>(this));
  GanttChart->set_MouseUp(MouseEventHandler::Of<&TfrmDockableGantt::GanttChartMouseUpEvent>(this));
  layout->addWidget(GanttChart, 1);
}

void TfrmDockableGantt::CreateToolBars() {
  CoolBar1 = new QWidget(this);
  CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
  auto* layout = new QHBoxLayout(CoolBar1);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);

  ToolBar1 = new QToolBar(CoolBar1);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(24, 24));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ToolBar1->addAction(acSaveChanges);
  ToolBar1->addAction(acAnalyse);
  btnReschedule = new QToolButton(ToolBar1);
  btnReschedule->setObjectName(QStringLiteral("btnReschedule"));
  btnReschedule->setDefaultAction(acReschedule);
  btnReschedule->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btnReschedule->setIconSize(QSize(24, 24));
  // The engine menu: the standard application offers none.
  TMainForm* main = MainForm();
  if (!(main && main->IsStandardApplication)) {
    btnReschedule->setMenu(PopupMenu1);
    btnReschedule->setPopupMode(QToolButton::MenuButtonPopup);
  }
  btnRescheduleHolder_ = ToolBar1->addWidget(btnReschedule);
  ToolBar1->addAction(acProjectProperties);
  layout->addWidget(ToolBar1);

  ToolBar2 = new QToolBar(CoolBar1);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar2->setIconSize(QSize(16, 16));
  ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (QAction* action : {acExpandTask, acCollapseTask}) ToolBar2->addAction(action);
  ToolBar2->addSeparator();
  for (QAction* action : {acOutdentTask, acIndentTask, acMoveDown, acMoveUp}) ToolBar2->addAction(action);
  ToolBar2->addSeparator();
  for (QAction* action : {acInsertTask, acDeleteTask}) ToolBar2->addAction(action);
  ToolBar2->addSeparator();
  ToolBar2->addAction(acShowPredecessorLines);
  layout->addWidget(ToolBar2);
  layout->addStretch(1);

  Panel2 = new QWidget(CoolBar1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* panelLayout = new QHBoxLayout(Panel2);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  TimebarDateTime = new TDateEdit(Panel2);
  TimebarDateTime->setObjectName(QStringLiteral("TimebarDateTime"));
  TimebarDateTime->setCalendarPopup(true);
  TimebarDateTime->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  connect(TimebarDateTime, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
    if (SynchronizingDate_ || !value.isValid()) return;
    const QDate d = value.date();
    Timebar->set_Date(CDateTime::Create(d.year(), d.month(), d.day()));
  });
  panelLayout->addWidget(TimebarDateTime);
  layout->addWidget(Panel2);
}

// --- binding ---

void TfrmDockableGantt::set_GanttData(const Ref<TGanttDataModule>& value) {
  TreeControl->set_DataModelView(nullptr);
  GanttChart->set_DataModelView(nullptr);
  GanttData_ = value;
  if (!value) return;
  Ref<IDataModelView> view = value->ProjectDataModel->DataModelView();
  TreeControl->set_DataModelView(view);
  GanttChart->set_DataModelView(view);
  ShowProjectDates();
  const CDateTime start = value->Project()->get_Window().Start();
  Timebar->set_Date(OneStepBefore(start == CDateTime::MinValue() ? CDateTime::Now().Date() : start));
  if (TfrmDockHost* host = Host()) host->setWindowTitle(internal::ToQString(value->Project()->get_Description()));
  OpenTaskPropertyWindow();
  if (PropertyWindow_) PropertyWindow_->UpdateUserInterface();
  UpdateActions();
}

namespace {

// Calls makeThrough(index) for every step-th index up to last and for last, letting the events
// through after each. The steps count as done from, of a total of total (for the progress of
// the command or open that makes the rows).
void MakeThroughInSteps(int32_t last, int32_t step, const std::function<void(int32_t)>& makeThrough, int32_t done = 0,
                        int32_t total = 0) {
  for (int32_t next = step - 1; last >= 0; next += step) {
    const int32_t at = std::min(next, last);
    makeThrough(at);
    LetEventsThrough(done + at + 1, std::max(total, last + 1));
    if (at == last) break;
  }
}

}  // namespace

void TfrmDockableGantt::MakeRows() {
  if (!GanttData_) return;
  // Rows made per round between two chances to let the events through.
  constexpr int32_t RowsPerRound = 256;
  const int32_t count = GanttData_->ProjectDataModel->DataModelView()->get_Rows()->Count();
  LetEventsThrough();
  // The chart first: the heights it writes are the tree's to read. The progress counts the
  // chart's rows and then the tree's.
  MakeThroughInSteps(count - 1, RowsPerRound, [this](int32_t at) { GanttChart->MakeRowsThrough(at); }, 0, 2 * count);
  // Selects the current row, making the rows down to it at once.
  TreeControl->Initialize();
  LetEventsThrough();
  if (Ref<ITreeRowList> rows = TreeControl->get_View())
    MakeThroughInSteps(rows->Count() - 1, RowsPerRound, [&rows](int32_t at) { rows->get_Row(at); }, count, 2 * count);
}

void TfrmDockableGantt::MakeRowsInShares() {
  // The reset of the model that ends a save's merge or a reschedule's writing dropped the
  // rows of the grid and the chart; made by their next paint, in order down to a current row
  // near the end of 50,000 tasks, they held the window for a quarter of a second. Made here
  // a share at a time with the events let through between (the paints held meanwhile).
  constexpr int32_t Share = 1024;
  // More rows than a screen's height shows below the top row.
  constexpr int32_t PageRows = 128;
  const Ref<ITreeRowList> treeRows = TreeControl->get_View();
  const Ref<IGanttRowList> chartRows = GanttChart->get_View();
  const int32_t count = treeRows ? treeRows->Count() : 0;
  const int32_t last =
      std::min(count - 1, std::max({TreeControl->get_Current(), TreeControl->get_TopRow(), GanttChart->get_TopRow()}) + PageRows);
  MakeThroughInSteps(last, Share, [&](int32_t at) {
    treeRows->get_Row(at);
    if (chartRows && at < chartRows->Count()) chartRows->GetRow(at);
  });
  // Then what the chart has pending (its rows made, it measures the rows in view at once) and
  // the rows of the dependency lines.
  MakeThroughInSteps(last, Share, [this](int32_t at) { GanttChart->MakeRowsThrough(at); });
}

CDateTime TfrmDockableGantt::OneStepBefore(const CDateTime& date) {
  const Ref<ITimescaleBand>& band = Timebar->get_ControllingBand();
  if (!band) return date;
  return DateAdd(date, band->get_Scale(), band->get_Count(), -1);
}

void TfrmDockableGantt::ShowProjectDates() {
  const TimeInterval window = GanttData_->Project()->get_Window();
  GanttChart->get_BackgroundOptions()->set_ProjectStartDate(window.Start());
  GanttChart->get_BackgroundOptions()->set_ProjectEndDate(window.Stop());
}

QWidget* TfrmDockableGantt::FirstControl() { return TreeControl; }

QWidget* TfrmDockableGantt::KeysWindow() {
  if (TfrmDockHost* host = Host()) return host;
  return this;
}

CObject TfrmDockableGantt::ProjectID() const { return GanttData_ ? GanttData_->Project()->get_ID() : CObject(); }

TfrmDockHost* TfrmDockableGantt::Host() const {
  for (QObject* p = parent(); p; p = p->parent())
    if (auto* host = dynamic_cast<TfrmDockHost*>(p)) return host;
  return nullptr;
}

// --- tool windows ---

void TfrmDockableGantt::OpenTaskPropertyWindow() {
  if (!PropertyWindow_) {
    const TaskPropertiesWindowFactory& factory = TaskPropertiesWindowFactoryOf();
    if (!factory) return;
    PropertyWindow_ = factory(this);
    PropertyWindow_->SetDataModule(GanttData_);
  }
  if (TfrmDockHost* host = Host()) host->DockInto(PropertyWindow_->Widget(), DockSite::Bottom);
  PropertyWindow_->Widget()->show();
}

void TfrmDockableGantt::OpenResourceLoadWindow() {
  if (!ResourceLoadWindow_) {
    const ResourceLoadWindowFactory& factory = ResourceLoadWindowFactoryOf();
    if (!factory || !GanttData_) return;
    ResourceLoadWindow_ = factory(this);
    ResourceLoadWindow_->SetProject(GanttData_->Project());
    ResourceLoadWindow_->SetOperationMode(1);
    ResourceLoadWindow_->Refresh(true, true);
  }
  if (TfrmDockHost* host = Host()) host->DockInto(ResourceLoadWindow_->Widget(), DockSite::Right);
  ResourceLoadWindow_->Widget()->show();
}

// --- form events ---

bool TfrmDockableGantt::HasUnsavedChanges() { return HasChangesToSave(); }

bool TfrmDockableGantt::IsSaving() { return GanttData_ && GanttData_->Saving(); }

void TfrmDockableGantt::PostOpenEdits() {
  CommitEdit();
  if (PropertyWindow_) PropertyWindow_->ApplyChanges();
}

bool TfrmDockableGantt::FormCloseQuery() {
  if (!GanttData_) return true;
  PostOpenEdits();
  // Nothing is left to save the changes onto; the master data module told the planner.
  if (ProjectDeleted_) GanttData_->CancelUpdates();
  if (GanttData_->DataChanged()) {
    switch (MessageBox::Show(CString(u"Data has changed, save changes?"), CString(u"Data has changed"),
                             MessageBoxButtons::YesNoCancel)) {
      case DialogResult::Cancel:
        return false;
      case DialogResult::Yes: {
        WaitCursor wait;
        GanttData_->SaveData();
        // The save did not reach the service: closing would drop the edits unsent.
        if (GanttData_->DataChanged()) return false;
        break;
      }
      default:
        GanttData_->CancelUpdates();
        if (GanttData_->Project()->get_Status() == StatusCode(StatusCode::Released)) GanttData_->ReloadWithoutSaving();
        break;
    }
  }
  if (PropertyWindow_) PropertyWindow_->SetDataModule(nullptr);
  GanttData_->Unload();
  return true;
}

bool TfrmDockableGantt::event(QEvent* e) {
  // Another window became the active one: what was typed here is posted, not left open.
  if (e->type() == ActiveWindowChangedEvent::EventType) {
    QWidget* active = static_cast<ActiveWindowChangedEvent*>(e)->Window();
    if (active != this && active != Host()) CommitEdit();
  }
  return TAppForm::event(e);
}

void TfrmDockableGantt::closeEvent(QCloseEvent* e) {
  // Asked for by an event let through while a command saves or reschedules: the module is
  // mid-way.
  if (Busy_ || (GanttData_ && GanttData_->Saving())) {
    CloseAskedWhileBusy_ = true;
    e->ignore();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  set_GanttData(nullptr);
  e->accept();
  TAppForm::closeEvent(e);
}

void TfrmDockableGantt::keyPressEvent(QKeyEvent* e) {
  // Escape belongs to the editors, never closes the window.
  if (e->key() == Qt::Key_Escape) {
    e->ignore();
    return;
  }
  TAppForm::keyPressEvent(e);
}

void TfrmDockableGantt::showEvent(QShowEvent* e) {
  TAppForm::showEvent(e);
  GanttChart->UpdateCurrentTimeMarker();
}

bool TfrmDockableGantt::eventFilter(QObject* watched, QEvent* e) {
  // The rows share their heights: the chart's rows, taller than the tree's by their bars,
  // are measured first, so that the tree paints every row where the chart paints it.
  if (watched == TreeControl && e->type() == QEvent::Paint && GanttChart && !TreeControl->get_PaintsHeld()) {
    GanttChart->MeasureShownRows();
    // Rows the chart measured taller can push the row the planner chose (or the last row, after
    // a scroll to the end) out of view: the tree brings it back, and the chart measures the
    // rows from the new top row.
    for (int round = 0; round < 2 && TreeControl->KeepInView(); ++round) GanttChart->MeasureShownRows();
  }
  return TAppForm::eventFilter(watched, e);
}

void TfrmDockableGantt::FormActivate() {
  if (TMainForm* main = MainForm()) main->BroadcastActiveWindowChanged(Host() ? static_cast<QWidget*>(Host()) : this);
}

void TfrmDockableGantt::GanttChartMouseUpEvent(TObject*, MouseEventArgs* e) { GanttChartMouseUp(e->X(), e->Y()); }

}  // namespace zelqo
