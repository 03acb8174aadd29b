/*
 * Edits the predecessor links of the current task in the gantt window the planner works in. The
 * active window decides the data module, and the module's project view gives both the current task
 * and the rows of the relations grid. A change of module or current task, and an add or remove
 * through the actions, rebuilds the list of tasks still on offer and then the enabled state of the
 * two actions. The editor listens to the module's currency manager, so it must let go of a module
 * before it takes another or is destroyed. One shared editor is made at the first request.
 */
#include "app/windows/project/TfrmTaskPredecessorEditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/modules/AppShell.h"
#include "app/modules/DependencyCycle.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/internal/EscapeCloses.h"
#include "app/windows/internal/GridCells.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/task/PredecessorGridRules.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "framework/collections/CArrayList.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

using internal::AddColumn;
using internal::CaptionIs;
using internal::NewEditableGrid;

}  // namespace

// Builds the task list on the left and the relations on the right. No data module is bound yet:
// both grids stay empty until a gantt window is reported active.
TfrmTaskPredecessorEditor::TfrmTaskPredecessorEditor(QWidget* owner)
    : TAppForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint), AvailableTasks_(MakeRef<CArrayList>()) {
  setObjectName(QStringLiteral("frmTaskPredecessorEditor"));
  setWindowTitle(QStringLiteral("Predecessors"));
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  resize(600, 218);
  UseApplicationBackground();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));

  pnlAvailableTasks = new QWidget(Splitter1);
  pnlAvailableTasks->setObjectName(QStringLiteral("pnlAvailableTasks"));
  auto* available = new QHBoxLayout(pnlAvailableTasks);
  available->setContentsMargins(4, 4, 0, 4);
  auto* list = new QVBoxLayout();
  list->addWidget(new QLabel(QStringLiteral("Tasks"), pnlAvailableTasks));
  PredecessorSelectionList = NewEditableGrid(pnlAvailableTasks, "PredecessorSelectionList");
  PredecessorSelectionList->set_Options(TreeOptions{TreeOption_ReadOnly, TreeOption_ShowHeaders});
  AddColumn(PredecessorSelectionList, u"ID", u"ID")->set_ReadOnly(true);
  AddColumn(PredecessorSelectionList, u"Description", u"Description")->set_ReadOnly(true);
  PredecessorSelectionList->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskPredecessorEditor::PredecessorSelectionListCellFormatting>(this));
  PredecessorSelectionList->set_CellChanged(CellChangedEvent::Of<&TfrmTaskPredecessorEditor::ListCellChanged>(this));
  list->addWidget(PredecessorSelectionList, 1);
  available->addLayout(list, 1);
  acAddPredecessor = new QAction(QStringLiteral(">>"), this);
  acAddPredecessor->setObjectName(QStringLiteral("acAddPredecessor"));
  acAddPredecessor->setToolTip(QStringLiteral("Add relation"));
  acDeletePredecessor = new QAction(QStringLiteral("<<"), this);
  acDeletePredecessor->setObjectName(QStringLiteral("acDeletePredecessor"));
  acDeletePredecessor->setToolTip(QStringLiteral("Remove relation"));
  auto* relations = new QWidget(Splitter1);
  // The buttons stand at the relations' left edge, beside the task list.
  auto* relationsRow = new QHBoxLayout(relations);
  relationsRow->setContentsMargins(0, 4, 4, 4);
  auto* buttons = new QVBoxLayout();
  btnAdd = new QToolButton(relations);
  // A default action gives the button its text, tool tip and enabled state, so UpdateActions needs
  // to switch only the actions.
  btnAdd->setDefaultAction(acAddPredecessor);
  btnDelete = new QToolButton(relations);
  btnDelete->setDefaultAction(acDeletePredecessor);
  buttons->addStretch(1);
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnDelete);
  buttons->addStretch(1);
  relationsRow->addLayout(buttons);
  auto* relationsLayout = new QVBoxLayout();
  relationsLayout->setContentsMargins(0, 0, 0, 0);
  relationsRow->addLayout(relationsLayout, 1);
  relationsLayout->addWidget(new QLabel(QStringLiteral("Predecessor relations"), relations));
  TaskPredecessors = NewEditableGrid(relations, "TaskPredecessors");
  TaskPredecessors->set_Options(TreeOptions{TreeOption_ShowHeaders});
  TaskPredecessors->installEventFilter(new internal::EscapeCloses(*this, *TaskPredecessors));
  // The grid changes a loaded project: a background reader sees each change whole.
  TaskPredecessors->set_ChangeGuard(MakeRef<MasterDataChangeGuard>());
  // Two columns read PredecessorID: this one cannot be selected, the next one can.
  AddColumn(TaskPredecessors, u"ID", u"PredecessorID")->set_Selectable(false);
  AddColumn(TaskPredecessors, u"Predecessor", u"PredecessorID");
  AddColumn(TaskPredecessors, u"Relation", u"Relation");
  AddColumn(TaskPredecessors, u"Lag", u"Lag");
  TaskPredecessors->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskPredecessorEditor::TaskPredecessorsCellFormatting>(this));
  TaskPredecessors->set_CellParsing(CellParsingEvent::Of<&TfrmTaskPredecessorEditor::TaskPredecessorsCellParsing>(this));
  TaskPredecessors->set_EditStart(StartEditEvent::Of<&TfrmTaskPredecessorEditor::TaskPredecessorsEditStart>(this));
  TaskPredecessors->set_CellChanged(CellChangedEvent::Of<&TfrmTaskPredecessorEditor::ListCellChanged>(this));
  // Qt runs the filter installed last first, so the editor's own eventFilter sees the grid's
  // events before EscapeCloses does.
  TaskPredecessors->installEventFilter(this);
  internal::KeepCellsFilled(TaskPredecessors);
  relationsLayout->addWidget(TaskPredecessors, 1);
  Splitter1->addWidget(pnlAvailableTasks);
  Splitter1->addWidget(relations);
  Splitter1->setSizes({220, 380});
  layout->addWidget(Splitter1, 1);

  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setVisible(false);
  connect(btnClose, &QPushButton::clicked, this, [this] { done(1); });

  connect(acAddPredecessor, &QAction::triggered, this, [this] { acAddPredecessorExecute(); });
  connect(acDeletePredecessor, &QAction::triggered, this, [this] { acDeletePredecessorExecute(); });

  // Without a main window the editor is not moved. Without a screen the limit is INT32_MAX, so
  // nothing pulls it back to the left.
  if (TMainForm* main = MainForm()) {
    QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    move(PlaceBeside(main->frameGeometry(), width(), screen ? screen->geometry().width() : INT32_MAX));
  }
  UpdateActions();
}

// Takes the handler off the currency manager, which could otherwise call a destroyed editor. The
// child grids this touches still exist here, as the QWidget base deletes them later.
TfrmTaskPredecessorEditor::~TfrmTaskPredecessorEditor() { set_DataModule(nullptr); }

// Puts the editor at the main window's right edge, 20 pixels below its top, and shifts it left
// where it would pass the screen's width. For a main window at 100 and 1400 wide, a 600 wide
// editor would end at 2100; on a 1920 screen it starts at 1320 instead of 1500.
QPoint TfrmTaskPredecessorEditor::PlaceBeside(const QRect& mainWindow, int editorWidth, int screenWidth) {
  int left = mainWindow.left() + mainWindow.width();
  if (left + editorWidth > screenWidth) left = screenWidth - editorWidth;
  return QPoint(left, mainWindow.top() + 20);
}

// Binding the module already bound does nothing, so the handler is not added twice. Null unbinds
// the relations grid and empties the task list.
void TfrmTaskPredecessorEditor::set_DataModule(const Ref<TGanttDataModule>& value) {
  if (DataModule_ == value) return;
  // FollowCurrentTask works on DataModule_, so the old module has to be left before the member
  // changes and the new one followed after.
  FollowCurrentTask(false);
  DataModule_ = value;
  FollowCurrentTask(true);
  if (value) {
    // This is the same view that get_Task reads, so the grid and the task list speak of the same
    // current task.
    TaskPredecessors->set_DataModelView(value->ProjectDataModel->DataModelView());
    TaskPredecessors->set_DataPropertyName(CString(u"Predecessors"));
  } else {
    TaskPredecessors->set_DataModelView(nullptr);
  }
  RefreshAvailableTasks();
}

// Reads the task from the view's current row at each call instead of keeping it. The result is
// null without a module, without a current row, or when the row's data is not a task, so callers
// must check it.
Ref<ITask> TfrmTaskPredecessorEditor::get_Task() {
  if (!DataModule_) return nullptr;
  Ref<IDataModelView> view = DataModule_->ProjectDataModel->DataModelView();
  Ref<IDataModelCurrencyManager> currency = view->get_CurrencyManager();
  // A view without a currency manager counts as having no current row.
  const int32_t current = currency ? currency->get_Current() : -1;
  if (current < 0 || current >= view->get_Rows()->Count()) return nullptr;
  return Query<ITask>(view->get_Rows()->get_RowView(current)->get_Row()->get_Data().ToInterface());
}

void TfrmTaskPredecessorEditor::FollowCurrentTask(bool follow) {
  if (!DataModule_) return;
  Ref<IDataModelCurrencyManager> currency = DataModule_->ProjectDataModel->DataModelView()->get_CurrencyManager();
  if (!currency) return;
  // The handler is built anew for each call, so adding and removing must name the same method and
  // object to match.
  auto handler = RowChangedEventHandlerProc::Of<&TfrmTaskPredecessorEditor::CurrentTaskChanged>(this);
  if (follow) currency->get_CurrentRowChanged()->Add(handler);
  else currency->get_CurrentRowChanged()->Remove(handler);
}

void TfrmTaskPredecessorEditor::CurrentTaskChanged(TObject*, RowChangedEventArgs*) { RefreshAvailableTasks(); }

// Offers the project's tasks except the current one and those that already precede it. With tasks
// 1 to 4, task 3 current and 1 its predecessor, the list holds 2 and 4. Without a current task it
// is empty. A task that would close a longer cycle is still listed; acAddPredecessorExecute
// refuses it.
void TfrmTaskPredecessorEditor::RefreshAvailableTasks() {
  // The task the planner picked stays picked while it is offered: a refresh comes also with
  // the activation that a click into the list brings.
  const CObject picked = PredecessorSelectionList->get_DataItem();
  auto tasks = MakeRef<CArrayList>();
  if (Ref<ITask> task = get_Task()) {
    Ref<ITaskList> all = DataModule_->Project()->get_Tasks();
    Ref<ITaskDependencyList> predecessors = task->get_Predecessors();
    for (int32_t i = 0; i < all->Count(); ++i) {
      Ref<ITask> other = all->get_Item_task(i);
      if (other->Equals(CObject(task))) continue;
      if (predecessors && predecessors->FindByPredecessorID(CObject(other))) continue;
      tasks->Add(CObject(other));
    }
  }
  AvailableTasks_ = tasks;
  PredecessorSelectionList->set_DataList(tasks);
  if (!picked.IsNull()) {
    const int32_t index = tasks->IndexOf(picked);
    if (index >= 0) {
      // The new list's rows have to be in place before one of them can be made current.
      PredecessorSelectionList->Initialize();
      PredecessorSelectionList->set_Current(index);
    }
  }
  // Comes last, because the add action depends on whether an item is current in the new list.
  UpdateActions();
}

// Adding needs a picked task and removing needs a current relation; each follows its own grid.
void TfrmTaskPredecessorEditor::UpdateActions() {
  acAddPredecessor->setEnabled(!PredecessorSelectionList->get_DataItem().IsNull());
  acDeletePredecessor->setEnabled(TaskPredecessors->get_Current() >= 0);
}

void TfrmTaskPredecessorEditor::ListCellChanged(TObject*, CellChangedEventArgs*) { UpdateActions(); }

void TfrmTaskPredecessorEditor::acAddPredecessorExecute() {
  Ref<ITask> task = get_Task();
  Ref<ITask> predecessor = Query<ITask>(PredecessorSelectionList->get_DataItem().ToInterface());
  // Either can be missing when the action runs, for instance after the current row has gone.
  if (!task || !predecessor) return;
  // A cycle could never be scheduled: refused here, while the planner sees which links make it.
  const std::vector<Ref<ITask>> cycle = CycleClosedBy(predecessor, task);
  if (!cycle.empty()) {
    AppShell()->ShowMessage(CycleRefusal(predecessor, task, cycle));
    return;
  }
  // The new link starts with a null ID, type value 0 and no lag; the grid's Relation and Lag
  // columns show the last two.
  Ref<ITaskDependency> dependency = Factory::Instance()->CreateTaskDependency(
      CObject(), CObject(predecessor), CObject(task), DependencyType::FromInteger(0), CTimeSpan(int64_t{0}));
  {
    // A background reader (the resource-load run) sees the project before or after the change.
    MasterDataWriteScope change;
    task->get_Predecessors()->Add(dependency);
  }
  // Runs after the write scope has closed, so background readers are not held up by the rebuild.
  // The task just added drops out of the list.
  RefreshAvailableTasks();
}

// Needs no write scope of its own, as the grid removes the row under its change guard. When no row
// was deleted the list stays as it is; otherwise the former predecessor is offered again.
void TfrmTaskPredecessorEditor::acDeletePredecessorExecute() {
  if (!TaskPredecessors->DeleteRow()) return;
  RefreshAvailableTasks();
}

void TfrmTaskPredecessorEditor::PredecessorSelectionListCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  // The listed tasks' ID and Description, read from the task itself.
  Ref<ITask> task = internal::ItemAs<ITask>(e->get_DataItem());
  if (!task) return;
  // The column is told by its caption, so the ID caption set in the constructor must stay the
  // same; any other column gets the description.
  e->set_Value(CaptionIs(e->get_Cell(), u"ID") ? task->get_ID() : CObject(task->get_Description()));
  e->set_FormattingApplied(true);
}

void TfrmTaskPredecessorEditor::TaskPredecessorsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  predecessorgrid::FormatCell(e);
}

void TfrmTaskPredecessorEditor::TaskPredecessorsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  predecessorgrid::ParseCell(e);
}

void TfrmTaskPredecessorEditor::TaskPredecessorsEditStart(ITreeControl*, StartEditEventArgs* e) {
  predecessorgrid::StartEdit(e);
}

// Binds the module of the gantt window that became active. Any other window, or none, unbinds the
// editor. While the editor is hidden the call is ignored and the last module stays bound.
void TfrmTaskPredecessorEditor::ActiveWindowChanged(QWidget* window) {
  if (IsHiding_) return;
  QWidget* form = window;
  // A floating or docked form is wrapped in a host, so the form inside it is the one to examine.
  if (auto* host = dynamic_cast<TfrmDockHost*>(window)) form = host->DockedForm();
  auto* gantt = dynamic_cast<TfrmDockableGantt*>(form);
  set_DataModule(gantt ? gantt->get_GanttData() : nullptr);
}

// The window change is consumed here. Activation is only acted on and then passed to the base
// class, which still has its own work to do.
bool TfrmTaskPredecessorEditor::event(QEvent* e) {
  if (e->type() == ActiveWindowChangedEvent::EventType) {
    ActiveWindowChanged(static_cast<ActiveWindowChangedEvent*>(e)->Window());
    return true;
  }
  // The task list stays shown and in place: hidden while the editor was inactive, it came
  // back with the click that activated the editor, which moved the list and the buttons under
  // that click.
  if (e->type() == QEvent::WindowActivate) {
    // Cleared only on activation, so window changes are followed again from then on. The refresh
    // picks up tasks and links changed elsewhere in the meantime.
    IsHiding_ = false;
    if (DataModule_) RefreshAvailableTasks();
  }
  return TAppForm::event(e);
}

// Only watches the relations grid: the base class decides the result, so the grid still gets its
// clicks and keys.
bool TfrmTaskPredecessorEditor::eventFilter(QObject* watched, QEvent* e) {
  // Pointing at the relations brings the editor forward.
  if (watched == TaskPredecessors && e->type() == QEvent::Enter && !isActiveWindow()) {
    activateWindow();
    TaskPredecessors->setFocus();
  }
  // A click or key may have moved the current row, on which the remove action depends.
  if (watched == TaskPredecessors && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease))
    UpdateActions();
  return TAppForm::eventFilter(watched, e);
}

// Set before the base class runs, so a window change that the hiding brings about does not unbind
// the module.
void TfrmTaskPredecessorEditor::hideEvent(QHideEvent* e) {
  IsHiding_ = true;
  TAppForm::hideEvent(e);
}

// The QPointer turns null when the editor is deleted, so the next call makes a new one instead of
// returning a dangling pointer.
TfrmTaskPredecessorEditor* TaskPredecessorEditor() {
  static QPointer<TfrmTaskPredecessorEditor> editor;
  if (!editor) {
    editor = new TfrmTaskPredecessorEditor();
    // The application's end frees it while the application still runs.
    static const bool freedAtTheEnd = (qAddPostRoutine([] { delete editor.data(); }), true);
    (void)freedAtTheEnd;
  }
  return editor.data();
}

}  // namespace zelqo
