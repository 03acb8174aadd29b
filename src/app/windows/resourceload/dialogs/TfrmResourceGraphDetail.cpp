/*
 * Lets the user walk through a network of tasks: the middle grid lists tasks, and the side grids
 * show the predecessors and successors of its current row. Execute fills the middle through
 * ShowTasks, which calls TasksViewCellChanged to rebind the sides. An arrow or a double click runs
 * Navigate, which turns a side pane's dependencies into the new middle list, and the cycle starts
 * again. The cell texts are made on demand by the formatting handlers, with Scheduler_ and
 * PaneProject_ as shared state. After a paint, FitPanes adapts the pane widths to the columns.
 */
#include "app/windows/resourceload/dialogs/TfrmResourceGraphDetail.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "app/modules/TdmMaster.h"
#include "app/windows/WindowPlacement.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "drawing/internal/QtText.h"
#include "forms/ControlEventArgs.h"
#include "forms/UnhandledException.h"
#include "forms/services/ModalRunner.h"
#include "grid/TreeEventArgs.h"
#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TTaskList.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

// The three grids: read-only, borderless, only a vertical scroll bar.
TTreeControl* NewPaneGrid(QWidget* parent, const char* name) {
  TTreeControl* grid = internal::NewReadOnlyGrid(parent, name);
  // With no horizontal bar, text beyond the pane's edge could not be scrolled to, which is why
  // FitPanes widens the panes.
  grid->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  return grid;
}

ITreeColumn* AddPlainColumn(TTreeControl* grid, const char16_t* caption) {
  Ref<TTreeColumn> column = internal::AddColumn(grid, caption, nullptr);
  column->set_ReadOnly(true);
  column->get_Css()->set_CssClass(CString(u"plain_grid_column"));
  // The grid has to keep the column alive, since the local reference ends here.
  return column.get();
}

// A pane under its caption.
QWidget* NewPane(QSplitter* splitter, const char* caption, QWidget*& body) {
  // A child of a splitter becomes its next pane, so the order of the calls is the order from left
  // to right.
  auto* pane = new QWidget(splitter);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // Null for the middle pane, where the constructor puts a header with arrows instead.
  if (caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), pane);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
  }
  body = pane;
  return pane;
}

// Checks the kind first, as only an interface can be queried. Anything else gives null, which
// EndTask accepts.
Ref<ITaskDependency> DependencyOf(const CObject& item) {
  return item.GetKind() == System_Interface ? Query<ITaskDependency>(item.ToInterface()) : nullptr;
}

}  // namespace

TfrmResourceGraphDetail::TfrmResourceGraphDetail(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmResourceGraphDetail"));
  setWindowTitle(QStringLiteral("Task dependencies"));
  resize(780, 446);
  setSizeGripEnabled(true);
  internal::UseWhiteBackground(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  layout->addWidget(Splitter, 1);

  QWidget* pane = nullptr;
  NewPane(Splitter, "Predecessors", pane);
  Predecessors = NewPaneGrid(pane, "Predecessors");
  AddPlainColumn(Predecessors, u"Name");
  pane->layout()->addWidget(Predecessors);

  NewPane(Splitter, nullptr, pane);
  auto* header = new QWidget(pane);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  acLeft = new QAction(QStringLiteral("<<"), this);
  acLeft->setObjectName(QStringLiteral("acLeft"));
  acLeft->setToolTip(QStringLiteral("Go left"));
  acRight = new QAction(QStringLiteral(">>"), this);
  acRight->setObjectName(QStringLiteral("acRight"));
  acRight->setToolTip(QStringLiteral("Go right"));
  auto* left = new QToolButton(header);
  left->setObjectName(QStringLiteral("btnLeft"));
  // The button takes its text, hint and enabled state from the action, so UpdateActions need not
  // know the buttons.
  left->setDefaultAction(acLeft);
  auto* right = new QToolButton(header);
  right->setObjectName(QStringLiteral("btnRight"));
  right->setDefaultAction(acRight);
  lblTaskDescription = new QLabel(header);
  lblTaskDescription->setObjectName(QStringLiteral("lblTaskDescription"));
  lblTaskDescription->setAlignment(Qt::AlignCenter);
  QFont bold = lblTaskDescription->font();
  bold.setBold(true);
  lblTaskDescription->setFont(bold);
  headerLayout->addWidget(left);
  headerLayout->addWidget(lblTaskDescription, 1);
  headerLayout->addWidget(right);
  pane->layout()->addWidget(header);
  TasksView = NewPaneGrid(pane, "TasksView");
  AddPlainColumn(TasksView, u"Name");
  // Kept because TasksViewCellFormatting compares columns by pointer to choose the text.
  ResourcesColumn_ = AddPlainColumn(TasksView, u"Resources");
  pane->layout()->addWidget(TasksView);

  NewPane(Splitter, "Successors", pane);
  Successors = NewPaneGrid(pane, "Successors");
  AddPlainColumn(Successors, u"Name");
  pane->layout()->addWidget(Successors);
  // Adds up to the form's initial width of 780; a first split that FitPanes corrects when a pane
  // proves too narrow.
  Splitter->setSizes({180, 420, 180});
  // Column widths grow while rows are painted: the panes are fitted once such a paint is over.
  for (TTreeControl* grid : {Predecessors, TasksView, Successors}) grid->viewport()->installEventFilter(this);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);

  // The handlers are attached when the panes, the label and both actions exist, because
  // TasksViewCellChanged uses them all.
  TasksView->set_CellFormatting(CellFormattingEvent::Of<&TfrmResourceGraphDetail::TasksViewCellFormatting>(this));
  TasksView->set_CellChanged(CellChangedEvent::Of<&TfrmResourceGraphDetail::TasksViewCellChanged>(this));
  Predecessors->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmResourceGraphDetail::PredecessorsCellFormatting>(this));
  Successors->set_CellFormatting(CellFormattingEvent::Of<&TfrmResourceGraphDetail::SuccessorsCellFormatting>(this));
  Predecessors->set_MouseDoubleClick(MouseEventHandler::Of<&TfrmResourceGraphDetail::PredecessorsDoubleClick>(this));
  Successors->set_MouseDoubleClick(MouseEventHandler::Of<&TfrmResourceGraphDetail::SuccessorsDoubleClick>(this));
  connect(acLeft, &QAction::triggered, this, [this] { GuardQtEntry([this] { acLeftExecute(); }); });
  connect(acRight, &QAction::triggered, this, [this] { GuardQtEntry([this] { acRightExecute(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // Nothing is bound yet, so both arrows start disabled.
  UpdateActions();
}

// The scheduler is stored before the tasks are shown, since the cell texts read earliest dates
// from it. The first row becomes current; a null or empty list leaves the side panes empty.
int TfrmResourceGraphDetail::Execute(const Ref<IScheduler>& scheduler, const Ref<IList>& tasks) {
  Scheduler_ = scheduler;
  Tasks_ = tasks;
  ShowTasks(tasks, 0);
  return RunModal(*this);
}

// A row may be a task or a CCR task that refers to one, so both kinds of list can be shown. The
// direct query comes first; null means that the row has no task.
Ref<ITask> TfrmResourceGraphDetail::TaskOf(const CObject& item) {
  if (item.GetKind() != System_Interface) return nullptr;
  if (Ref<ITask> task = Query<ITask>(item.ToInterface())) return task;
  Ref<ICCRTask> ccr = Query<ICCRTask>(item.ToInterface());
  return ccr ? ccr->get_Task() : nullptr;
}

// Finds the task at one end of a dependency in three steps: the task already bound, then a key
// that is itself a task object, then a lookup of the key in the project. Null when none applies.
Ref<ITask> TfrmResourceGraphDetail::EndTask(const Ref<ITaskDependency>& dependency, bool predecessor,
                                            const Ref<IProject>& project) {
  if (!dependency) return nullptr;
  if (Ref<ITask> bound = predecessor ? dependency->get_Predecessor() : dependency->get_Successor()) return bound;
  const CObject key = predecessor ? dependency->get_PredecessorID() : dependency->get_SuccessorID();
  if (key.GetKind() == System_Interface) return Query<ITask>(key.ToInterface());
  // Without a project an id cannot be resolved. The callers pass PaneProject_, the project of the
  // task in the middle.
  return project && !key.IsNull() ? project->Lookup(key) : nullptr;
}

// Makes one line per requirement, the name followed by its working hours in brackets. A null task
// or a task without requirements gives an empty text.
CString TfrmResourceGraphDetail::ResourcesText(const Ref<ITask>& task) {
  Ref<IResourceRequirementList> requirements = task ? task->get_ResourceRequirements() : nullptr;
  CString text(u"");
  if (!requirements) return text;
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    Ref<IS95ResourceRequirement> requirement = Query<IS95ResourceRequirement>(requirements->get_Item_requirement(i));
    // Requirements of another kind add no line.
    if (!requirement) continue;
    CString name(u"");
    if (Ref<IResource> resource = requirement->get_Resource()) {
      // A specific resource takes precedence over a class. With neither, the name stays empty but
      // the line with the hours is still written.
      name = resource->get_Description();
    } else if (Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(requirement)) {
      if (Ref<IS95ResourceClass> resourceClass = byClass->get_ResourceClass()) name = resourceClass->get_Description();
    }
    const CString line = CString::Format(CString(u"{0} ({1})"), CObject(name),
                                         CObject(TdmMaster::FormatWorkingHours(requirement->get_Duration(), false, false)));
    // The break goes between lines only, so the text neither begins nor ends with one.
    text = CString::IsNullOrEmpty(text) ? line : CString::Concat(text, u"\r\n", line);
  }
  return text;
}

// Every change of the middle list goes through here, so that the side panes cannot keep the
// dependencies of a task no longer shown.
void TfrmResourceGraphDetail::ShowTasks(const Ref<IList>& tasks, int32_t current) {
  TasksView->set_DataList(tasks);
  // An index outside the list is ignored, and the row the grid chose on binding stays.
  if (tasks && current >= 0 && current < tasks->Count()) TasksView->set_Current(current);
  // Binding alone need not move the current row: the side panes follow the row shown.
  TasksViewCellChanged(nullptr, nullptr);
}

// Rebuilds everything that depends on the current row. It reads the row from the grid and ignores
// its arguments, which is why ShowTasks may pass null for both.
void TfrmResourceGraphDetail::TasksViewCellChanged(TObject*, CellChangedEventArgs*) {
  const int32_t current = TasksView->get_Current();
  Ref<IList> tasks = TasksView->get_DataList();
  // The index is checked against the list because a grid without a current row, or with a list
  // just replaced, need not have a matching item.
  Ref<ITask> task = tasks && current >= 0 && current < tasks->Count() ? TaskOf(tasks->get_Item(current)) : nullptr;
  // Set before the side lists are bound, since their cells look up task ids in this project.
  PaneProject_ = task ? task->get_Project() : nullptr;
  if (!task) {
    lblTaskDescription->clear();
    Predecessors->set_DataList(nullptr);
    Successors->set_DataList(nullptr);
  } else {
    lblTaskDescription->setText(internal::ToQString(task->ToString()));
    Predecessors->set_DataList(Query<IList>(task->get_Predecessors()));
    Successors->set_DataList(task->get_Successors());
  }
  // Must follow the binding, as it counts the rows of the lists just set.
  UpdateActions();
}

// A filter sees the event before the grid has painted, so the fitting is queued and runs once
// control is back in the event loop. FitPending_ merges the paints of the three grids into one
// run. The event is passed on, or the grids would stay blank.
bool TfrmResourceGraphDetail::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !FitPending_) {
    FitPending_ = true;
    QMetaObject::invokeMethod(this, [this] { GuardQtEntry([this] { FitPanes(); }); }, Qt::QueuedConnection);
  }
  return TAppForm::eventFilter(watched, event);
}

// Gives each pane the width of its columns, widening the form if the three do not fit. It does
// nothing while every pane is wide enough, so a split chosen by the user is kept as long as it
// cuts nothing off.
void TfrmResourceGraphDetail::FitPanes() {
  // Cleared first, so that paints caused by the resizing below can ask for another run.
  FitPending_ = false;
  QList<int> sizes;
  int needed = 0;
  for (TTreeControl* grid : {Predecessors, TasksView, Successors}) {
    // Room for the scroll bar is counted even when it is hidden, along with the frame on both
    // sides, so that its appearing covers no text.
    int width = grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    Ref<ITreeLayout> layout = grid->get_Layout();
    for (int32_t i = 0; layout && i < layout->get_Columns()->Count(); ++i)
      width += layout->get_Columns()->get_Item_layoutColumn(i)->get_Width();
    sizes << width;
    needed += width;
  }
  const QList<int> current = Splitter->sizes();
  bool cut = false;
  // One pane that is too narrow is enough. With needs of 200, 400 and 150 against 180, 420 and
  // 180, the first is cut and all three are set anew.
  for (int pane = 0; pane < 3; ++pane) cut = cut || sizes[pane] > current[pane];
  if (!cut) return;
  const int shown = std::accumulate(current.begin(), current.end(), 0);
  int available = shown;
  // For needs of 900 and 770 shown, the form should grow by 130; with room for just 50 on the
  // screen, 820 are available and the last branch shares them out.
  if (needed > shown) {
    const QScreen* where = screen();
    const QRect frame = frameGeometry();
    // Measured with the window frame, since the borders must fit on the screen too. Without a
    // screen the form grows by all it lacks.
    const int room = where ? where->availableGeometry().width() - frame.width() : needed - shown;
    // A form already wider than the screen gives a negative room. It is raised to 0, as clamp
    // requires a lower bound no greater than the upper.
    const int grow = std::clamp(needed - shown, 0, std::max(room, 0));
    resize(width() + grow, height());
    available += grow;
    // Grown to the right, it moves left as far as it must to stay on the screen: off its
    // edge, the successors and the Close button were out of reach.
    if (where) {
      const QRect area = where->availableGeometry();
      move(x() + Inside(frame.x(), frame.width() + grow, area.left(), area.right()) - frame.x(), y());
    }
  }
  if (available >= needed) {
    // What is left over goes to the task list in the middle.
    sizes[1] += available - needed;
  } else {
    // A screen too narrow for all three: the task list keeps its width, the side panes share
    // the rest by what they need.
    sizes[1] = std::min(sizes[1], available);
    // For needs of 200, 400 and 100 with 600 available, the middle keeps 400 and 200 are left; the
    // left pane gets 200 * 200 / 300 = 133 and the right one 67.
    const int sides = sizes[0] + sizes[2];
    const int rest = available - sizes[1];
    // The check avoids a division by zero when neither side needs any width.
    sizes[0] = sides > 0 ? rest * sizes[0] / sides : 0;
    // Taken as the remainder, so the pixel lost in the integer division is not missing from the
    // sum.
    sizes[2] = rest - sizes[0];
  }
  Splitter->setSizes(sizes);
}

// An arrow is enabled only if its pane has rows. Both buttons and the double clicks depend on this
// state, so it must be called whenever the side lists change.
void TfrmResourceGraphDetail::UpdateActions() {
  const auto filled = [](TTreeControl* grid) {
    Ref<IList> list = grid->get_DataList();
    return list && list->Count() > 0;
  };
  acLeft->setEnabled(filled(Predecessors));
  acRight->setEnabled(filled(Successors));
}

// Shows the tasks of a side pane in the middle, with the pane's current row as the new current
// task. The row is read before ShowTasks, which rebinds the side panes and with them the grid
// passed in.
void TfrmResourceGraphDetail::Navigate(TTreeControl* pane, bool predecessors) {
  Ref<IList> dependencies = pane->get_DataList();
  // A pane the user never clicked has no current row: its first row stands for it.
  const int32_t current = std::max(pane->get_Current(), 0);
  Ref<TTaskList> tasks;
  if (dependencies && dependencies->Count() > 0) {
    // One entry is added for each dependency, in the same order, so the row's index in the pane is
    // also its index in the new list.
    tasks = MakeRef<TTaskList>();
    for (int32_t i = 0; i < dependencies->Count(); ++i)
      tasks->Add(CObject(EndTask(DependencyOf(dependencies->get_Item(i)), predecessors, PaneProject_)));
  }
  ShowTasks(Query<IList>(tasks), current);
}

void TfrmResourceGraphDetail::acLeftExecute() { Navigate(Predecessors, true); }

void TfrmResourceGraphDetail::acRightExecute() { Navigate(Successors, false); }

// Fills both columns from the same row. A row without a task is left unformatted.
void TfrmResourceGraphDetail::TasksViewCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<ITask> task = TaskOf(e->get_DataItem());
  if (!task) return;
  // The resources column lists the requirements; the other column describes the task with its
  // planned dates and comments.
  const CString text = e->get_Cell()->get_Column() == ResourcesColumn_
                           ? ResourcesText(task)
                           : TResourceLoadCells::GetTaskDescription(
                                 task, Scheduler_, TaskShow(TaskShow::ScheduledDates | TaskShow::Comments));
  e->set_Value(CObject(text));
  // Tells the grid that the value set above is to be used as the finished text.
  e->set_FormattingApplied(true);
}

// The rows here are dependencies, not tasks, so the task at the far end is found first. Unlike in
// the middle, comments are not asked for, which keeps the side panes short.
void TfrmResourceGraphDetail::PredecessorsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<ITask> task = EndTask(DependencyOf(e->get_DataItem()), true, PaneProject_);
  if (!task) return;
  e->set_Value(CObject(TResourceLoadCells::GetTaskDescription(task, Scheduler_, TaskShow(TaskShow::ScheduledDates))));
  e->set_FormattingApplied(true);
}

// The counterpart for the right pane: false selects the successor's end of the dependency.
void TfrmResourceGraphDetail::SuccessorsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<ITask> task = EndTask(DependencyOf(e->get_DataItem()), false, PaneProject_);
  if (!task) return;
  e->set_Value(CObject(TResourceLoadCells::GetTaskDescription(task, Scheduler_, TaskShow(TaskShow::ScheduledDates))));
  e->set_FormattingApplied(true);
}

// Does the same as the left arrow, and the same condition holds: without predecessors, Navigate
// would replace the middle list with nothing.
void TfrmResourceGraphDetail::PredecessorsDoubleClick(TObject*, MouseEventArgs*) {
  if (acLeft->isEnabled()) acLeftExecute();
}

void TfrmResourceGraphDetail::SuccessorsDoubleClick(TObject*, MouseEventArgs*) {
  if (acRight->isEnabled()) acRightExecute();
}

}  // namespace zelqo
