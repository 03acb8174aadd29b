// The tree control's state: binding, the refresh cycle, its properties and events.
#include "grid/TTreeControl.h"

#include "css/TStyleSelector.h"
#include "data/DataModelEventArgs.h"
#include "drawing/GraphicsPath.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "grid/TTreeDataModelViewRowList.h"
#include "grid/TTreeRowList.h"
#include "grid/cell/TCellPropertiesProvider.h"
#include "grid/column/TTreeColumnList.h"

namespace zelqo {

namespace {

// The flags after which rows must be made again.
constexpr TreeStates RowsInvalidated{TreeState_ColumnsChanged, TreeState_DataBindingChanged, TreeState_DataChanged,
                                     TreeState_DataPropertyListChanged, TreeState_ViewChanged};
// The flags after which the layout and the header row are built again.
constexpr TreeStates LayoutInvalidated{TreeState_CssChanged,      TreeState_ColumnsChanged,
                                       TreeState_DataBindingChanged, TreeState_DataChanged,
                                       TreeState_DataPropertyListChanged, TreeState_OptionsChanged};

// True when at least one flag is shared. ContainsAll below asks for every flag, and an empty flags
// set passes it, so RefreshControl called without flags does nothing.
bool Intersects(TreeStates a, TreeStates b) { return (a.GetBits() & b.GetBits()) != 0; }
bool ContainsAll(TreeStates set, TreeStates flags) { return (set.GetBits() & flags.GetBits()) == flags.GetBits(); }

Ref<INotifyCollectionChanged> ColumnEvents(const Ref<ITreeColumnList>& columns) {
  return Query<INotifyCollectionChanged>(columns);
}

}  // namespace

TTreeControl::TTreeControl(QWidget* parent) : TCssControl(parent) {
  SetStyle(ControlStyles_UserPaint | ControlStyles_ResizeRedraw | ControlStyles_Selectable |
               ControlStyles_AllPaintingInWmPaint,
           true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the background of an opaque widget, so painting has to cover the whole
  // exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Columns_ = MakeRef<TTreeColumnList>(static_cast<ITreeControl*>(this));
  ColumnEvents(Columns_)->get_CollectionChanged()->Add(
      NotifyCollectionChangedEventHandlerProc::Of<&TTreeControl::OnColumnsCollectionChanged>(this));
  CellReferenceDictionary_ = MakeRef<PMCellReferenceDictionary>();
  // Virtual dispatch in a constructor stops at this class, so a derived override of
  // CreateCellPropertiesProvider is not reached from here.
  CellPropertiesProvider_ = CreateCellPropertiesProvider();
}

TTreeControl::~TTreeControl() {
  RemoveDataPropertyEvent();
  // The column list is reference counted and may outlive the control in other hands, so the
  // handler bound to this control has to come off it.
  ColumnEvents(Columns_)->get_CollectionChanged()->Remove(
      NotifyCollectionChangedEventHandlerProc::Of<&TTreeControl::OnColumnsCollectionChanged>(this));
  // The row list listens to the columns and calls back into the control: it goes first.
  View_ = nullptr;
  Unwatch(DataComponent_);
  Unwatch(RowHeightsComponent_);
}

Ref<ICellPropertiesProvider> TTreeControl::CreateCellPropertiesProvider() {
  return MakeRef<TCellPropertiesProvider>();
}

Ref<IInterface> TTreeControl::QueryInterface(const GUID& iid) {
  // The control has several interface bases, and the cast picks the one that was asked for. The
  // references do not count, so they do not keep the control alive.
  if (iid == ITreeControl::IID) return Ref<IInterface>::Retain(static_cast<ITreeControl*>(this));
  if (iid == ICellEditorSink::IID) return Ref<IInterface>::Retain(static_cast<ICellEditorSink*>(this));
  return TCssControl::QueryInterface(iid);
}

void TTreeControl::Watch(const Ref<IInterface>& value, platform::TComponent*& component) {
  // Overwrites component without ending an earlier watch, so callers run Unwatch first. A value
  // with no component behind it leaves component null and is simply not watched.
  component = value ? ComponentOf(value) : nullptr;
  if (component) component->FreeNotification(this);
}

void TTreeControl::Unwatch(platform::TComponent*& component) {
  if (component) component->RemoveFreeNotification(this);
  component = nullptr;
}

// Binding ---------------------------------------------------------------------------------

void TTreeControl::set_Data(const Ref<IBaseInterface>& value) {
  // The old binding is taken apart before the new value is checked: the handler leaves the old
  // currency manager, a refresh is requested, the component is unwatched and Data_ becomes null.
  // If the type check then throws, no handler is installed and DataSourceChanged is not raised.
  RemoveDataPropertyEvent();
  RefreshControl(TreeStates{TreeState_DataBindingChanged});
  Unwatch(DataComponent_);
  Data_ = nullptr;
  if (value && !Query<IDataModelView>(value) && !Query<IList>(value))
    throw ArgumentException(CString(u"Data must be of type IList or IDataModelView"));
  Data_ = value;
  Watch(Data_, DataComponent_);
  InstallDataPropertyEvent();
  DoDataSourceChanged();
}

Ref<IList> TTreeControl::get_DataList() {
  // The view is asked for first, as in CreateView, so data that is both a view and a list counts
  // as a view.
  if (Query<IDataModelView>(Data_)) return nullptr;
  return Query<IList>(Data_);
}

void TTreeControl::set_DataList(const Ref<IList>& value) { set_Data(Query<IBaseInterface>(value)); }

Ref<IDataModelView> TTreeControl::get_DataModelView() { return Query<IDataModelView>(Data_); }

void TTreeControl::set_DataModelView(const Ref<IDataModelView>& value) { set_Data(Query<IBaseInterface>(value)); }

void TTreeControl::set_DataPropertyName(const CString& value) {
  if (CString::Equals(DataPropertyName_, value)) return;
  RemoveDataPropertyEvent();
  DataPropertyName_ = value;
  InstallDataPropertyEvent();
  RefreshControl(TreeStates{TreeState_DataBindingChanged});
}

void TTreeControl::InstallDataPropertyEvent() {
  // Needs both the data and a property name. The setters of both call this, so the handler is
  // installed by whichever comes second, and the flag prevents a second subscription.
  if (DataPropertyEventInstalled_ || !Data_ || CString::IsNullOrEmpty(DataPropertyName_)) return;
  Ref<IDataModelView> view = Query<IDataModelView>(Data_);
  if (!view) return;
  // The manager is remembered so that RemoveDataPropertyEvent unsubscribes from this very object,
  // without asking the view again.
  DataPropertyCurrency_ = view->get_CurrencyManager();
  if (!DataPropertyCurrency_) return;
  DataPropertyCurrency_->get_CurrentRowChanged()->Add(
      RowChangedEventHandlerProc::Of<&TTreeControl::OnDataPropertyChanged>(this));
  DataPropertyEventInstalled_ = true;
}

void TTreeControl::RemoveDataPropertyEvent() {
  if (!DataPropertyEventInstalled_) return;
  DataPropertyCurrency_->get_CurrentRowChanged()->Remove(
      RowChangedEventHandlerProc::Of<&TTreeControl::OnDataPropertyChanged>(this));
  DataPropertyCurrency_ = nullptr;
  DataPropertyEventInstalled_ = false;
}

void TTreeControl::OnDataPropertyChanged(TObject*, RowChangedEventArgs*) {
  // Another current row means another list behind the property, so this flag drops the whole row
  // list instead of just clearing its rows.
  RefreshControl(TreeStates{TreeState_DataPropertyListChanged});
  DoDataSourceChanged();
}

void TTreeControl::CreateView() {
  // An existing row list is kept. RefreshControl sets View_ to null when the source itself
  // changes, and that is what lets a new one be made here.
  if (!Data_ || View_) return;
  Ref<IBaseInterface> source;
  if (CString::IsNullOrEmpty(DataPropertyName_)) {
    source = Data_;
  } else if (Ref<IDataModelView> view = Query<IDataModelView>(Data_)) {
    Ref<IDataModelCurrencyManager> currency = view->get_CurrencyManager();
    // Without a currency manager the position counts as -1, the same as no current row, and no row
    // list is made. A plain IList combined with a property name also ends without one, because
    // only a view has a current row to read the property from.
    const int32_t current = currency ? currency->get_Current() : -1;
    if (current == -1) return;
    Ref<IDataRow> row = view->get_Rows()->get_RowView(current)->get_Row();
    CObject value = view->get_DataModel()->GetPropertyValue(DataPropertyName_, row.get());
    // Only an interface value can be a list or a view. A null or simple value leaves the tree
    // without rows.
    if (value.IsNull() || value.GetKind() != System_Interface) return;
    source = value.ToInterface();
  }
  if (!source) return;
  if (Ref<IDataModelView> view = Query<IDataModelView>(source)) {
    Ref<TTreeDataModelViewRowList> rows = MakeRef<TTreeDataModelViewRowList>(*this, view, RowHeights_);
    View_ = rows;
    // The row list also answers the questions about cell properties, so it replaces the provider
    // that was set before.
    CellPropertiesProvider_ = rows;
  } else if (Ref<IList> list = Query<IList>(source)) {
    Ref<TTreeRowList> rows = MakeRef<TTreeRowList>(*this, list, RowHeights_);
    View_ = rows;
    CellPropertiesProvider_ = rows;
  }
}

// Refresh -----------------------------------------------------------------------------------

void TTreeControl::RefreshControl(TreeStates flags) {
  // Requests are dropped, not queued, while painting, updating or loading. A request whose flags
  // are all pending already is dropped too: with CssChanged and ColumnsChanged waiting, another
  // CssChanged returns here.
  if (IsPainting_ || UpdateCount_ > 0 || IsLoading() || ContainsAll(InternalState_, flags)) return;
  // A plain repaint may be settled by moving the picture to the new top row. In that case nothing
  // becomes pending.
  if (flags == TreeStates{TreeState_Refresh} && ScrollToTopRow()) return;
  // The first request of a cycle asks for the paint. Later ones only add their flags, as that
  // paint is still to come.
  if (InternalState_.IsEmpty()) Invalidate();
  if (Intersects(flags, RowsInvalidated)) {
    // The rows under an open editor are going.
    if (Ref<ICellEditor> editor = Editor_) editor->CancelEdit();
    MouseTrackContentItem_ = nullptr;
    if (View_) {
      // A new source needs a new row list, made later by CreateView. For the other flags the list
      // stays and only its rows go.
      if (flags.Contains(TreeState_DataBindingChanged) || flags.Contains(TreeState_DataPropertyListChanged)) {
        View_ = nullptr;
        CellPropertiesProvider_ = nullptr;
      } else {
        View_->Clear();
      }
    }
    // Default columns follow the data, so they go as well, except when only the current row's list
    // or the view changed. ColumnsChanged is included before Clear so that the request raised by
    // the collection event finds its flag pending and returns at once. That event also sets
    // DefaultColumns_ to false, so it is set to true again afterwards. Initialize then finds no
    // columns and creates them anew.
    if (!flags.Contains(TreeState_DataPropertyListChanged) && !flags.Contains(TreeState_ViewChanged) &&
        DefaultColumns_ && Columns_->Count() > 0) {
      InternalState_.Include(TreeState_ColumnsChanged);
      Columns_->Clear();
      DefaultColumns_ = true;
    }
  }
  // The bitwise or promotes to int, so the result is narrowed to the 16 bits of the set again.
  InternalState_ = TreeStates::FromBits(static_cast<uint16_t>(InternalState_.GetBits() | flags.GetBits()));
}

void TTreeControl::RowRemade(int32_t) {
  // RefreshControl makes the same checks, but they are needed here too, or an editor would be
  // cancelled in the middle of a paint or an update.
  if (IsPainting_ || UpdateCount_ > 0 || IsLoading()) return;
  // The row under an open editor is gone, as when the rows go.
  if (Ref<ICellEditor> editor = Editor_) editor->CancelEdit();
  MouseTrackContentItem_ = nullptr;
  RefreshControl(TreeStates{TreeState_Refresh});
}

void TTreeControl::OnColumnsCollectionChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  // Any change to the columns counts as the user's. Code that clears or fills the default columns
  // itself has to set the flag back to true afterwards.
  DefaultColumns_ = false;
  RefreshControl(TreeStates{TreeState_ColumnsChanged});
}

void TTreeControl::Initialize() {
  // The open update makes RefreshControl ignore the requests that the steps below raise, such as
  // those from adding default columns.
  BeginUpdate();
  bool raiseCellChanged = false;
  try {
    if (Intersects(InternalState_, LayoutInvalidated)) {
      CreateView();
      // Default columns are made only when there are rows to take them from and no columns exist.
      // Adding them raises the collection event, hence the flag is set again after the call.
      if (View_ && Columns_->Count() == 0 && DefaultColumns_) {
        View_->CreateDefaultColumns(Columns_);
        DefaultColumns_ = true;
      }
      BuildLayout();
      FitLastColumn();
      BuildHeaderRows();
      raiseCellChanged = true;
    }
    // The selection is settled again by a search for a selectable cell, because the old position
    // may no longer be valid. The separate CellChanged at the end, which has no old cell, is then
    // left out.
    if (InternalState_.Contains(TreeState_ViewChanged)) {
      SelectCell(get_Current(), Column_, true);
      ScrollCurrentIntoView();
      raiseCellChanged = false;
    }
    UpdateHorizontalScrollBar();
    UpdateVerticalScrollBar();
    // The flags are cleared only after all steps succeeded. After an exception they stay pending
    // and the next Initialize repeats the work.
    InternalState_ = TreeStates();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  // Raised after the update is closed, so that a handler's own refresh requests are accepted.
  if (raiseCellChanged) DoCellChanged(nullptr, get_Cell());
}

// Properties -------------------------------------------------------------------------------

void TTreeControl::set_Options(TreeOptions value) {
  if (value == Options_) return;
  Options_ = value;
  RefreshControl(TreeStates{TreeState_OptionsChanged});
}

void TTreeControl::set_RowHeights(const Ref<IRowHeightCollection>& value) {
  RefreshControl(TreeStates{TreeState_Refresh});
  Unwatch(RowHeightsComponent_);
  RowHeights_ = value;
  Watch(RowHeights_, RowHeightsComponent_);
}

int32_t TTreeControl::get_FirstColumn() { return Layout_ ? Layout_->get_FirstColumn() : -1; }

void TTreeControl::set_FirstColumn(int32_t value) {
  if (!Layout_ || Layout_->get_FirstColumn() == value) return;
  Layout_->set_FirstColumn(value);
  RefreshControl(TreeStates{TreeState_Refresh});
  UpdateHorizontalScrollBar();
}

int32_t TTreeControl::get_Current() { return View_ ? View_->get_Current() : -1; }

// The column is passed along unchanged. Without a search, an index outside the grid raises an
// exception instead of being adjusted.
void TTreeControl::set_Current(int32_t value) { SelectCell(value, Column_, false); }

void TTreeControl::set_Column(int32_t value) { SelectCell(get_Current(), value, false); }

void TTreeControl::set_Cell(const Ref<ITreeCell>& value) {
  if (!value) return;
  SelectCell(value->get_Row()->get_Index(), value->get_Index(), false);
}

int32_t TTreeControl::get_TopRow() { return View_ ? View_->get_TopRow() : -1; }

void TTreeControl::set_TopRow(int32_t value) {
  if (View_) View_->set_TopRow(value);
}

Ref<ITreeCell> TTreeControl::get_Cell() {
  if (!View_ || View_->Count() == 0) return nullptr;
  const int32_t current = View_->get_Current();
  if (current < 0) return nullptr;
  Ref<ITreeCellList> cells = View_->get_Row(current)->get_Cells();
  // Column_ may lie outside the row's cells, for example after columns were removed, so it is
  // checked on each read.
  if (Column_ < 0 || Column_ >= cells->Count()) return nullptr;
  return cells->get_Item_cell(Column_);
}

CObject TTreeControl::GetDataItem() {
  if (!View_) return CObject();
  const int32_t current = View_->get_Current();
  if (current < 0) return CObject();
  Ref<ITreeRow> row = View_->get_Row(current);
  CObject editItem = View_->get_EditItem();
  // The edit item may be a copy that differs from the stored item. It is answered only when the
  // current row is the one being edited; another row answers its own item.
  if (!editItem.IsNull() && (View_->IsNew(row.get()) || View_->IsEdit(row.get()))) return editItem;
  return row->get_DataItem();
}

// Without a row in edit no row is new or in edit: asked first, so that a focus change does not
// make every row down to the current one (tens of thousands after a reset).
bool TTreeControl::IsNew() {
  const int32_t current = get_Current();
  // A current row other than -1 implies a row list, because get_Current answers -1 without one.
  // View_ therefore needs no null test of its own.
  return current != -1 && !View_->get_EditItem().IsNull() && View_->get_Row(current)->IsNew();
}

bool TTreeControl::IsEdit() {
  const int32_t current = get_Current();
  return current != -1 && !View_->get_EditItem().IsNull() && View_->get_Row(current)->IsEdit();
}

CRectangle TTreeControl::get_ContentBounds() {
  // An empty rectangle marks the cache as not filled. Bounds that really are empty are therefore
  // computed again on each call.
  if (ContentBounds_.IsEmpty()) {
    Ref<IStyle> style = get_Style();
    ContentBounds_ = style ? style->AdjustRectangleWithMargin(get_ClientRectangle(), false) : get_ClientRectangle();
  }
  return ContentBounds_;
}

// Events ------------------------------------------------------------------------------------

CObject TTreeControl::DoAddingNew() {
  if (!AddingNew_) return CObject();
  // The arguments live on the stack, here and in the other event methods below, so a handler must
  // not keep the pointer after it returns.
  AddingNewEventArgs e;
  AddingNew_(this, &e);
  return e.GetNewObject();
}

void TTreeControl::DoCellFormatting(CellFormattingEventArgs& e) {
  if (CellFormatting_) CellFormatting_(this, &e);
}

bool TTreeControl::DoCellLoaded(const Ref<ITreeCell>& cell) {
  if (!CellLoaded_) return false;
  CellLoadedEventArgs e(cell);
  CellLoaded_(this, &e);
  return e.Handled;
}

void TTreeControl::DoCellChanged(const Ref<ITreeCell>& oldCell, const Ref<ITreeCell>& newCell) {
  if (!CellChanged_) return;
  CellChangedEventArgs e(oldCell, newCell);
  CellChanged_(this, &e);
}

bool TTreeControl::DoCellChanging(const Ref<ITreeCell>& oldCell, const Ref<ITreeCell>& newCell) {
  if (!CellChanging_) return true;
  CellChangingEventArgs e(oldCell, newCell);
  CellChanging_(this, &e);
  return !e.GetCancel();
}

bool TTreeControl::DoUserDeletingRow(const Ref<ITreeRow>& row) {
  if (!UserDeletingRow_) return true;
  RowCancelEventArgs e(row);
  UserDeletingRow_(this, &e);
  return !e.GetCancel();
}

void TTreeControl::DoDataSourceChanged() {
  if (DataSourceChanged_) DataSourceChanged_(this, EventArgs::Empty());
}

// Component face ----------------------------------------------------------------------------

void TTreeControl::Assign(IBaseInterface* source) {
  Ref<ITreeControl> tree = source ? Query<ITreeControl>(Ref<IInterface>::Retain(source)) : nullptr;
  if (!tree) return;
  TCssControl::Assign(source);
  // Done before the update opens. Inside it, the refresh request that drops the old row list would
  // be ignored.
  set_Data(tree->get_Data());
  BeginUpdate();
  try {
    Columns_->Clear();
    Ref<ITreeColumnList> columns = tree->get_Columns();
    // Set after Clear, whose event has just reset the flag. Default columns are not copied, as
    // Initialize creates them from the data.
    DefaultColumns_ = tree->get_DefaultColumns() || columns->Count() == 0;
    if (!DefaultColumns_) {
      for (int32_t i = 0; i < columns->Count(); ++i) {
        // Each column is cloned, so that the two trees do not share column objects.
        Ref<ICloneable> column = Query<ICloneable>(columns->get_Item_column(i));
        Columns_->Add(CObject(Query<ITreeColumn>(column->Clone().ToInterface())));
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  // The requests raised while the columns were copied were ignored, so one request after the
  // update stands in for them.
  RefreshControl(TreeStates{TreeState_CssChanged, TreeState_ColumnsChanged});
}

void TTreeControl::Loaded() {
  TCssControl::Loaded();
  // The column count decides here, because the flag may have been changed by collection events
  // while the form was read.
  DefaultColumns_ = Columns_->Count() == 0;
  if (!DefaultColumns_) RefreshControl(TreeStates{TreeState_ColumnsChanged});
}

void TTreeControl::Notification(platform::TComponent* component, platform::TOperation operation) {
  TCssControl::Notification(component, operation);
  if (operation != platform::TOperation::opRemove) return;
  // The two checks are independent, as one component may supply both the data and the row heights.
  // Each pointer is cleared first, so that no later Unwatch calls into the component that is
  // going.
  if (component == DataComponent_) {
    // The component is going: nothing of it may be called any more.
    DataComponent_ = nullptr;
    set_Data(nullptr);
  }
  if (component == RowHeightsComponent_) {
    RowHeightsComponent_ = nullptr;
    RowHeights_ = nullptr;
  }
}

void TTreeControl::OnResize(EventArgs* e) {
  TCssControl::OnResize(e);
  // Emptied before FitLastColumn, which needs the content width of the new size.
  ContentBounds_ = CRectangle();
  FitLastColumn();
  RefreshControl(TreeStates{TreeState_Refresh});
}

void TTreeControl::OnCssPropertyChanged(TObject* sender, PropertyChangedEventArgs* e) {
  TCssControl::OnCssPropertyChanged(sender, e);
  // The remembered styles were resolved from the old CSS values, so they go before the refresh
  // that rebuilds the layout.
  BodyStyles_.Clear();
  RefreshControl(TreeStates{TreeState_CssChanged});
}

Ref<IStyleSelector> TTreeControl::GetStyleSelector() {
  return MakeRef<TStyleSelector>(CString(u"table"), get_Css()->get_CssClass(), CString(), get_Css()->get_CssStyle(),
                                 CObject());
}

}  // namespace zelqo
