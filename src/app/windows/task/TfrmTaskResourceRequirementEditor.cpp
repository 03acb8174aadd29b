/*
 * Builds the tool window in which a task's resource requirements are edited, and keeps it bound to
 * the Gantt window that is active. The constructor assembles a list of available resources,
 * buttons to add and delete, a requirement grid above a condition grid, and a hidden panel with
 * its own dataset for the load offset. A change of the active window arrives in event, which
 * passes it to ActiveWindowChanged; that finds the Gantt's module, or null, and set_DataModule
 * rebinds the requirement grid. The flag IsHiding_ suspends this while the editor is hidden.
 * Teardown relies on order: handlers are removed first, then the dataset is closed, then the
 * module is released.
 */
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"

#include <mutex>

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDropDownComboBox.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/internal/EscapeCloses.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/task/RequirementConditionItem.h"
#include "data/TListDataset.h"
#include "data/dataset/TField.h"
#include "forms/UnhandledException.h"

namespace zelqo {

namespace {

// The design's client area, made narrower when the editor is created.
constexpr int DesignWidth = 754;
constexpr int DesignHeight = 400;
constexpr int NarrowedBy = 150;
// The editor's top below the main window's.
constexpr int BelowMainWindow = 50;

using internal::AddColumn;
using internal::NewEditableGrid;

// Returns the panel and passes its layout back through the reference, so the caller can add its
// own widgets below the title. The panel belongs to the given parent.
QWidget* TitledPanel(QWidget* parent, const char* title, QVBoxLayout*& layout) {
  auto* panel = new QWidget(parent);
  layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(QString::fromUtf8(title), panel));
  return panel;
}

// The ids follow the order of the captions, starting at 0: "Front", "Back", "Spread" become 0, 1
// and 2. Reordering the captions therefore changes the ids.
QGroupBox* RadioGroup(QWidget* parent, const char* title, std::initializer_list<const char*> items) {
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QVBoxLayout(group);
  auto* buttons = new QButtonGroup(group);
  int id = 0;
  for (const char* item : items) {
    auto* radio = new QRadioButton(QString::fromUtf8(item), group);
    buttons->addButton(radio, id++);
    layout->addWidget(radio);
  }
  return group;
}

}  // namespace

TfrmTaskResourceRequirementEditor::TfrmTaskResourceRequirementEditor(QWidget* owner)
    : TAppForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      Components_(std::make_unique<platform::TComponent>(nullptr)),
      AvailableItems_(MakeRef<CArrayList>()),
      ConditionItems_(MakeRef<CArrayList>()) {
  // The condition grid reads its rows' published properties.
  static std::once_flag registered;
  // Runs once in the process, however many editors are created, and before the condition grid is
  // built below.
  std::call_once(registered, RegisterRequirementConditionItemClass);
  setObjectName(QStringLiteral("frmTaskResourceRequirementEditor"));
  setWindowTitle(QStringLiteral("Resource requirements"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(DesignWidth, DesignHeight);
  UseApplicationBackground();

  acAdd = new QAction(QStringLiteral(">>"), this);
  acAdd->setObjectName(QStringLiteral("acAdd"));
  acAdd->setToolTip(QStringLiteral("Add new resource class"));
  acDelete = new QAction(QStringLiteral("<<"), this);
  acDelete->setObjectName(QStringLiteral("acDelete"));
  acDelete->setToolTip(QStringLiteral("Delete resource class"));
  acDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // A shortcut works only for an action that sits on a widget. Here that is the window itself, so
  // Ctrl+Delete does not depend on the button that shows the action.
  addAction(acDelete);
  // Qt does not support exceptions thrown out of a slot or event handler, so the code entered from
  // Qt here runs inside GuardQtEntry.
  connect(acAdd, &QAction::triggered, this, [this] { GuardQtEntry([this] { acAddExecute(); }); });
  connect(acDelete, &QAction::triggered, this, [this] { GuardQtEntry([this] { acDeleteExecute(); }); });

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateAvailableList();
  layout->addWidget(pnlAvailableResources);
  auto* buttons = new QVBoxLayout();
  btnAdd = new QToolButton(this);
  btnAdd->setObjectName(QStringLiteral("btnAdd"));
  // The button takes its text, tool tip and enabled state from the action and triggers it when
  // clicked, so disabling the action is enough to disable the button.
  btnAdd->setDefaultAction(acAdd);
  btnDelete = new QToolButton(this);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnDelete->setDefaultAction(acDelete);
  buttons->addStretch(1);
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnDelete);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  CreateRequirementGrid(Splitter1);
  CreateConditionGrid(Splitter1);
  // The two heights add up to the design height of 400; QSplitter treats them as proportions when
  // the real height differs.
  Splitter1->setSizes({220, 180});
  layout->addWidget(Splitter1, 1);
  // The panel stays hidden and joins no layout, but it must be created all the same:
  // set_DataModule and the destructor use the dataset made in it.
  CreateLoadPanel();

  // The design is made narrower when the editor is created.
  resize(DesignWidth - NarrowedBy, DesignHeight);
  if (TMainForm* main = MainForm()) {
    QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    // Without a screen INT32_MAX takes the place of its width, so the editor is not pulled back
    // from a right edge.
    move(Placement(main->frameGeometry(), width(), screen ? screen->geometry().width() : INT32_MAX));
  }
  // These two calls come last, when the widgets, grids and dataset all exist.
  ResetImplementingResource();
  RefreshAvailableList();
}

TfrmTaskResourceRequirementEditor::~TfrmTaskResourceRequirementEditor() {
  // The items are reference counted and may outlive the editor; a handler left in them would call
  // into a destroyed object. Items without the interface have nothing to remove and are skipped.
  for (int32_t i = 0; i < ConditionItems_->Count(); ++i)
    if (Ref<INotifyPropertyChanged> item = Query<INotifyPropertyChanged>(ConditionItems_->get_Item(i).ToInterface()))
      item->get_PropertyChanged()->Remove(
          PropertyChangedEventHandlerProc::Of<&TfrmTaskResourceRequirementEditor::ItemPropertyChanged>(this));
  // Closing fires BeforeClose and with it StoreLoadOffset, so it happens while the edit box and
  // the module are still there.
  ResourceRequirementPropertiesDataset->Close();
  set_DataModule(nullptr);
}

// Puts the editor to the right of the main window, or flush with the monitor's right edge if it
// would stick out. With a main window at left 100, top 20 and 1200 wide, an editor of 604 goes to
// (1300, 70) on a monitor of 1920. On one of 1600 it would end at 1904, so its left becomes 1600 -
// 604 = 996 and it overlaps the main window.
QPoint TfrmTaskResourceRequirementEditor::Placement(const QRect& mainWindow, int editorWidth, int monitorWidth) {
  int left = mainWindow.left() + mainWindow.width();
  if (left + editorWidth > monitorWidth) left = monitorWidth - editorWidth;
  return QPoint(left, mainWindow.top() + BelowMainWindow);
}

void TfrmTaskResourceRequirementEditor::CreateAvailableList() {
  pnlAvailableResources = new QWidget(this);
  pnlAvailableResources->setObjectName(QStringLiteral("pnlAvailableResources"));
  pnlAvailableResources->setFixedWidth(180);
  auto* layout = new QVBoxLayout(pnlAvailableResources);
  layout->setContentsMargins(4, 4, 0, 4);
  auto* choice = new QHBoxLayout();
  SelectResources = new QRadioButton(QStringLiteral("Resources"), pnlAvailableResources);
  SelectResources->setObjectName(QStringLiteral("SelectResources"));
  SelectResources->setChecked(true);
  SelectClasses = new QRadioButton(QStringLiteral("Classes"), pnlAvailableResources);
  SelectClasses->setObjectName(QStringLiteral("SelectClasses"));
  choice->addWidget(SelectResources);
  choice->addWidget(SelectClasses);
  layout->addLayout(choice);
  // clicked comes from a user's click and not from setChecked, so the preselection above causes no
  // refresh before the grid exists. It also fires once per choice, where toggled would fire for
  // both buttons.
  for (QRadioButton* radio : {SelectResources, SelectClasses})
    connect(radio, &QRadioButton::clicked, this, [this] { GuardQtEntry([this] { RefreshAvailableList(); }); });
  ResourceSelectionTree = NewEditableGrid(pnlAvailableResources, "ResourceSelectionTree");
  ResourceSelectionTree->set_Options(TreeOptions{TreeOption_ReadOnly});
  Ref<TTreeColumn> resource = AddColumn(ResourceSelectionTree, MakeRef<TTreeColumn>(), u"Resource", u"Description");
  resource->get_Css()->set_CssClass(CString(u"hierarchy"));
  ResourceSelectionTree->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmTaskResourceRequirementEditor::ResourceSelectionTreeCellFormatting>(this));
  ResourceSelectionTree->set_CellChanged(
      CellChangedEvent::Of<&TfrmTaskResourceRequirementEditor::ResourceSelectionTreeCellChanged>(this));
  layout->addWidget(ResourceSelectionTree, 1);
}

void TfrmTaskResourceRequirementEditor::CreateRequirementGrid(QWidget* parent) {
  QVBoxLayout* layout = nullptr;
  pnlResourceRequirements = TitledPanel(parent, "Assigned resources", layout);
  pnlResourceRequirements->setObjectName(QStringLiteral("pnlResourceRequirements"));
  cbImplementingResource = new TDropDownComboBox(pnlResourceRequirements);
  cbImplementingResource->setObjectName(QStringLiteral("cbImplementingResource"));
  cbImplementingResource->setToolTip(QStringLiteral("Use this combobox to select a resource for the class selected"));
  cbImplementingResource->OnDropDown = [this] { cbImplementingResourceDropDown(); };
  cbImplementingResource->OnExit = [this] { cbImplementingResourceExit(); };
  // activated reports a choice made by the user; filling or resetting the box from code does not
  // reach this handler.
  connect(cbImplementingResource, &QComboBox::activated, this,
          [this](int index) { GuardQtEntry([this, index] { cbImplementingResourceChange(index); }); });
  layout->addWidget(cbImplementingResource);

  ResourceRequirementGrid = NewEditableGrid(pnlResourceRequirements, "ResourceRequirementGrid");
  ResourceRequirementGrid->installEventFilter(new internal::EscapeCloses(*this, *ResourceRequirementGrid));
  ResourceRequirementGrid->set_Options(TreeOptions{TreeOption_ShowHeaders});
  // The grid changes a loaded project: a background reader sees each change whole.
  ResourceRequirementGrid->set_ChangeGuard(MakeRef<MasterDataChangeGuard>());
  // The indicator column has no property behind it, hence the null name, and the cursor cannot be
  // put on it.
  AddColumn(ResourceRequirementGrid, MakeRef<TTreeIndicatorColumn>(), u"*", nullptr)->set_Selectable(false);
  AddColumn(ResourceRequirementGrid, MakeRef<TTreeColumn>(), u"Resource", u"ResourceSelection")
      ->get_Css()
      ->set_CssStyle(CString(u"min-width: 150px"));
  AddColumn(ResourceRequirementGrid, MakeRef<TTreeColumn>(), u"Duration", u"Duration");
  AddColumn(ResourceRequirementGrid, MakeRef<TTreeColumn>(), u"Units", u"Units");
  using Self = TfrmTaskResourceRequirementEditor;
  ResourceRequirementGrid->set_CellFormatting(CellFormattingEvent::Of<&Self::ResourceRequirementGridCellFormatting>(this));
  ResourceRequirementGrid->set_CellParsing(CellParsingEvent::Of<&Self::ResourceRequirementGridCellParsing>(this));
  ResourceRequirementGrid->set_EditRowStart(RowEditEvent::Of<&Self::ResourceRequirementGridRowEditStart>(this));
  ResourceRequirementGrid->set_DataSourceChanged(
      EventHandlerProc::Of<&Self::ResourceRequirementGridDataSourceChanged>(this));
  ResourceRequirementGrid->set_CellChanged(CellChangedEvent::Of<&Self::ResourceRequirementGridCellChanged>(this));
  internal::KeepCellsFilled(ResourceRequirementGrid);
  layout->addWidget(ResourceRequirementGrid, 1);
}

// Lays out the columns without giving the grid any rows. The property names must match those
// published by the row class registered in the constructor.
void TfrmTaskResourceRequirementEditor::CreateConditionGrid(QWidget* parent) {
  QVBoxLayout* layout = nullptr;
  QWidget* panel = TitledPanel(parent, "Resource class properties", layout);
  RequirementProperties = NewEditableGrid(panel, "RequirementProperties");
  RequirementProperties->set_Options(TreeOptions{TreeOption_ShowHeaders});
  // Property and unit of measure describe the condition and are read-only; operator and value are
  // the two columns that accept input.
  AddColumn(RequirementProperties, MakeRef<TTreeColumn>(), u"Property", u"PropertyClass")->set_ReadOnly(true);
  AddColumn(RequirementProperties, MakeRef<TTreeColumn>(), u"Operator", u"PropertyOperator");
  AddColumn(RequirementProperties, MakeRef<TTreeColumn>(), u"Value", u"Value")
      ->get_Css()
      ->set_CssStyle(CString(u"min-width: 150px"));
  AddColumn(RequirementProperties, MakeRef<TTreeColumn>(), u"Unit of measure", u"UnitOfMeasure")->set_ReadOnly(true);
  RequirementProperties->set_CellParsing(
      CellParsingEvent::Of<&TfrmTaskResourceRequirementEditor::RequirementPropertiesCellParsing>(this));
  RequirementProperties->set_EditStart(
      StartEditEvent::Of<&TfrmTaskResourceRequirementEditor::RequirementPropertiesEditStart>(this));
  layout->addWidget(RequirementProperties, 1);
}

void TfrmTaskResourceRequirementEditor::CreateLoadPanel() {
  Panel5 = new QWidget(this);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  Panel5->setVisible(false);
  auto* layout = new QVBoxLayout(Panel5);
  layout->addWidget(new QLabel(QStringLiteral("Task load offset"), Panel5));
  edLoadOffset = new QLineEdit(Panel5);
  edLoadOffset->setObjectName(QStringLiteral("edLoadOffset"));
  layout->addWidget(edLoadOffset);
  rgScheduleAcrossShifts = RadioGroup(Panel5, "Schedule across shifts", {"Default", "Allow", "Deny"});
  rgScheduleAcrossShifts->setObjectName(QStringLiteral("rgScheduleAcrossShifts"));
  layout->addWidget(rgScheduleAcrossShifts);
  rgLoading = RadioGroup(Panel5, "Task load alignment", {"Front", "Back", "Spread"});
  rgLoading->setObjectName(QStringLiteral("rgLoading"));
  layout->addWidget(rgLoading);

  // Dataset and fields are created with Components_ as their owner, not a Qt parent, so they do
  // not go away with the panel's widgets.
  ResourceRequirementPropertiesDataset = new TListDataset(Components_.get());
  struct FieldShape {
    const char16_t* Name;
    TFieldType Type;
    int32_t Size;
  };
  for (const FieldShape& shape : {FieldShape{u"Loading", ftWideString, 0}, FieldShape{u"LoadingOffset", ftLargeint, 0},
                                FieldShape{u"ScheduleAcrossShifts", ftWideString, 50}}) {
    auto* field = new TField(Components_.get(), shape.Type);
    // Name and size are set before the field is attached to the dataset.
    field->SetFieldName(CString(shape.Name));
    field->SetSize(shape.Size);
    field->SetDataSet(ResourceRequirementPropertiesDataset);
  }
  // The edit box is a plain QLineEdit, not bound to the dataset, and these three hooks keep the
  // two in step: the offset of the record being left is stored before a move or a close, and the
  // new record's offset is shown after a move.
  ResourceRequirementPropertiesDataset->AfterScroll = [this](TDataSet*) { ShowLoadOffset(); };
  ResourceRequirementPropertiesDataset->BeforeScroll = [this](TDataSet*) { StoreLoadOffset(); };
  ResourceRequirementPropertiesDataset->BeforeClose = [this](TDataSet*) { StoreLoadOffset(); };
  // textEdited is sent for typing only; text set from code does not open an edit.
  connect(edLoadOffset, &QLineEdit::textEdited, this, [this] {
    GuardQtEntry([this] {
      TListDataset* dataSet = ResourceRequirementPropertiesDataset;
      // The first key stroke moves the dataset from browse to edit and later ones find it there
      // already. While UpdateCount_ is not zero, or the dataset is closed, typing leaves it alone.
      if (UpdateCount_ == 0 && dataSet->Active() && dataSet->State() == dsBrowse) dataSet->Edit();
    });
  });
  // Stores when Return is pressed or the box loses the focus, so a value is not kept waiting for
  // the next scroll or close.
  connect(edLoadOffset, &QLineEdit::editingFinished, this, [this] { GuardQtEntry([this] { StoreLoadOffset(); }); });
}

void TfrmTaskResourceRequirementEditor::set_DataModule(const Ref<TGanttDataModule>& value) {
  // Returning to the same Gantt window ends here, so the dataset stays open and the grid keeps its
  // binding.
  if (DataModule_ == value) return;
  // Must come before the assignment: closing stores the pending offset through BeforeClose, and
  // DataModule_ still holds the module being left at that moment.
  ResourceRequirementPropertiesDataset->Close();
  DataModule_ = value;
  if (value) {
    ResourceRequirementGrid->set_DataModelView(value->ProjectDataModel->DataModelView());
    ResourceRequirementGrid->set_DataPropertyName(CString(u"ResourceRequirements"));
  } else {
    ResourceRequirementGrid->set_DataModelView(nullptr);
  }
  // Runs for null too, so the list of available resources also follows when no module is left.
  RefreshAvailableList();
}

void TfrmTaskResourceRequirementEditor::ActiveWindowChanged(QWidget* window) {
  if (IsHiding_) return;
  QWidget* form = window;
  // When the Gantt is docked, the active window is its host, so the search goes on with the form
  // docked inside.
  if (auto* host = dynamic_cast<TfrmDockHost*>(window)) form = host->DockedForm();
  auto* gantt = dynamic_cast<TfrmDockableGantt*>(form);
  // A window that holds no Gantt, or no window at all, unbinds the editor: dynamic_cast of a null
  // pointer gives null.
  set_DataModule(gantt ? gantt->get_GanttData() : nullptr);
}

bool TfrmTaskResourceRequirementEditor::event(QEvent* e) {
  if (e->type() == ActiveWindowChangedEvent::EventType) {
    // The type check above makes the static_cast valid. The event is fully handled here and does
    // not go on to TAppForm.
    GuardQtEntry([&] { ActiveWindowChanged(static_cast<ActiveWindowChangedEvent*>(e)->Window()); });
    return true;
  }
  // Activation ends the hidden state, so later window changes rebind again; the event itself still
  // goes on to the base class.
  if (e->type() == QEvent::WindowActivate) IsHiding_ = false;
  return TAppForm::event(e);
}

void TfrmTaskResourceRequirementEditor::showEvent(QShowEvent* e) {
  // Showing a window activates it.
  IsHiding_ = false;
  TAppForm::showEvent(e);
}

void TfrmTaskResourceRequirementEditor::hideEvent(QHideEvent* e) {
  // Hiding can make another window active. With the flag set before the base handler runs, that
  // change does not take the module away.
  IsHiding_ = true;
  TAppForm::hideEvent(e);
}

}  // namespace zelqo
