/*
 * Joins an item grid, a tool bar and a property editor over one list. set_List hands the list to
 * the grid, whose CellChanged event passes the current item on to the property editor. Delete and
 * Move change the list itself, while AddNew goes through the grid's row list. A list that
 * announces changes is followed through its event; for one that does not, ListChangedUnannounced
 * updates the grid. Modified_ collects edits from both sides, and set_List does not reset it.
 */
#include "grid/collection/TCollectionEditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "drawing/HBitmap.h"
#include "drawing/SystemFonts.h"
#include "framework/resources/CBitmap.h"
#include "grid/TTreeControl.h"
#include "grid/TTreeRowList.h"
#include "grid/column/TTreeColumn.h"
#include "grid/properties/TPropertyEditor.h"

namespace zelqo {

namespace {

// InsertPosition 2: after the current row.
constexpr InsertPosition InsertAfter{2};

QIcon ResourceIcon(const char16_t* name) {
  Ref<CBitmap> bitmap = CBitmap::FromResource(CString(u"Zelqo_Controls.bpl"), CString(name));
  return QIcon(QPixmap::fromImage(GetHBitmap(*bitmap)));
}

// The panel takes ownership of layout, and parent owns the panel. The caller still has to add the
// panel to an outer layout.
QWidget* Panel(QWidget* parent, QBoxLayout* layout) {
  auto* panel = new QWidget(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  panel->setLayout(layout);
  return panel;
}

// Wraps an interface item anew from its interface pointer; values of other kinds pass through
// unchanged. Because of this, OnCellChanged compares the objects behind the values.
CObject AsInterfaceValue(const CObject& item) {
  return item.GetKind() == System_Interface ? CObject(item.ToInterface()) : item;
}

}  // namespace

TCollectionEditor::TCollectionEditor(QWidget* parent) : QWidget(parent) {
  resize(604, 401);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // A plain child widget does not paint its palette background unless this is set.
  setAutoFillBackground(true);
  setFont(SystemFonts::DefaultFont()->GetNativeFont());

  auto* frame = new QHBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);

  pnlDataModelColumns_ = Panel(this, new QVBoxLayout);
  pnlDataModelColumns_->setFixedWidth(233);
  ToolBar1_ = new QToolBar(pnlDataModelColumns_);
  ToolBar1_->setIconSize(QSize(16, 16));
  pnlDataModelColumns_->layout()->addWidget(ToolBar1_);
  ListItemsControl_ = new TTreeControl(pnlDataModelColumns_);
  ListItemsControl_->SetName(u"ListItemsControl");
  pnlDataModelColumns_->layout()->addWidget(ListItemsControl_);
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(CString(u"Collection items"));
  column->set_PropertyName(CString(TTreeRowList::ObjectPropertyName));
  column->get_Css()->set_CssStyle(CString(u"min-height: 17px"));
  ListItemsControl_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  // Connected before any list is set, so the first current cell already fills the property editor.
  ListItemsControl_->set_CellChanged(CellChangedEvent::Of<&TCollectionEditor::OnCellChanged>(this));
  frame->addWidget(pnlDataModelColumns_);

  auto* gap = new QWidget(this);  // Panel4
  gap->setFixedWidth(4);
  frame->addWidget(gap);

  pnlProperties_ = Panel(this, new QVBoxLayout);
  pnlColumnProperties_ = Panel(pnlProperties_, new QVBoxLayout);
  pnlProperties_->layout()->addWidget(pnlColumnProperties_);
  Panel1_ = new QLabel(QStringLiteral("Properties"), pnlColumnProperties_);
  QFont bold = font();
  bold.setBold(true);
  Panel1_->setFont(bold);
  Panel1_->setFixedHeight(22);
  Panel1_->setContentsMargins(3, 3, 3, 3);
  Panel1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pnlColumnProperties_->layout()->addWidget(Panel1_);
  ColumnPropertyEditor_ = new TPropertyEditor(pnlColumnProperties_);
  ColumnPropertyEditor_->setObjectName(QStringLiteral("__ColumnPropertyEditor__"));
  // Only notes that a value was edited; the value and the flag passed in stay as they are.
  ColumnPropertyEditor_->set_OnUpdateValueEvent(
      [this](TPropertyEditor*, const CString&, CObject&, bool&) { Modified_ = true; });
  pnlColumnProperties_->layout()->addWidget(ColumnPropertyEditor_);
  // The stretch gives this side the remaining width: at 604 pixels, 604 - 233 - 4 = 367.
  frame->addWidget(pnlProperties_, 1);

  BuildActions();
  // No list is set yet, so this disables all four actions.
  UpdateActions();
}

// The list can outlive the editor and must not keep a handler that points to it.
TCollectionEditor::~TCollectionEditor() { Listen(false); }

void TCollectionEditor::BuildActions() {
  acAddNew_ = new QAction(ResourceIcon(u"COLLECTION_ADD"), QStringLiteral("Add new"), this);
  acDelete_ = new QAction(ResourceIcon(u"COLLECTION_DELETE"), QStringLiteral("Delete"), this);
  acMoveUp_ = new QAction(ResourceIcon(u"COLLECTION_UP"), QStringLiteral("acMoveUp"), this);
  acMoveDown_ = new QAction(ResourceIcon(u"COLLECTION_DOWN"), QStringLiteral("acMoveDown"), this);
  acAddNew_->setObjectName(QStringLiteral("acAddNew"));
  acDelete_->setObjectName(QStringLiteral("acDelete"));
  acMoveUp_->setObjectName(QStringLiteral("acMoveUp"));
  acMoveDown_->setObjectName(QStringLiteral("acMoveDown"));
  // Ctrl+Delete anywhere in the frame deletes the item, ahead of the item grid's own key.
  acDelete_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  acDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The shortcut's scope is the widget the action is added to and its children. On the tool bar
  // alone, the key would not work from the grid.
  addAction(acDelete_);
  ToolBar1_->addAction(acAddNew_);
  ToolBar1_->addAction(acDelete_);
  ToolBar1_->addSeparator();
  ToolBar1_->addAction(acMoveUp_);
  ToolBar1_->addAction(acMoveDown_);
  connect(acAddNew_, &QAction::triggered, this, [this] { AddNew(); });
  connect(acDelete_, &QAction::triggered, this, [this] { Delete(); });
  connect(acMoveUp_, &QAction::triggered, this, [this] { Move(-1); });
  connect(acMoveDown_, &QAction::triggered, this, [this] { Move(1); });
}

void TCollectionEditor::set_List(const Ref<IList>& value) {
  // Must run while ListEvents_ still belongs to the old list.
  Listen(false);
  // Set before the grid is initialized, because OnCellChanged reads List_ when the first row
  // becomes current.
  List_ = value;
  ListItemsControl_->set_Data(value);
  // The row list is made now (and the first item shown), so the actions see the rows.
  ListItemsControl_->Initialize();
  Listen(true);
  UpdateActions();
}

void TCollectionEditor::Listen(bool add) {
  // Built the same way for both directions, so Remove finds the handler that Add registered.
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TCollectionEditor::OnListChanged>(this);
  if (!add) {
    if (ListEvents_) ListEvents_->get_CollectionChanged()->Remove(handler);
    ListEvents_ = nullptr;
    return;
  }
  // Stays null for a list without change events, which is also how ListChangedUnannounced knows
  // that it has work to do.
  ListEvents_ = Query<INotifyCollectionChanged>(List_);
  if (ListEvents_) ListEvents_->get_CollectionChanged()->Add(handler);
}

// Ignores the grid's current row: with row 2 selected, the property editor still changes to item 0
// and the grid stays where it is.
void TCollectionEditor::Refresh() {
  if (!List_ || List_->Count() == 0)
    ColumnPropertyEditor_->set_Item(CObject());
  else
    ColumnPropertyEditor_->set_Item(AsInterfaceValue(List_->get_Item(0)));
}

bool TCollectionEditor::HasData() { return ListItemsControl_->get_Data() != nullptr; }

int32_t TCollectionEditor::Current() { return ListItemsControl_->get_Current(); }

void TCollectionEditor::UpdateActions() {
  const bool hasData = HasData();
  // -1 stands for no current row and fails the tests of the last three actions.
  const int32_t current = hasData ? Current() : -1;
  const int32_t count = hasData && List_ ? List_->Count() : 0;
  acAddNew_->setEnabled(hasData);
  acDelete_->setEnabled(hasData && current >= 0);
  acMoveUp_->setEnabled(hasData && current > 0);
  // With three items, moving down is possible from rows 0 and 1, and moving up from rows 1 and 2.
  acMoveDown_->setEnabled(hasData && current >= 0 && current < count - 1);
}

void TCollectionEditor::OnCellChanged(TObject*, CellChangedEventArgs* e) {
  const Ref<ITreeCell>& cell = e->get_NewCell();
  if (!cell || !List_) {
    ColumnPropertyEditor_->set_Item(CObject());
  } else {
    // The row index serves as list index, so the grid's rows must stay in list order.
    const CObject item = List_->get_Item(cell->get_Row()->get_Index());
    // The grid can raise the event again for the same item; setting it again would rebuild the
    // property rows.
    if (ObjectBehind(item) != ObjectBehind(ColumnPropertyEditor_->get_Item()))
      ColumnPropertyEditor_->set_Item(AsInterfaceValue(item));
  }
  UpdateActions();
}

void TCollectionEditor::OnListChanged(TObject*, NotifyCollectionChangedEventArgs*) { UpdateActions(); }

void TCollectionEditor::ListChangedUnannounced(int32_t current) {
  // An announcing list has already told its listeners.
  if (ListEvents_) return;
  Ref<ITreeRowList> rows = ListItemsControl_->get_View();
  if (!rows) return;
  rows->set_Current(current);  // clamped to the items
  ListItemsControl_->RefreshControl(TreeStates{TreeState_DataChanged});
}

// Actions ----------------------------------------------------------------------------------

void TCollectionEditor::AddNew() {
  if (!HasData()) return;
  Ref<ITreeRowList> rows = ListItemsControl_->get_View();
  if (!rows) return;
  // InsertRow stands on the left so that it runs even when Modified_ is already true; swapped, the
  // || would skip the insert. A refused insert leaves the flag as it was.
  Modified_ = rows->InsertRow(InsertAfter) || Modified_;
  UpdateActions();
}

void TCollectionEditor::Delete() {
  const int32_t index = HasData() ? Current() : -1;
  if (index < 0) return;
  // Starts true, so the item goes when there is no handler or the handler leaves the flag alone.
  bool allowDelete = true;
  if (BeforeDeleteColumn_) BeforeDeleteColumn_(this, ColumnPropertyEditor_->get_Item(), allowDelete);
  if (!allowDelete) return;
  // Set before the removal, so list listeners that ask already see the editor as modified.
  Modified_ = true;
  List_->RemoveAt(index);
  // After deleting row 2 of three, index 2 is past the end and is clamped to 1.
  ListChangedUnannounced(index);
  ListItemsControl_->Initialize();
  UpdateActions();
}

void TCollectionEditor::Move(int32_t step) {
  const int32_t index = HasData() ? Current() : -1;
  const int32_t target = index + step;
  // index needs its own test: with no current row, a step of 1 gives -1 + 1 = 0, a valid target.
  // It also comes before List_ is used, which may be null without data.
  if (index < 0 || target < 0 || target >= List_->Count()) return;
  Modified_ = true;
  // Fetched before the removal, after which index names another item.
  const CObject item = List_->get_Item(index);
  List_->RemoveAt(index);
  // target fits both directions without correction. In A B C, moving A down leaves B C and inserts
  // at 1: B A C. Moving C up leaves A B and inserts at 1: A C B.
  List_->Insert(target, item);
  ListChangedUnannounced(target);
  // Needed for announcing lists, where the call above does nothing; the selection has to follow
  // the moved item.
  ListItemsControl_->set_Current(target);
  UpdateActions();
}

}  // namespace zelqo
