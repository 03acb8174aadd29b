/*
 * Puts a record-numbered dataset on top of the visible rows of a view. Hook ties the view's events
 * to the dataset, opening builds a table from field positions to model columns, and field reads
 * and writes then go through that table to the model. Positions travel both ways: row indexes of
 * the view start at 0, record numbers at 1. UpdateCount_ is raised around the dataset's own model
 * calls, so that ViewChanged and CurrentRowChanged act only on changes from elsewhere.
 */
#include "data/TDataModelViewDataset.h"

#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "framework/globalization/TypedText.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The component behind a view that a component hosts, or nullptr.
platform::TComponent* HostOf(const Ref<IDataModelView>& view) {
  // A view without the interface, or with a component of another class, gives nullptr, which Hook
  // takes as nothing to watch.
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(view);
  return reference ? dynamic_cast<platform::TComponent*>(reference->GetComponent()) : nullptr;
}

// Raises a count for one scope: the view's echoes of the dataset's own changes are ignored.
class CountScope {
 public:
  // The destructor lowers the count on an exception too, as when the model refuses a value, and a
  // count instead of a flag lets scopes nest.
  explicit CountScope(int32_t& count) : Count_(count) { ++Count_; }
  ~CountScope() { --Count_; }
  CountScope(const CountScope&) = delete;
  CountScope& operator=(const CountScope&) = delete;

 private:
  int32_t& Count_;
};

}  // namespace

TDataModelViewDataset::TDataModelViewDataset(platform::TComponent* owner) : TCustomVirtualDataset(owner) {}

// The view may outlive the dataset while its events are bound to this object, so they are unhooked
// here. DestroyDataSet comes first, while the view is still set and virtual calls still reach this
// class's overrides.
TDataModelViewDataset::~TDataModelViewDataset() {
  DestroyDataSet();
  SetDataModelView(nullptr);
}

// Needs DataModelView_ set, and the same view for removal as for adding. The handlers are built
// afresh on each call, so Remove has to match them by object and method, not by identity.
void TDataModelViewDataset::Hook(bool add) {
  auto viewChanged = EventHandlerProc::Of<&TDataModelViewDataset::ViewChanged>(this);
  auto currentRowChanged = RowChangedEventHandlerProc::Of<&TDataModelViewDataset::CurrentRowChanged>(this);
  auto topRowChanged = RowChangedEventHandlerProc::Of<&TDataModelViewDataset::TopRowChanged>(this);
  if (add) {
    DataModelView_->get_ViewChanged()->Add(viewChanged);
    CurrencyManager_ = DataModelView_->get_CurrencyManager();
    if (CurrencyManager_) {
      CurrencyManager_->get_CurrentRowChanged()->Add(currentRowChanged);
      CurrencyManager_->get_TopRowChanged()->Add(topRowChanged);
    }
    ViewComponent_ = HostOf(DataModelView_);
    if (ViewComponent_) ViewComponent_->FreeNotification(this);
  } else {
    DataModelView_->get_ViewChanged()->Remove(viewChanged);
    // The stored manager is used instead of asking the view again, so the handlers leave the
    // object they were added to.
    if (CurrencyManager_) {
      CurrencyManager_->get_CurrentRowChanged()->Remove(currentRowChanged);
      CurrencyManager_->get_TopRowChanged()->Remove(topRowChanged);
    }
    CurrencyManager_ = nullptr;
    if (ViewComponent_) ViewComponent_->RemoveFreeNotification(this);
    ViewComponent_ = nullptr;
  }
}

void TDataModelViewDataset::SetDataModelView(const Ref<IDataModelView>& value) {
  // The old view is unhooked before the assignment, which may release the last reference to it.
  // Setting the same view again takes the handlers off first, so they do not double.
  if (DataModelView_) Hook(false);
  DataModelView_ = value;
  if (DataModelView_) Hook(true);
}

void TDataModelViewDataset::Notification(platform::TComponent* component, platform::TOperation operation) {
  TCustomVirtualDataset::Notification(component, operation);
  // The component is tested on its own because ViewComponent_ is null for a view without one, and
  // two nulls would match.
  if (operation == platform::TOperation::opRemove && component && component == ViewComponent_) {
    ViewComponent_ = nullptr;  // going: it takes its notifications along
    SetDataModelView(nullptr);
  }
}

void TDataModelViewDataset::ViewChanged(TObject*, EventArgs*) {
  if (UpdateCount_ == 0 && Active()) Refresh();
}

void TDataModelViewDataset::CurrentRowChanged(TObject*, RowChangedEventArgs* e) {
  if (UpdateCount_ == 0 && Active()) SetRecNo(e->get_NewIndex() + 1);
}

// The view's top row moves the first buffered record, never the current one: a scroll must
// not change the record that the form's controls show and edit (the currency manager's
// current row, whose own change comes as CurrentRowChanged).
void TDataModelViewDataset::TopRowChanged(TObject*, RowChangedEventArgs* e) {
  if (!Active()) return;
  SetTopIndex(e->get_NewIndex());
  const int32_t current = CurrencyManager_ ? CurrencyManager_->get_Current() : -1;
  // Moving the top index may carry the current record along, so it is put back: current row 3
  // means record 4. A current of -1 or one past the rows is left alone.
  if (current >= 0 && current < GetRecordCount() && RecNo() != current + 1) SetRecNo(current + 1);
}

// ---------------------------------------------------------------- open

void TDataModelViewDataset::DoBeforeOpen() {
  // Raised before the base class goes on, so the dataset stays closed. InternalInitFieldDefs and
  // VerifyFields use the model without a test of their own and rely on this one.
  if (!DataModelView_ || !DataModelView_->get_DataModel())
    throw ArgumentException(ZelqoResources::DataModelViewDatasetNoDataModel());
  TCustomVirtualDataset::DoBeforeOpen();
}

void TDataModelViewDataset::DoAfterOpen() {
  TCustomVirtualDataset::DoAfterOpen();
  // The handler ignores a current row chosen while the dataset is closed, so it is fetched here:
  // current 1 opens on record 2.
  if (CurrencyManager_) SetRecNo(CurrencyManager_->get_Current() + 1);
}

void TDataModelViewDataset::InternalInitFieldDefs() {
  std::vector<TFieldDef>& defs = FieldDefs();
  defs.clear();
  Ref<IDataModelColumnCollection> columns = DataModelView_->get_DataModel()->get_Columns();
  for (int32_t i = 0; i < columns->Count(); ++i) {
    TFieldDef def;
    def.Name = columns->get_Column(i)->get_Name();
    def.DataType = ftVariant;
    def.FieldNo = i + 1;
    defs.push_back(def);
  }
}

// Fills the table that ColumnOf reads, one entry per field position. A data field on column 0
// followed by a calculated field gives {0, -1}. Default fields are made first because the table's
// size depends on the field count.
void TDataModelViewDataset::VerifyFields() {
  if (FieldCount() == 0) CreateDefaultFields();
  IDataModel* model = DataModelView_->get_DataModel();
  Ref<IDataModelColumnCollection> columns = model->get_Columns();
  DataModelColumnIndexes_.assign(static_cast<size_t>(FieldCount()), -1);
  for (int32_t i = 0; i < FieldCount(); ++i) {
    TField* field = Fields(i);
    if (field->FieldKind() != fkData) continue;
    Ref<IDataModelColumn> column = columns->FindColumn(field->FieldName());
    if (!column)
      throw CException(CString::Format(CString(u"Column '{0}' does not exist in '{1}'"), CObject(field->FieldName()),
                                       CObject(Ref<IDataModel>::Retain(model))));
    // In the table -1 stands for a field without a column, so a column with that index is refused
    // instead of stored.
    if (column->get_Index() == -1) {
      const CString text = ZelqoResources::DataModelViewDatasetColumnNotFound();
      throw ArgumentException(text.IsNull() ? text : CString::Format(text, CObject(field->FieldName())));
    }
    DataModelColumnIndexes_[static_cast<size_t>(i)] = column->get_Index();
  }
}

// ---------------------------------------------------------------- records

int32_t TDataModelViewDataset::GetRecordCount() { return DataModelView_ ? DataModelView_->get_Rows()->Count() : -1; }

Ref<IDataModelColumn> TDataModelViewDataset::ColumnOf(TField* field) {
  const int32_t position = field->Index();
  if (!DataModelView_ || position < 0 || position >= static_cast<int32_t>(DataModelColumnIndexes_.size()))
    return nullptr;
  const int32_t index = DataModelColumnIndexes_[static_cast<size_t>(position)];
  if (index < 0) return nullptr;
  return DataModelView_->get_DataModel()->get_Columns()->get_Column(index);
}

Ref<IDataRow> TDataModelViewDataset::Row() {
  if (!Active() || !DataModelView_) return nullptr;
  // The record being inserted is answered from InsertedRow_, since a lookup by index would find
  // whichever row the view has there.
  if (State() == dsInsert && InsertedRow_) return InsertedRow_;
  const int32_t index = Index();
  Ref<IViewRowList> rows = DataModelView_->get_Rows();
  return index >= 0 && index < rows->Count() ? rows->get_RowView(index)->get_Row() : nullptr;
}

void TDataModelViewDataset::SetRow(const Ref<IDataRow>& value) {
  Ref<IDataRowView> rowView;
  if (!DataModelView_ || !DataModelView_->FindRow(value.get(), rowView)) throw Exception(CString(u"Row not visible"));
  SetIndex(rowView->get_ViewIndex());
}

void TDataModelViewDataset::DoGetFieldValue(TField* field, int32_t index, CObject& value) {
  Ref<IDataModelColumn> column = ColumnOf(field);
  if (!column) {
    TCustomVirtualDataset::DoGetFieldValue(field, index, value);
    return;
  }
  // A record the view no longer has reads as null; the cursor is not moved from inside a
  // read, which would re-read the very buffer being filled.
  Ref<IViewRowList> rows = DataModelView_->get_Rows();
  if (index >= 0 && index < rows->Count())
    value = DataModelView_->get_DataModel()->GetFieldValue(column.get(), rows->get_RowView(index)->get_Row().get());
}

// ---------------------------------------------------------------- editing

void TDataModelViewDataset::DoSetFieldData(TField* field, const CObject& value) {
  Ref<IDataModelColumn> column = ColumnOf(field);
  const bool editing = State() == dsEdit || State() == dsInsert;
  if (!editing || !column) {
    TCustomVirtualDataset::DoSetFieldData(field, value);
    return;
  }
  // Typed text becomes a value of the column's kind; text that is none is refused before the
  // record changes.
  CObject typed = value;
  if (value.GetKind() == System_String) {
    const TTypes kind = column->get_DataType().GetInternalType();
    if (!TypedText::TryRead(value.ToCString(), kind, typed)) throw FormatException(TypedText::Refusal(value.ToCString(), kind));
  }
  // Taken before the buffer is overwritten, for the way back in the catch block below.
  const CObject previous = field->Value();
  TCustomVirtualDataset::DoSetFieldData(field, typed);
  Ref<IDataRow> row = Row();
  if (!row) return;
  CountScope scope(UpdateCount_);
  try {
    DataModelView_->get_DataModel()->SetFieldValue(column.get(), row.get(), field->Value());
  } catch (...) {
    // The model refused the value: the record keeps the one the model still holds.
    TCustomVirtualDataset::DoSetFieldData(field, previous);
    throw;
  }
}

void TDataModelViewDataset::InternalEdit() {
  TCustomVirtualDataset::InternalEdit();
  Ref<IDataRow> row = Row();
  if (!row) return;
  CountScope scope(UpdateCount_);
  // The edit opened here is closed by EndEdit in DoPostData or by CancelEdit in DoBeforeCancel.
  DataModelView_->get_DataModel()->BeginEdit(row.get());
}

void TDataModelViewDataset::InternalInsert() {
  TCustomVirtualDataset::InternalInsert();
  // The new buffer carries the record it was inserted before (none for an append).
  const int32_t before = RecordIndexOf(ActiveBuffer());
  Ref<IViewRowList> rows = DataModelView_->get_Rows();
  Ref<IDataRow> location = before >= 0 && before < rows->Count() ? rows->get_RowView(before)->get_Row() : nullptr;
  // The view's echo would re-read the buffers and lose the new record.
  CountScope scope(UpdateCount_);
  // From here on Row answers the new model row, so field values reach it before the record is
  // posted.
  InsertedRow_ = DataModelView_->get_DataModel()->AddNew(location.get(), InsertPosition(1));
}

void TDataModelViewDataset::DoBeforeCancel() {
  TCustomVirtualDataset::DoBeforeCancel();
  // Fetched before InsertedRow_ is cleared, because Row would otherwise look in the view by index.
  // The local reference keeps the row until CancelEdit.
  Ref<IDataRow> row = Row();
  InsertedRow_ = nullptr;
  if (!row || (State() != dsEdit && State() != dsInsert)) return;
  CountScope scope(UpdateCount_);
  DataModelView_->get_DataModel()->CancelEdit(row.get());
}

void TDataModelViewDataset::DoPostData(int32_t index) {
  {
    CountScope scope(UpdateCount_);
    TCustomVirtualDataset::DoPostData(index);
    // Row still needs InsertedRow_ here, so it is cleared only after the block. If the base call
    // or EndEdit throws, it stays set and the insert can still be cancelled.
    if (Ref<IDataRow> row = Row()) DataModelView_->get_DataModel()->EndEdit(row.get());
  }
  InsertedRow_ = nullptr;
}

void TDataModelViewDataset::DoDeleteRecord(int32_t index) {
  CountScope scope(UpdateCount_);
  TCustomVirtualDataset::DoDeleteRecord(index);
}

}  // namespace zelqo
