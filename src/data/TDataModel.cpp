#include "data/TDataModel.h"

#include <algorithm>

#include "data/DataModelColumn.h"
#include "data/DataModelColumnCollection.h"
#include "data/DataModelFactory.h"
#include "data/TDataModelParser.h"
#include "data/TDataRow.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

void RequireColumnAndRow(IDataModelColumn* column, IDataRow* row) {
  if (!column) throw ArgumentNullException(CString(u"Column"));
  if (!row) throw ArgumentNullException(CString(u"Row"));
}

bool IsExpressionMap(IColumnMap* map) { return !CString::IsNullOrEmpty(map->get_Expression()); }

}  // namespace

TDataModel::TDataModel() : TDataModel(MakeRef<DataModelFactory>()) {
  dynamic_cast<DataModelFactory*>(Factory_.get())->set_DataModel(this);
}

TDataModel::TDataModel(const Ref<IDataModelFactory>& factory) {
  if (!factory) internal::AssertionFailed(__FILE__, __LINE__, "Factory must be set");
  Factory_ = factory;
  Parser_ = MakeRef<TDataModelParser>(this);
  Keys_ = MakeRef<CHashtable>();
  Rows_ = Factory_->CreateRowList();
  AutoCreatedRows_ = MakeRef<RowList>();
  Columns_ = CreateDataModelColumnCollection(this);
  if (Ref<INotifyCollectionChanged> notify = Query<INotifyCollectionChanged>(Columns_))
    notify->get_CollectionChanged()->Add(NotifyCollectionChangedEventHandlerProc::Of<&TDataModel::ColumnsChanged>(this));
}

TDataModel::~TDataModel() {
  // The default view leaves this model while its events still exist; whoever still holds the
  // view keeps an empty view instead of one pointing at a freed model.
  if (DefaultView_) DefaultView_->set_DataModel(nullptr);
  DefaultView_ = nullptr;
  if (Ref<INotifyCollectionChanged> notify = Query<INotifyCollectionChanged>(Columns_))
    notify->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TDataModel::ColumnsChanged>(this));
}

void TDataModel::CopyColumns(IDataModel* source, IDataModel* dest) {
  Ref<IDataModelColumnCollection> from = source->get_Columns();
  Ref<IDataModelColumnCollection> to = dest->get_Columns();
  to->Clear();
  const int32_t count = from->Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<ICloneable> cloneable = Query<ICloneable>(from->get_Column(i));
    if (cloneable) to->Add(cloneable->Clone());
  }
}

Ref<EventHandler> TDataModel::get_DataModelChanged() {
  if (!DataModelChanged_) DataModelChanged_ = MakeRef<EventHandlerDelegate>();
  return DataModelChanged_;
}

Ref<ListChangedEventHandler> TDataModel::get_ListChanged() {
  if (!ListChanged_) ListChanged_ = MakeRef<ListChangedDelegate>();
  return ListChanged_;
}

Ref<RowMovingEventHandler> TDataModel::get_RowMoving() {
  if (!RowMoving_) RowMoving_ = MakeRef<RowMovingDelegate>();
  return RowMoving_;
}

Ref<RowMovedEventHandler> TDataModel::get_RowMoved() {
  if (!RowMoved_) RowMoved_ = MakeRef<RowMovedDelegate>();
  return RowMoved_;
}

Ref<IDataModelCurrencyManager> TDataModel::get_DefaultCurrencyManager() {
  return get_DefaultView()->get_CurrencyManager();
}

Ref<IDataModelView> TDataModel::get_DefaultView() {
  if (!DefaultView_) DefaultView_ = Factory_->CreateDataModelView(this);
  return DefaultView_;
}

void TDataModel::set_Factory(const Ref<IDataModelFactory>& value) {
  if (Rows_->Count() > 0)
    throw EDataModelException(CString(u"Factory may not be changed once data is loaded into the TDataModel."));
  Factory_ = value;
}

// --- events ---

void TDataModel::OnDataModelChanged() {
  if (UpdateCount_ > 0 || !DataModelChanged_) return;
  DataModelChanged_->Invoke(this, EventArgs::Empty());
}

void TDataModel::OnListChanged(ListChangedType type, int32_t newIndex, int32_t oldIndex) {
  if (UpdateCount_ > 0 || !ListChanged_) return;
  ListChangedEventArgs args(type, newIndex, oldIndex);
  ListChanged_->Invoke(this, &args);
}

void TDataModel::OnListChanged(ListChangedType type, int32_t newIndex) {
  if (UpdateCount_ > 0 || !ListChanged_) return;
  ListChangedEventArgs args(type, newIndex);
  ListChanged_->Invoke(this, &args);
}

void TDataModel::ColumnsChanged(TObject*, NotifyCollectionChangedEventArgs*) { OnDataModelChanged(); }
void TDataModel::ColumnChanged(TObject*, EventArgs*) { OnDataModelChanged(); }

void TDataModel::EndUpdate() {
  if (UpdateCount_ == 0) return;
  if (--UpdateCount_ == 0) OnListChanged(ListChangedType::Reset, -1);
}

// --- adding, removing, moving ---

int32_t TDataModel::InsertRow(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position) {
  const CObject data = row->get_Data();
  if (!row->get_AutoCreated() && !data.IsNull() && AutoCreatedRows_->Count() > 0) {
    // Every placeholder is a key, so the dictionary finds it without a scan of the list.
    CObject found;
    Ref<IDataRow> placeholder;
    if (Keys_->TryGetValue(data, found)) placeholder = AsDataRow(found);
    if (placeholder && placeholder->get_AutoCreated()) {
      const int32_t k = AutoCreatedRows_->IndexOf(CObject(placeholder));
      if (k >= 0) {
        const int32_t p = RowIndex(placeholder.get());
        ZELQO_ASSERT(p != -1);
        ZELQO_ASSERT(!Parent(placeholder.get()));
        // The placeholder's subtree now hangs under the real row, which takes its level.
        row->set_Level(placeholder->get_Level());
        row->set_Index(placeholder->get_Index());
        row->set_Table(this);
        Rows_->set_Row(p, row);
        Keys_->set_Item(data, CObject(row));
        AutoCreatedRows_->RemoveAt(k);
        if (location) MoveRow(row.get(), location, 3);
        return p;
      }
    }
  }

  // Refused before the row enters the list, so a failure leaves the model as it was.
  if (row->get_AutoCreated() && data.IsNull())
    throw Exception(CString(u"Cannot add an 'auto create' row where data=nil"));
  if (!data.IsNull() && Keys_->ContainsKey(data)) Keys_->Add(data, CObject(row));  // the duplicate-key error

  int32_t c;
  if (location) {
    c = RowIndex(location);
    if ((position & InsertPosition(2)) == InsertPosition(2)) c += ChildCount(location) + 1;
  } else {
    c = Rows_->Count();
  }
  ValidIndexIndex_ = std::min(ValidIndexIndex_, c);
  ValidChildIndexIndex_ = std::min({ValidIndexIndex_, ValidChildIndexIndex_, c - 1});
  Rows_->Insert(c, CObject(row));
  row->set_Index(c);
  row->set_Table(this);
  if (!data.IsNull()) Keys_->Add(data, CObject(row));
  if (row->get_AutoCreated()) AutoCreatedRows_->Add(CObject(row));
  return c;
}

Ref<IDataRow> TDataModel::Add(const CObject& dataItem, const CObject& location, InsertPosition position) {
  Ref<IDataRow> locationRow;
  int32_t level = 0;
  if (!location.IsNull()) {
    const int32_t at = IndexOf(location);
    if (at >= 0) {
      locationRow = RowAt(at);
      level = locationRow->get_Level() + (position == InsertPosition(3) ? 1 : 0);
    } else if (position == InsertPosition(3)) {
      // Checked before the placeholder goes in, so a refused row leaves no placeholder behind.
      if (!dataItem.IsNull() && Keys_->ContainsKey(dataItem)) Keys_->Add(dataItem, CObject());
      auto placeholder = MakeRef<TDataRow>(location, 0, false);
      placeholder->set_AutoCreated(true);
      InsertRow(placeholder, nullptr, 2);
      locationRow = placeholder;
      level = 1;
    } else {
      throw EDataModelException(CString(u"Row Location not found"));
    }
  } else if (position == InsertPosition(3)) {
    position = 2;
  }
  auto row = MakeRef<TDataRow>(dataItem, level, false);
  const int32_t at = InsertRow(row, locationRow.get(), position);
  OnListChanged(ListChangedType::ItemAdded, at);
  return row;
}

void TDataModel::Add(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position) {
  const int32_t at = InsertRow(row, location, position);
  OnListChanged(ListChangedType::ItemAdded, at);
}

void TDataModel::Add(const Ref<IDataRow>& row) {
  const int32_t at = InsertRow(row, nullptr, 2);
  OnListChanged(ListChangedType::ItemAdded, at);
}

Ref<IDataRow> TDataModel::AddNew(IDataRow* location, InsertPosition position) {
  int32_t level = 0;
  if (location) level = location->get_Level() + (position == InsertPosition(3) ? 1 : 0);
  Ref<IDataRow> row = Factory_->CreateRow(this, CObject(), level);
  const int32_t at = InsertRow(row, location, position);
  EditRow_ = row;
  EditFlags_ = RowEditFlags{EditStateFlag_IsNew};
  OnListChanged(ListChangedType::ItemAdded, at);
  return RowAt(at);
}

void TDataModel::DropAutoCreated(IDataRow* row) {
  const int32_t count = AutoCreatedRows_->Count();
  for (int32_t k = 0; k < count; ++k) {
    if (AutoCreatedRows_->get_Row(k).get() == row) {
      AutoCreatedRows_->RemoveAt(k);
      return;
    }
  }
}

void TDataModel::Remove(IDataRow* row) {
  const int32_t position = RowIndex(row);
  if (position < 0) return;
  const int32_t n = ChildCount(row) + 1;
  for (int32_t i = position + n - 1; i >= position; --i) {
    Ref<IDataRow> removed = RowAt(i);
    const CObject data = removed->get_Data();
    if (!data.IsNull()) Keys_->Remove(data);
    if (removed->get_AutoCreated()) DropAutoCreated(removed.get());
    removed->set_Index(-1);
  }
  // One range removal instead of one shift per row of the subtree.
  Rows_->RemoveRange(position, n);
  ValidIndexIndex_ = std::min(ValidIndexIndex_, position - 1);
  ValidChildIndexIndex_ = std::min(ValidChildIndexIndex_, position - 1);
  OnListChanged(ListChangedType::ItemDeleted, position);
}

void TDataModel::MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) {
  const int32_t index = row ? RowIndex(row) : -1;
  if (index == -1) throw Exception(CString(u"Row could not be located"));
  const int32_t l = location ? RowIndex(location) : -1;
  if (l == -1) throw Exception(CString(u"Location could not be located"));
  const int32_t n = ChildCount(row) + 1;
  if ((l > index && l < index + n) || (l == index && position == InsertPosition(3)))
    throw EDataModelException(CString(u"A row cannot be moved into its own subtree."));

  int32_t b;
  if (position == InsertPosition(2))
    b = l + ChildCount(location) + 1;
  else if (position == InsertPosition(3))
    b = l + 1;
  else
    b = l;
  const int32_t delta = location->get_Level() + (position == InsertPosition(3) ? 1 : 0) - row->get_Level();
  ValidIndexIndex_ = std::min({ValidIndexIndex_, index - 1, b - 1});
  ValidChildIndexIndex_ = std::min(ValidIndexIndex_, ValidChildIndexIndex_);

  auto block = MakeRef<RowList>();
  for (int32_t i = 0; i < n; ++i) block->Add(Rows_->get_Item(index + i));
  Rows_->RemoveRange(index, n);
  if (b > index) b -= n;
  if (delta != 0)
    for (int32_t i = 0; i < n; ++i) {
      Ref<IDataRow> moved = block->get_Row(i);
      moved->set_Level(moved->get_Level() + delta);
    }
  Rows_->InsertRange(b, block);
  OnListChanged(ListChangedType::ItemMoved, b, index);
}

void TDataModel::Clear() {
  ValidIndexIndex_ = -1;
  ValidChildIndexIndex_ = -1;
  const int32_t count = Rows_->Count();
  for (int32_t i = 0; i < count; ++i) RowAt(i)->set_Index(-1);
  // New lists rather than emptied ones: an emptied list and table keep the room of every row
  // they held, and a project's model outlives the rows of each load.
  Rows_ = Factory_->CreateRowList();
  Keys_ = MakeRef<CHashtable>();
  AutoCreatedRows_ = MakeRef<RowList>();
  OnListChanged(ListChangedType::Reset, -1);
}

// --- tree queries ---

int32_t TDataModel::RowIndex(IDataRow* row) {
  int32_t i = row->get_Index();
  if (i >= 0 && i <= ValidIndexIndex_ && i < Rows_->Count() && RowAt(i)->Equals(row)) return i;
  const int32_t count = Rows_->Count();
  i = ValidIndexIndex_ + 1;
  for (; i < count; ++i) {
    Ref<IDataRow> at = RowAt(i);
    at->set_Index(i);
    if (at->Equals(row)) break;
  }
  ValidIndexIndex_ = std::min(i, count);
  return row->get_Index();
}

int32_t TDataModel::IndexOf(const CObject& value) {
  CObject found;
  if (!Keys_->TryGetValue(value, found)) return -1;
  Ref<IDataRow> row = AsDataRow(found);
  return row ? RowIndex(row.get()) : -1;
}

Ref<IDataRow> TDataModel::Parent(IDataRow* row) {
  const int32_t level = row->get_Level();
  if (level == 0) return nullptr;
  for (int32_t i = RowIndex(row) - 1; i >= 0; --i) {
    Ref<IDataRow> at = RowAt(i);
    if (at->get_Level() < level) return at;
  }
  internal::AssertionFailed(__FILE__, __LINE__);
}

Ref<IDataRow> TDataModel::AbsParent(IDataRow* row) {
  if (row->get_Level() == 0) return Ref<IDataRow>::Retain(row);
  for (int32_t i = RowIndex(row) - 1; i >= 0; --i) {
    Ref<IDataRow> at = RowAt(i);
    if (at->get_Level() == 0) return at;
  }
  internal::AssertionFailed(__FILE__, __LINE__);
}

int32_t TDataModel::ChildCount(IDataRow* row) {
  const int32_t start = RowIndex(row);
  const int32_t level = row->get_Level();
  const int32_t count = Rows_->Count();
  int32_t i = start + 1;
  while (i < count && RowAt(i)->get_Level() > level) ++i;
  return i - start - 1;
}

Ref<IRowList> TDataModel::Children(IDataRow* row) {
  Ref<IRowList> list = Factory_->CreateRowList();
  const int32_t start = RowIndex(row);
  const int32_t level = row->get_Level();
  const int32_t count = Rows_->Count();
  for (int32_t i = start + 1; i < count; ++i) {
    CObject item = Rows_->get_Item(i);
    if (AsDataRow(item)->get_Level() <= level) break;
    list->Add(item);
  }
  return list;
}

bool TDataModel::HasChildren(IDataRow* row) {
  if (row->get_IsVirtualRow()) return false;
  const int32_t next = RowIndex(row) + 1;
  return next < Rows_->Count() && RowAt(next)->get_Level() > row->get_Level();
}

Ref<IDataRow> TDataModel::NextSibling(IDataRow* row) {
  const int32_t level = row->get_Level();
  const int32_t count = Rows_->Count();
  for (int32_t i = RowIndex(row) + 1; i < count; ++i) {
    Ref<IDataRow> at = RowAt(i);
    if (at->get_Level() == level) return at;
    if (at->get_Level() < level) return nullptr;
  }
  return nullptr;
}

Ref<IDataRow> TDataModel::PrevSibling(IDataRow* row) {
  const int32_t level = row->get_Level();
  for (int32_t i = RowIndex(row) - 1; i >= 0; --i) {
    Ref<IDataRow> at = RowAt(i);
    if (at->get_Level() == level) return at;
    if (at->get_Level() < level) return nullptr;
  }
  return nullptr;
}

int32_t TDataModel::ChildIndex(IDataRow* row) {
  const int32_t r = RowIndex(row);
  if (r <= ValidChildIndexIndex_) return row->get_ChildIndex();
  std::vector<int32_t> counters;
  int32_t current = -1;
  if (ValidChildIndexIndex_ >= 0) {
    Ref<IDataRow> at = RowAt(ValidChildIndexIndex_);
    current = at->get_Level();
    counters.resize(static_cast<size_t>(current) + 1);
    for (Ref<IDataRow> a = at; a; a = Parent(a.get())) counters[a->get_Level()] = a->get_ChildIndex();
  }
  const int32_t count = Rows_->Count();
  int32_t i = ValidChildIndexIndex_ + 1;
  for (; i < count; ++i) {
    Ref<IDataRow> at = RowAt(i);
    const int32_t level = at->get_Level();
    if (level > current) {
      counters.resize(static_cast<size_t>(level) + 1);
      counters[level] = 0;
    } else {
      ++counters[level];
    }
    current = level;
    at->set_ChildIndex(counters[level]);
    if (at->Equals(row)) break;
  }
  ValidChildIndexIndex_ = std::min(i, count);
  return row->get_ChildIndex();
}

RowTypeFlag TDataModel::GetRowType(IDataRow* row) {
  const bool top = row->get_Level() == 0;
  if (HasChildren(row)) return top ? RowType_Root : RowType_Parent;
  return top ? RowType_Single : RowType_Child;
}

CString TDataModel::LevelName(int32_t level) {
  return CString::Format(CString(u"Level {0}"), CObject::FromInteger(level));
}

// --- field values ---

Ref<IDataModelColumn> TDataModel::GetColumn(const CString& name) {
  Ref<IDataModelColumn> column = Columns_->FindColumn(name);
  if (!column)
    throw EDataModelException(CString::Format(CString(u"A column with name '{0}' does not exist."), CObject(name)));
  return column;
}

Ref<IColumnMap> TDataModel::ColumnMapFor(IDataModelColumn* column, IDataRow* row) {
  if (get_IsSelfReferencing()) return column->get_ColumnMap(GetRowType(row));
  return column->get_ColumnMap(row->get_Level());
}

CObject TDataModel::GetFieldValue(IDataModelColumn* column, IDataRow* row) {
  RequireColumnAndRow(column, row);
  Ref<IColumnMap> map = ColumnMapFor(column, row);
  if (!map) return CObject();
  if (IsExpressionMap(map.get())) {
    // A formula that reads its own cell, directly or through other columns, would evaluate
    // itself until the parser's nesting limit.
    const std::pair<IDataModelColumn*, IDataRow*> cell{column, row};
    if (std::find(Evaluating_.begin(), Evaluating_.end(), cell) != Evaluating_.end())
      throw EDataModelException(
          CString::Format(u"Circular reference: the formula of column '{0}' reads its own value.", column->get_Name()));
    Evaluating_.push_back(cell);
    struct Done {
      std::vector<std::pair<IDataModelColumn*, IDataRow*>>& Cells;
      ~Done() { Cells.pop_back(); }
    } done{Evaluating_};
    Parser_->set_Expression(map->get_Expression());
    Parser_->set_Row(Ref<IDataRow>::Retain(row));
    return Parser_->get_ResultValue();
  }
  CString propertyName = map->get_PropertyName();
  if (CString::IsNullOrEmpty(propertyName)) return CObject();
  return GetPropertyValue(propertyName, row);
}

void TDataModel::SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) {
  RequireColumnAndRow(column, row);
  Ref<IColumnMap> map = ColumnMapFor(column, row);
  if (!map) return;
  if (IsExpressionMap(map.get())) throw EDataModelException(CString(u"Data cannot be stored."));
  CString propertyName = map->get_PropertyName();
  if (!CString::IsNullOrEmpty(propertyName)) SetPropertyValue(propertyName, row, data);
}

namespace {

// Marks a column as being read for a row through property maps for one call.
class ResolvingScope {
 public:
  ResolvingScope(std::vector<std::pair<IDataModelColumn*, IDataRow*>>& resolving, IDataModelColumn* column,
                 IDataRow* row)
      : Resolving_(resolving) {
    for (const auto& [c, r] : resolving)
      if (c == column && r == row)
        throw EDataModelException(CString::Format(
            CString(u"The column '{0}' refers to itself through its property map."), CObject(column->get_Name())));
    resolving.emplace_back(column, row);
  }
  ~ResolvingScope() { Resolving_.pop_back(); }
  ResolvingScope(const ResolvingScope&) = delete;
  ResolvingScope& operator=(const ResolvingScope&) = delete;

 private:
  std::vector<std::pair<IDataModelColumn*, IDataRow*>>& Resolving_;
};

}  // namespace

CObject TDataModel::GetPropertyValue(const CString& propertyName, IDataRow* row) {
  Ref<IDataModelColumn> column = GetColumn(propertyName);
  ResolvingScope scope(Resolving_, column.get(), row);
  return GetFieldValue(column.get(), row);
}

void TDataModel::SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) {
  Ref<IDataModelColumn> column = GetColumn(propertyName);
  ResolvingScope scope(Resolving_, column.get(), row);
  SetFieldValue(column.get(), row, data);
}

bool TDataModel::CanEdit(IDataModelColumn* column, IDataRow* row) {
  if (!column || !row) throw ArgumentNullException();
  if (row->get_AutoCreated()) return false;
  Ref<IColumnMap> map = ColumnMapFor(column, row);
  if (!map) return true;
  if (IsExpressionMap(map.get())) return false;
  return !CString::IsNullOrEmpty(map->get_PropertyName());
}

bool TDataModel::CanEdit(const CString& propertyName, IDataRow* row) {
  return CanEdit(GetColumn(propertyName).get(), row);
}

CString TDataModel::DisplayFormat(IDataModelColumn*, IDataRow*) { return CString::Empty(); }

CString TDataModel::DisplayFormat(const CString& propertyName, IDataRow* row) {
  return DisplayFormat(GetColumn(propertyName).get(), row);
}

Ref<IList> TDataModel::PickList(IDataModelColumn*, IDataRow*) { return nullptr; }

Ref<IList> TDataModel::PickList(const CString& propertyName, IDataRow* row) {
  return PickList(GetColumn(propertyName).get(), row);
}

Ref<IFieldProperties> TDataModel::GetFieldProperties(IDataModelColumn*, IDataRow*) {
  return MakeRef<FieldProperties>(false, false, CString::Empty());
}

namespace {

void AddAggregates(CArrayList& list) {
  for (const char16_t* entry : {u"=max(<>)", u"=min(<>)", u"=avg(<>)", u"=count(<>)", u"=length(<>)"})
    list.Add(CObject(CString(entry)));
}

}  // namespace

Ref<IList> TDataModel::GetColumnMapPickList(IDataModelColumn* column, RowTypeFlag rowType) {
  auto list = MakeRef<CArrayList>();
  const int32_t count = Columns_->Count();
  const CString own = column ? column->get_Name() : CString();
  for (int32_t i = 0; i < count; ++i) {
    CString name = Columns_->get_Column(i)->get_Name();
    if (!(name == own)) list->Add(CObject(name));
  }
  if (rowType == RowType_Child || rowType == RowType_Parent)
    for (int32_t i = 0; i < count; ++i) list->Add(CObject(CString(u"Parent.") + Columns_->get_Column(i)->get_Name()));
  AddAggregates(*list);
  return list;
}

Ref<IList> TDataModel::GetColumnMapPickList(IDataModelColumn*, int32_t level) {
  auto list = MakeRef<CArrayList>();
  const int32_t count = Columns_->Count();
  for (int32_t i = 0; i < count; ++i) list->Add(CObject(Columns_->get_Column(i)->get_Name()));
  if (level > 0)
    for (int32_t i = 0; i < count; ++i) list->Add(CObject(CString(u"Parent.") + Columns_->get_Column(i)->get_Name()));
  AddAggregates(*list);
  return list;
}

// --- editing ---

void TDataModel::BeginEdit(IDataRow* row) {
  EditRow_ = Ref<IDataRow>::Retain(row);
  EditFlags_ = EditFlags_.With(EditStateFlag_IsEdit);
}

RowEditFlags TDataModel::EditFlags(IDataRow* row) {
  if (EditRow_ && row && row->Equals(EditRow_.get())) return EditFlags_;
  return RowEditFlags();
}

void TDataModel::EndEdit(IDataRow* row) {
  OnListChanged(ListChangedType::ItemChanged, RowIndex(row));
  EditRow_ = nullptr;
  EditFlags_ = RowEditFlags();
}

void TDataModel::CancelEdit(IDataRow* row) {
  if (!EditRow_ || !row || !row->Equals(EditRow_.get())) return;
  if (EditFlags_.Contains(EditStateFlag_IsNew))
    Remove(row);
  else
    OnListChanged(ListChangedType::ItemChanged, RowIndex(row));
  EditFlags_ = RowEditFlags();
  EditRow_ = nullptr;
}

// --- serialization ---

void TDataModel::GetObjectData(SerializationInfo& info, StreamingContext*) {
  info.AddValue(CString(u"Columns"), Ref<IEnumerable>(Columns_), false);
}

void TDataModel::SetObjectData(SerializationInfo& info, StreamingContext*) {
  BeginUpdate();
  try {
    info.GetList(CString(u"Columns"), Columns_);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace zelqo
