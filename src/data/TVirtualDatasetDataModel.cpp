/*
 * Presents the rows of a data model's view as the records of a dataset and lets edits made on
 * either side reach the other. Records match view rows by index, and fields match columns by
 * position, an order UpdateColumns sets up and the value methods rely on. A read asks the model
 * first and an event second. Writes go into the dataset's fields while it is in edit or insert
 * state, and the DoBefore and DoAfter hooks pass begin, end, cancel and remove on to the mediator.
 * Opening fills the model; closing clears it.
 */
#include "data/TVirtualDatasetDataModel.h"

#include <vector>

#include "data/DataModelColumn.h"
#include "data/DataModelColumnCollection.h"
#include "data/TDataRow.h"
#include "framework/serialization/CTypeSerializer.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The column data type a field of that type gives a column that has none yet.
TTypes ColumnTypeOf(TFieldType type) {
  // Types not listed give System_Unknown, which UpdateColumns takes as "leave the column untyped".
  switch (type) {
    case ftString: case ftMemo: case ftFmtMemo: case ftWideString: case ftWideMemo: case ftVariant:
      return System_String;
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
      return System_Int32;
    case ftBoolean:
      return System_Boolean;
    case ftFloat: case ftCurrency: case ftBCD:
      return System_Double;
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
      return System_DateTime;
    case ftLargeint:
      return System_Int64;
    default:
      return System_Unknown;
  }
}

// The null test comes first because an absent type has no internal type to ask for.
bool IsUntyped(const Type& type) { return type == nullptr || type.GetInternalType() == System_Unknown; }

// Null is not empty text here, so callers test for it separately.
bool IsEmptyText(const CObject& value) {
  return value.GetKind() == System_String && value.ToCString().GetLength() == 0;
}

}  // namespace

Ref<IInterface> TCustomVirtualDatasetDataModel::Interfaces::QueryInterface(const GUID& iid) {
  if (iid == IVirtualDatasetColumns::IID) return Ref<IInterface>::Retain(static_cast<IVirtualDatasetColumns*>(this));
  return ComponentReference::QueryInterface(iid);
}

// ---------------------------------------------------------------- life

TCustomVirtualDatasetDataModel::TCustomVirtualDatasetDataModel(platform::TComponent* owner)
    : TCustomVirtualDataset(owner), Mediator_(MakeRef<TVirtualDataModelMediator>(this)), DataModel_(Mediator_) {
  // The same Interfaces_ object is handed to the mediator, to the view if it supports that, and to
  // the query controllers. The destructor has to take back each of these, because the model can
  // outlive the dataset.
  Mediator_->set_InterfaceComponentReference(&Interfaces_);
  if (Ref<IRemoteQueryControllerSupport> view = Query<IRemoteQueryControllerSupport>(DataModelView()))
    view->set_InterfaceComponentReference(&Interfaces_);
  Mediator_->AddQueryController(static_cast<IVirtualDatasetColumns*>(&Interfaces_));
  DataModel_->get_DefaultCurrencyManager()->get_CurrentRowChanged()->Add(
      RowChangedEventHandlerProc::Of<&TCustomVirtualDatasetDataModel::CurrentRowChanged>(this));
}

TCustomVirtualDatasetDataModel::~TCustomVirtualDatasetDataModel() {
  // Closed while this class's operations still exist; then the model is let go, so that
  // whoever still holds it keeps a plain model instead of one calling a freed dataset.
  DestroyDataSet();
  if (ListChanged_) HookModel(false);
  DataModel_->get_DefaultCurrencyManager()->get_CurrentRowChanged()->Remove(
      RowChangedEventHandlerProc::Of<&TCustomVirtualDatasetDataModel::CurrentRowChanged>(this));
  Mediator_->set_InterfaceComponentReference(nullptr);
  if (Ref<IRemoteQueryControllerSupport> view = Query<IRemoteQueryControllerSupport>(DataModelView()))
    view->set_InterfaceComponentReference(nullptr);
  Mediator_->RemoveQueryController(static_cast<IVirtualDatasetColumns*>(&Interfaces_));
  Mediator_->DetachOwner();
}

void TCustomVirtualDatasetDataModel::DefineProperties(platform::TFiler& filer) {
  TCustomVirtualDataset::DefineProperties(filer);
  DefineSerializableProperty(*this, filer, CString(u"DataModel"), CObject(DataModel_));
}

// ---------------------------------------------------------------- events of the model

void TCustomVirtualDatasetDataModel::CurrentRowChanged(TObject*, RowChangedEventArgs* e) {
  if (!Active()) return;
  const int32_t index = e->get_NewIndex();
  // An index such as -1 is skipped because SetIndex raises an error for anything outside 0 ..
  // count - 1.
  if (index >= 0 && index < GetRecordCount()) SetIndex(index);
}

void TCustomVirtualDatasetDataModel::ForwardListChanged(TObject*, ListChangedEventArgs* e) {
  if (ListChanged_) ListChanged_(this, e);
}

void TCustomVirtualDatasetDataModel::HookModel(bool add) {
  // Built from the same method and object on each call, so that Remove finds the handler that Add
  // registered.
  auto forwarder = ListChangedEventHandlerProc::Of<&TCustomVirtualDatasetDataModel::ForwardListChanged>(this);
  if (add)
    DataModel_->get_ListChanged()->Add(forwarder);
  else
    DataModel_->get_ListChanged()->Remove(forwarder);
}

void TCustomVirtualDatasetDataModel::SetListChanged(const ListChangedEventHandlerProc& handler) {
  // The old handler decides whether there is a hook to remove, the new one whether to add one. The
  // model therefore holds at most one forwarder, and none while no handler is set.
  if (ListChanged_) HookModel(false);
  ListChanged_ = handler;
  if (ListChanged_) HookModel(true);
}

// ---------------------------------------------------------------- open / close

void TCustomVirtualDatasetDataModel::OpenCursor(bool infoQuery) {
  // Filled first, so the first read of the records sees what the fill brought.
  if (!infoQuery) DataModel_->Fill();
  TCustomVirtualDataset::OpenCursor(infoQuery);
}

void TCustomVirtualDatasetDataModel::DoAfterOpen() {
  TCustomVirtualDataset::DoAfterOpen();
  // Catches up with a current row chosen while the dataset was closed, when CurrentRowChanged
  // ignores changes. The manager counts from 0 and RecNo from 1, so current row 4 becomes RecNo 5;
  // -1 means no current row.
  const int32_t current = DataModel_->get_DefaultCurrencyManager()->get_Current();
  if (current != -1 && current != RecNo() - 1) SetRecNo(current + 1);
}

void TCustomVirtualDatasetDataModel::InternalClose() {
  // The cursor closes before the model is cleared, so the base class does not lose the rows while
  // it is still open on them.
  TCustomVirtualDataset::InternalClose();
  DataModel_->Clear();
}

void TCustomVirtualDatasetDataModel::VerifyFields() {
  TCustomVirtualDataset::VerifyFields();
  UpdateColumns();
}

void TCustomVirtualDatasetDataModel::DataEvent(TDataEvent event, intptr_t info) {
  TCustomVirtualDataset::DataEvent(event, info);
  if (event == deLayoutChange && !Active()) FieldDefs().clear();
}

// ---------------------------------------------------------------- columns

void TCustomVirtualDatasetDataModel::CopyStructure(IDataModel* source) {
  LevelCount_ = source->LevelCount();
  // Marks the columns as done; otherwise the next EnsureColumns would rebuild the copied columns
  // from the fields.
  ColumnsUpdated_ = true;
  TDataModel::CopyColumns(source, DataModel_.get());
}

void TCustomVirtualDatasetDataModel::EnsureColumns() {
  if (!ColumnsUpdated_) UpdateColumns();
}

// Makes column i belong to field i. Columns are reused by name and so keep their settings; those
// without a field are dropped. With fields ID, Name and columns Name, Age, a new ID column goes
// first, Name moves from 0 to 1 and Age disappears.
void TCustomVirtualDatasetDataModel::UpdateColumns() {
  ColumnsUpdated_ = true;
  Ref<IDataModelColumnCollection> own = Mediator_->OwnColumns();
  Ref<IDataModelColumnCollection> built = CreateDataModelColumnCollection(DataModel_.get());
  const int32_t count = FieldCount();
  // A differing count reveals surplus columns, which the loop over the fields would not notice.
  bool changed = count != own->Count();
  for (int32_t i = 0; i < count; ++i) {
    TField* field = Fields(i);
    Ref<IDataModelColumn> column = own->FindColumn(field->FieldName());
    if (column) {
      if (column->get_Index() != i) changed = true;
    } else {
      auto created = MakeRef<DataModelColumn>();
      created->set_Name(field->FieldName());
      column = created;
      changed = true;
    }
    // Only an untyped column takes its type from the field; a type already set on the column wins.
    if (IsUntyped(column->get_DataType())) {
      const TTypes type = ColumnTypeOf(field->DataType());
      if (type != System_Unknown) {
        column->set_DataType(Type(type));
        changed = true;
      }
    }
    built->Add(CObject(column));
  }
  if (!changed) return;
  // The built collection still refers to the reused columns, so they survive the clearing and can
  // be added back in field order.
  own->Clear();
  for (int32_t i = 0; i < count; ++i) own->Add(built->get_Item(i));
}

TField* TCustomVirtualDatasetDataModel::FieldOfColumn(IDataModelColumn* column) const {
  if (!column) return nullptr;
  const int32_t index = column->get_Index();
  return index >= 0 && index < FieldCount() ? Fields(index) : nullptr;
}

// ---------------------------------------------------------------- records and rows

int32_t TCustomVirtualDatasetDataModel::GetRecordCount() { return DataModelView()->get_Rows()->Count(); }

// Gives null when the dataset is closed, has no current record, or its index lies past the end of
// the view, so callers check the result before using the row.
Ref<IDataRow> TCustomVirtualDatasetDataModel::Row() {
  if (!Active()) return nullptr;
  const int32_t index = Index();
  if (index < 0) return nullptr;
  Ref<IViewRowList> rows = DataModelView()->get_Rows();
  return index < rows->Count() ? rows->get_RowView(index)->get_Row() : nullptr;
}

void TCustomVirtualDatasetDataModel::SetRow(const Ref<IDataRow>& value) {
  Ref<IDataModelView> view = DataModelView();
  Ref<IDataRowView> rowView;
  // A row of the model may have no place in the view yet. It is then made visible and looked up
  // again, since SetIndex needs its view index.
  if (!view->FindRow(value.get(), rowView)) {
    view->MakeRowVisible(value.get());
    view->FindRow(value.get(), rowView);
  }
  ZELQO_ASSERT(rowView);
  SetIndex(rowView->get_ViewIndex());
}

Ref<IRowList> TCustomVirtualDatasetDataModel::GetRows() {
  Ref<IRowList> rows;
  if (GetRowList) GetRowList(this, rows);
  return rows;
}

CObject TCustomVirtualDatasetDataModel::GetRecordValue(TField* field, int32_t index) {
  Ref<IViewRowList> rows = DataModelView()->get_Rows();
  Ref<IDataModelColumnCollection> columns = Mediator_->OwnColumns();
  const int32_t position = field->Index();
  // Out-of-range positions give an empty value instead of an error.
  if (index < 0 || index >= rows->Count() || position < 0 || position >= columns->Count()) return CObject();
  return DoGetColumnValue(columns->get_Column(position).get(), rows->get_RowView(index)->get_Row().get());
}

void TCustomVirtualDatasetDataModel::DoGetFieldValue(TField* field, int32_t index, CObject& value) {
  value = GetRecordValue(field, index);
}

CObject TCustomVirtualDatasetDataModel::DoGetColumnValue(IDataModelColumn* column, IDataRow* row) {
  CObject value = Mediator_->InheritedGetFieldValue(column, row);
  // The event only fills gaps: it is not asked when the model already has a value.
  if (value.IsNull() && GetFieldValue) GetFieldValue(this, column, row, value);
  return value;
}

// Reads through the field when the row is among the buffered records, so a record being edited
// shows its unposted values. Other rows, and columns without a field, are read from the model.
CObject TCustomVirtualDatasetDataModel::GetColumnValue(IDataModelColumn* column, IDataRow* row) {
  TField* field = FieldOfColumn(column);
  Ref<IDataRowView> rowView;
  if (field && row && Active() && !IsEmpty() && DataModelView()->FindRow(row, rowView)) {
    const int32_t index = rowView->get_ViewIndex();
    const int32_t active = ActiveRecord();
    if (RecordIndexOf(ActiveBuffer()) == index) return field->Value();
    for (int32_t i = 0; i < BufferedRecordCount(); ++i) {
      if (i == active || RecordIndexOf(Buffer(i)) != index) continue;
      // The field reads from the active record, so that is switched for the read and put back even
      // on an exception. With record 2 active and the row in buffer 4, it goes 2, 4, 2.
      SetBufferedActiveRecord(i);
      try {
        CObject value = field->Value();
        SetBufferedActiveRecord(active);
        return value;
      } catch (...) {
        SetBufferedActiveRecord(active);
        throw;
      }
    }
  }
  return DoGetColumnValue(column, row);
}

bool TCustomVirtualDatasetDataModel::DoSetColumnValue(IDataModelColumn* column, IDataRow* row, const CObject& value) {
  bool handled = false;
  if (SetFieldValue) SetFieldValue(this, column, row, value, handled);
  return handled;
}

void TCustomVirtualDatasetDataModel::SetColumnValue(IDataModelColumn* column, IDataRow* row, const CObject& value) {
  Ref<IDataRow> current = Row();
  // Fields write to the current record only, so the row passed in must be that record's row.
  ZELQO_ASSERT(current && row && current->Equals(row));
  if (State() != dsEdit && State() != dsInsert) Error(CString(u"Dataset not in edit or insert mode"));
  // The handler sees the value before any conversion; setting handled to true skips the rest.
  if (DoSetColumnValue(column, row, value)) return;
  TField* field = FieldOfColumn(column);
  if (!field) return;
  CObject converted = value;
  if (value.IsNull() || value.GetKind() == System_DBNull) {
    converted = CObject();
  } else if (value.GetKind() == System_Interface) {
    // An interface value is stored as its text. It does not pass through the date and time parsing
    // below, which applies to values that arrive as strings.
    converted = CObject(value.ToString());
  } else if (value.GetKind() == System_String && !IsEmptyText(value)) {
    const TTypes type = IsUntyped(column->get_DataType()) ? System_Unknown : column->get_DataType().GetInternalType();
    if (type == System_DateTime)
      converted = CDateTime::Parse(value.ToCString()).ToCObject();
    else if (type == System_TimeSpan)
      converted = CObject(CTimeSpan::Parse(value.ToCString()).Ticks());
  }
  if (converted.IsNull() || IsEmptyText(converted)) {
    field->Clear();
    return;
  }
  if (field->FieldKind() != fkLookup) {
    field->SetValue(converted);
    return;
  }
  // A lookup field takes the key of the looked-up text.
  TDataSet* lookup = field->LookupDataSet();
  if (!lookup || !lookup->Active()) return;
  // The lookup runs backwards: it searches the result field for the text and returns the key
  // fields. If the field shows a city name for an ID, entering the name stores that city's ID in
  // the key field.
  CObject keys = lookup->Lookup(field->LookupResultField(), converted, field->LookupKeyFields());
  std::vector<TField*> keyFields = GetFieldList(field->KeyFields());
  if (keyFields.size() == 1) {
    keyFields[0]->SetValue(keys);
  } else if (keys.GetKind() == System_Array) {
    // Several keys come back as an array matched to the key fields by position; the shorter of the
    // two lists ends the copying.
    ObjectArray values = keys.ToArray();
    for (size_t i = 0; i < keyFields.size() && i < values.size(); ++i) keyFields[i]->SetValue(values[i]);
  }
}

Ref<IDataRow> TCustomVirtualDatasetDataModel::AddNewRow(IDataRow* location, InsertPosition position) {
  Ref<IDataRow> added = Mediator_->inheritedAddNew(location, position);
  if (!Active()) return added;
  const int32_t at = Mediator_->RowIndex(added.get());
  // The view is refilled and the buffers resynchronised before SetRow, which needs the new row to
  // have a view index.
  DataModelView()->Fill();
  UpdateCursorPos();
  Resync(false, false);
  SetRow(added);
  // The state is set directly because the usual insert would run DoBeforeInsert, which ends in
  // EAbort. ItemAdded is raised last, when the dataset already stands on the new record in insert
  // state.
  SetState(dsInsert);
  DoOnNewRecord();
  Mediator_->RaiseItemAdded(at);
  return Row();
}

void TCustomVirtualDatasetDataModel::MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) {
  if (!Active()) {
    Mediator_->inheritedMoveRow(row, location, position);
    return;
  }
  if (!CanMoveRow(row, location, position)) return;
  Mediator_->inheritedMoveRow(row, location, position);
  UpdateCursorPos();
  Resync(false, false);
  Ref<IDataRow> moved = Ref<IDataRow>::Retain(row);
  // After the move, the row's data may be registered under another row object. The one found by
  // key is reported to RowMoved, and the row passed in serves when there is no key or no match.
  CObject found;
  if (!row->get_Data().IsNull() && DataModel_->get_Keys()->TryGetValue(row->get_Data(), found))
    if (Ref<IDataRow> keyed = AsDataRow(found)) moved = keyed;
  RowMoved(moved.get(), location, position);
}

// ---------------------------------------------------------------- editing

void TCustomVirtualDatasetDataModel::InternalPost() {
  UpdateCursorPos();
  if (OnPostData) OnPostData(this, Row().get());
}

void TCustomVirtualDatasetDataModel::DoAfterPost() {
  TCustomVirtualDataset::DoAfterPost();
  if (Ref<IDataRow> row = Row()) Mediator_->inheritedEndEdit(row.get());
}

void TCustomVirtualDatasetDataModel::DoBeforeEdit() {
  TCustomVirtualDataset::DoBeforeEdit();
  if (Ref<IDataRow> row = Row()) Mediator_->inheritedBeginEdit(row.get());
}

void TCustomVirtualDatasetDataModel::DoBeforeDelete() {
  TCustomVirtualDataset::DoBeforeDelete();
  // Runs after the base class's step, so an exception raised there to stop the deletion leaves the
  // row in the model.
  if (Ref<IDataRow> row = Row()) Mediator_->inheritedRemove(row.get());
}

void TCustomVirtualDatasetDataModel::DoBeforeInsert() {
  TCustomVirtualDataset::DoBeforeInsert();
  Ref<IDataRow> current = Row();
  DataModel_->AddNew(current.get(), InsertPosition(1));
  // The model has already added the row, so the silent exception stops the dataset's own insert
  // from following. Code after the insert call is skipped unless the caller catches it.
  throw EAbort();
}

void TCustomVirtualDatasetDataModel::DoBeforeCancel() {
  TCustomVirtualDataset::DoBeforeCancel();
  // Cancelling the edit in the model can lead back here. The nested call sees a count of 1 and
  // returns, and the count drops to 0 again even after an exception, so later cancels still work.
  if (UpdateCount_ > 0) return;
  Ref<IDataRow> row = Row();
  if (!row) return;
  ++UpdateCount_;
  try {
    Mediator_->inheritedCancelEdit(row.get());
  } catch (...) {
    --UpdateCount_;
    throw;
  }
  --UpdateCount_;
}

}  // namespace zelqo
