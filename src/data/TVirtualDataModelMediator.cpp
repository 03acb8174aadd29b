#include "data/TVirtualDataModelMediator.h"

#include "data/DataModelColumn.h"
#include "data/TVirtualDatasetDataModel.h"
#include "framework/collections/CArrayList.h"

namespace zelqo {

namespace {

bool HasDisplayFormat(TFieldType type) {
  switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftFloat: case ftCurrency:
    case ftBCD: case ftFMTBcd: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
      return true;
    default:
      return false;
  }
}

}  // namespace

TField* TVirtualDataModelMediator::FieldOf(IDataModelColumn* column) {
  return Owner_ ? Owner_->FieldOfColumn(column) : nullptr;
}

bool TVirtualDataModelMediator::LookupDatasetValid(TField* field) {
  return field && field->LookupDataSet() && field->LookupDataSet()->Active();
}

Ref<IDataModelColumnCollection> TVirtualDataModelMediator::get_Columns() {
  if (Owner_) Owner_->EnsureColumns();
  return OwnColumns();
}

Ref<IRowList> TVirtualDataModelMediator::get_Rows() {
  if (Owner_)
    if (Ref<IRowList> rows = Owner_->GetRows()) return rows;
  return TDataModel::get_Rows();
}

Ref<IDataRow> TVirtualDataModelMediator::AddNew(IDataRow* location, InsertPosition position) {
  if (!Owner_) return TDataModel::AddNew(location, position);
  return Owner_->AddNewRow(location, position);
}

void TVirtualDataModelMediator::BeginEdit(IDataRow* row) {
  if (!Owner_) {
    TDataModel::BeginEdit(row);
    return;
  }
  const TDataSetState state = Owner_->State();
  Ref<IDataRow> current = Owner_->Row();
  const bool sameRow = current && row && current->Equals(row);
  if (state == dsEdit || state == dsInsert) {
    if (!sameRow) throw Exception(CString(u"Dataset still in edit mode, cannot begin editing on another record"));
    return;
  }
  if (!sameRow) Owner_->SetRow(Ref<IDataRow>::Retain(row));
  Owner_->Edit();
}

void TVirtualDataModelMediator::CancelEdit(IDataRow* row) {
  if (!Owner_) {
    TDataModel::CancelEdit(row);
    return;
  }
  Owner_->Cancel();
}

void TVirtualDataModelMediator::EndEdit(IDataRow* row) {
  if (!Owner_) {
    TDataModel::EndEdit(row);
    return;
  }
  Owner_->CheckBrowseMode();
}

void TVirtualDataModelMediator::Remove(IDataRow* row) {
  if (!Owner_ || Owner_->UpdateCount_ > 0 || !Owner_->Active()) {
    TDataModel::Remove(row);
    return;
  }
  Owner_->SetRow(Ref<IDataRow>::Retain(row));
  Owner_->Delete();
}

void TVirtualDataModelMediator::MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) {
  if (!Owner_) {
    TDataModel::MoveRow(row, location, position);
    return;
  }
  Owner_->MoveRow(row, location, position);
}

CObject TVirtualDataModelMediator::GetFieldValue(IDataModelColumn* column, IDataRow* row) {
  if (!Owner_) return TDataModel::GetFieldValue(column, row);
  return Owner_->GetColumnValue(column, row);
}

void TVirtualDataModelMediator::SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) {
  if (!Owner_) {
    TDataModel::SetFieldValue(column, row, data);
    return;
  }
  Owner_->SetColumnValue(column, row, data);
}

int32_t TVirtualDataModelMediator::LevelCount() { return Owner_ ? Owner_->LevelCount() : TDataModel::LevelCount(); }

CString TVirtualDataModelMediator::DisplayFormat(IDataModelColumn* column, IDataRow*) {
  TField* field = FieldOf(column);
  return field && HasDisplayFormat(field->DataType()) ? field->DisplayFormat() : CString();
}

Ref<IFieldProperties> TVirtualDataModelMediator::GetFieldProperties(IDataModelColumn* column, IDataRow* row) {
  TField* field = FieldOf(column);
  const bool multiLine = field && (field->DataType() == ftMemo || field->DataType() == ftWideMemo);
  CString format = DisplayFormat(column, row);
  return MakeRef<FieldProperties>(multiLine, LookupDatasetValid(field), format.IsNull() ? CString::Empty() : format);
}

Ref<IList> TVirtualDataModelMediator::PickList(IDataModelColumn* column, IDataRow*) {
  TField* field = FieldOf(column);
  if (!LookupDatasetValid(field)) return nullptr;
  TDataSet* lookup = field->LookupDataSet();
  auto list = MakeRef<CArrayList>();
  lookup->DisableControls();
  try {
    TField* result = lookup->FieldByName(field->LookupResultField());
    for (lookup->First(); !lookup->Eof(); lookup->Next()) list->Add(CObject(result->AsString()));
  } catch (...) {
    lookup->EnableControls();
    throw;
  }
  lookup->EnableControls();
  return list;
}

}  // namespace zelqo
