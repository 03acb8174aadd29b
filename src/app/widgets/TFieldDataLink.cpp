#include "app/widgets/TFieldDataLink.h"

#include "data/dataset/TDataSet.h"
#include "data/dataset/TField.h"
#include "forms/services/Refusal.h"

namespace zelqo {

void TFieldDataLink::SetFieldName(const CString& name) {
  FieldName_ = name;
  FindField();
}

bool TFieldDataLink::CanModify() const {
  TDataSet* dataSet = DataSet();
  return Active() && Field_ != nullptr && !Field_->ReadOnly() && !Field_->Calculated() && dataSet->CanModify();
}

bool TFieldDataLink::Edit() {
  if (!CanModify()) return false;
  TDataSet* dataSet = DataSet();
  if (dataSet->State() != dsEdit && dataSet->State() != dsInsert) dataSet->Edit();
  return dataSet->State() == dsEdit || dataSet->State() == dsInsert;
}

bool TFieldDataLink::WriteText(const CString& text) {
  if (Field_ == nullptr) return false;
  try {
    return RunRefusable([&] { Field_->SetText(text); });
  } catch (const EAbort&) {
    // The text event has told the planner.
    return false;
  }
}

void TFieldDataLink::LeaveUnchangedEdit() {
  TDataSet* dataSet = DataSet();
  if (dataSet == nullptr || dataSet->State() != dsEdit) return;
  // The other controls' pending texts first: the cancel would drop them.
  dataSet->UpdateRecord();
  if (dataSet->State() == dsEdit && !dataSet->Modified()) dataSet->Cancel();
}

void TFieldDataLink::FindField() {
  TDataSet* dataSet = DataSet();
  Field_ = Active() && dataSet != nullptr && !CString::IsNullOrEmpty(FieldName_) ? dataSet->FindField(FieldName_) : nullptr;
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() { FindField(); }

void TFieldDataLink::LayoutChanged() { FindField(); }

void TFieldDataLink::RecordChanged(TField* field) {
  if ((field == nullptr || field == Field_) && OnDataChange) OnDataChange();
}

void TFieldDataLink::UpdateData() {
  if (OnUpdateData) OnUpdateData();
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

}  // namespace zelqo
