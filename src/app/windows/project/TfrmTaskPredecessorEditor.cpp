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

#include "app/modules/DisplayNames.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/main/PanelAnimation.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "grid/editors/TDropDownEditor.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

Ref<TTreeColumn> AddColumn(TTreeControl* grid, const char16_t* caption, const char16_t* property) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(CString(caption));
  column->set_PropertyName(CString(property));
  grid->get_Columns()->Add(CObject::FromInterface(Ref<ITreeColumn>(column)));
  return column;
}

TTreeControl* NewGrid(QWidget* parent, const char* name) {
  auto* grid = new TTreeControl(parent);
  grid->setObjectName(QString::fromUtf8(name));
  grid->set_AllowUserToAddRows(false);
  grid->set_AllowUserToDeleteRows(false);
  grid->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  return grid;
}

bool IsCaption(const Ref<ITreeCell>& cell, const char16_t* caption) {
  return CString::Equals(cell->get_Column()->get_Caption(), CString(caption));
}

// The relation cell's drop-down: a typed text goes through the grid's parsing before the
// edit ends, so that only a relation's full text is stored and any other text keeps the cell
// in edit (the plain drop-down stores what it holds unparsed: it expects values taken from
// its list).
class TRelationEditor : public TDropDownEditor {
 public:
  using TDropDownEditor::TDropDownEditor;

  bool EndEdit() override {
    CObject value = get_Value();
    if (value.GetKind() == System_String) {
      if (!ParseValue(value)) return false;
      set_Value(value);
    }
    return TDropDownEditor::EndEdit();
  }
};

}  // namespace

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
  PredecessorSelectionList = NewGrid(pnlAvailableTasks, "PredecessorSelectionList");
  PredecessorSelectionList->set_Options(TreeOptions{TreeOption_ReadOnly, TreeOption_ShowHeaders});
  AddColumn(PredecessorSelectionList, u"ID", u"ID")->set_ReadOnly(true);
  AddColumn(PredecessorSelectionList, u"Description", u"Description")->set_ReadOnly(true);
  PredecessorSelectionList->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskPredecessorEditor::PredecessorSelectionListCellFormatting>(this));
  list->addWidget(PredecessorSelectionList, 1);
  available->addLayout(list, 1);
  acAddPredecessor = new QAction(QStringLiteral(">>"), this);
  acAddPredecessor->setObjectName(QStringLiteral("acAddPredecessor"));
  acAddPredecessor->setToolTip(QStringLiteral("Add relation"));
  acDeletePredecessor = new QAction(QStringLiteral("<<"), this);
  acDeletePredecessor->setObjectName(QStringLiteral("acDeletePredecessor"));
  acDeletePredecessor->setToolTip(QStringLiteral("Remove relation"));
  auto* buttons = new QVBoxLayout();
  btnAdd = new QToolButton(pnlAvailableTasks);
  btnAdd->setDefaultAction(acAddPredecessor);
  btnDelete = new QToolButton(pnlAvailableTasks);
  btnDelete->setDefaultAction(acDeletePredecessor);
  buttons->addStretch(1);
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnDelete);
  buttons->addStretch(1);
  available->addLayout(buttons);

  auto* relations = new QWidget(Splitter1);
  auto* relationsLayout = new QVBoxLayout(relations);
  relationsLayout->setContentsMargins(0, 4, 4, 4);
  relationsLayout->addWidget(new QLabel(QStringLiteral("Predecessor relations"), relations));
  TaskPredecessors = NewGrid(relations, "TaskPredecessors");
  TaskPredecessors->set_Options(TreeOptions{TreeOption_ShowHeaders});
  AddColumn(TaskPredecessors, u"ID", u"PredecessorID")->set_Selectable(false);
  AddColumn(TaskPredecessors, u"Predecessor", u"PredecessorID");
  AddColumn(TaskPredecessors, u"Relation", u"Relation");
  AddColumn(TaskPredecessors, u"Lag", u"Lag");
  TaskPredecessors->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskPredecessorEditor::TaskPredecessorsCellFormatting>(this));
  TaskPredecessors->set_CellParsing(CellParsingEvent::Of<&TfrmTaskPredecessorEditor::TaskPredecessorsCellParsing>(this));
  TaskPredecessors->set_EditStart(StartEditEvent::Of<&TfrmTaskPredecessorEditor::TaskPredecessorsEditStart>(this));
  TaskPredecessors->installEventFilter(this);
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

  if (TMainForm* main = MainForm()) {
    QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    move(PlaceBeside(main->frameGeometry(), width(), screen ? screen->geometry().width() : INT32_MAX));
  }
  UpdateActions();
}

TfrmTaskPredecessorEditor::~TfrmTaskPredecessorEditor() { set_DataModule(nullptr); }

QPoint TfrmTaskPredecessorEditor::PlaceBeside(const QRect& mainWindow, int editorWidth, int screenWidth) {
  int left = mainWindow.left() + mainWindow.width();
  if (left + editorWidth > screenWidth) left = screenWidth - editorWidth;
  return QPoint(left, mainWindow.top() + 20);
}

void TfrmTaskPredecessorEditor::set_DataModule(const Ref<TGanttDataModule>& value) {
  if (DataModule_ == value) return;
  DataModule_ = value;
  if (value) {
    TaskPredecessors->set_DataModelView(value->ProjectDataModel->DataModelView());
    TaskPredecessors->set_DataPropertyName(CString(u"Predecessors"));
  } else {
    TaskPredecessors->set_DataModelView(nullptr);
  }
  RefreshAvailableTasks();
}

Ref<ITask> TfrmTaskPredecessorEditor::get_Task() {
  if (!DataModule_) return nullptr;
  Ref<IDataModelView> view = DataModule_->ProjectDataModel->DataModelView();
  Ref<IDataModelCurrencyManager> currency = view->get_CurrencyManager();
  const int32_t current = currency ? currency->get_Current() : -1;
  if (current < 0 || current >= view->get_Rows()->Count()) return nullptr;
  return Query<ITask>(view->get_Rows()->get_RowView(current)->get_Row()->get_Data().ToInterface());
}

void TfrmTaskPredecessorEditor::RefreshAvailableTasks() {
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
  UpdateActions();
}

void TfrmTaskPredecessorEditor::UpdateActions() {
  acAddPredecessor->setEnabled(!PredecessorSelectionList->get_DataItem().IsNull());
  acDeletePredecessor->setEnabled(TaskPredecessors->get_Current() >= 0);
}

void TfrmTaskPredecessorEditor::acAddPredecessorExecute() {
  Ref<ITask> task = get_Task();
  Ref<ITask> predecessor = Query<ITask>(PredecessorSelectionList->get_DataItem().ToInterface());
  if (!task || !predecessor) return;
  Ref<ITaskDependency> dependency = Factory::Instance()->CreateTaskDependency(
      CObject(), CObject(predecessor), CObject(task), DependencyType::FromInteger(0), CTimeSpan(int64_t{0}));
  task->get_Predecessors()->Add(dependency);
  RefreshAvailableTasks();
}

void TfrmTaskPredecessorEditor::acDeletePredecessorExecute() {
  if (TaskPredecessors->get_Current() < 0) return;
  TaskPredecessors->get_View()->DeleteRow();
  RefreshAvailableTasks();
}

void TfrmTaskPredecessorEditor::PredecessorSelectionListCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  // The listed tasks' ID and Description, read from the task itself.
  const CObject item = e->get_DataItem();
  Ref<ITask> task = item.GetKind() == System_Interface ? Query<ITask>(item.ToInterface()) : nullptr;
  if (!task) return;
  e->set_Value(IsCaption(e->get_Cell(), u"ID") ? task->get_ID() : CObject(task->get_Description()));
  e->set_FormattingApplied(true);
}

void TfrmTaskPredecessorEditor::TaskPredecessorsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  if (IsCaption(e->get_Cell(), u"ID")) {
    Ref<ITask> predecessor =
        e->get_Value().IsNull() ? nullptr : Query<ITask>(e->get_Value().ToInterface());
    if (!predecessor) return;
    e->set_Value(predecessor->get_ID());
    e->set_FormattingApplied(true);
  } else if (IsCaption(e->get_Cell(), u"Relation")) {
    Ref<CHashtable> names = DependencyTypeNames();
    if (!names || e->get_Value().IsNull()) return;
    e->set_Value(names->get_Item(e->get_Value()));
    e->set_FormattingApplied(true);
  }
}

void TfrmTaskPredecessorEditor::TaskPredecessorsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  if (!CString::Equals(e->get_Cell()->get_Column()->get_PropertyName(), CString(u"Relation"))) return;
  e->set_DataIsValid(false);
  Ref<CHashtable> names = DependencyTypeNames();
  if (!names) return;
  const CString text = e->get_Value().ToString();
  for (Ref<IEnumerator> k = names->Keys()->GetEnumerator(); k->MoveNext();) {
    if (!CString::Equals(names->get_Item(k->Current()).ToString(), text)) continue;
    e->set_Value(k->Current());
    e->set_DataIsValid(true);
    return;
  }
}

void TfrmTaskPredecessorEditor::TaskPredecessorsEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (CString::Equals(e->get_Cell()->get_Column()->get_PropertyName(), CString(u"PredecessorID"))) {
    e->AllowEditing = false;
  } else if (IsCaption(e->get_Cell(), u"Relation")) {
    auto texts = MakeRef<CArrayList>();
    if (Ref<CHashtable> names = DependencyTypeNames())
      for (Ref<IEnumerator> v = names->Values()->GetEnumerator(); v->MoveNext();) texts->Add(v->Current());
    texts->Sort();
    e->PickList = texts;
    Ref<TRelationEditor> editor = TCellEditor::New<TRelationEditor>(
        TaskPredecessors, Ref<ICellEditorSink>::Retain(static_cast<ICellEditorSink*>(TaskPredecessors)));
    editor->set_PickList(texts);
    e->Editor = editor;
  }
}

void TfrmTaskPredecessorEditor::ActiveWindowChanged(QWidget* window) {
  if (IsHiding_) return;
  QWidget* form = window;
  if (auto* host = dynamic_cast<TfrmDockHost*>(window)) form = host->DockedForm();
  auto* gantt = dynamic_cast<TfrmDockableGantt*>(form);
  set_DataModule(gantt ? gantt->get_GanttData() : nullptr);
}

bool TfrmTaskPredecessorEditor::event(QEvent* e) {
  if (e->type() == ActiveWindowChangedEvent::EventType) {
    ActiveWindowChanged(static_cast<ActiveWindowChangedEvent*>(e)->Window());
    return true;
  }
  if (e->type() == QEvent::WindowActivate) {
    IsHiding_ = false;
    if (DataModule_) {
      ShowPanelAnimated(pnlAvailableTasks, PanelAlign::Left);
      RefreshAvailableTasks();
    }
  } else if (e->type() == QEvent::WindowDeactivate && !IsHiding_) {
    HidePanelAnimated(pnlAvailableTasks, PanelAlign::Left);
  }
  return TAppForm::event(e);
}

bool TfrmTaskPredecessorEditor::eventFilter(QObject* watched, QEvent* e) {
  // Pointing at the relations brings the editor forward with its task list.
  if (watched == TaskPredecessors && e->type() == QEvent::Enter && !isActiveWindow()) {
    activateWindow();
    TaskPredecessors->setFocus();
  }
  if (watched == TaskPredecessors && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease))
    UpdateActions();
  return TAppForm::eventFilter(watched, e);
}

void TfrmTaskPredecessorEditor::hideEvent(QHideEvent* e) {
  IsHiding_ = true;
  TAppForm::hideEvent(e);
}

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
