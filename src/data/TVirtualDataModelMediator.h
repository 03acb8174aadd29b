// TVirtualDataModelMediator: the data model of a TCustomVirtualDatasetDataModel. Its editing
// operations go through the dataset, so that controls bound to the model's views and
// data-aware controls bound to the dataset edit the same rows with the dataset's states,
// events and posting in between; its values come from the dataset's buffers, so views see
// uncommitted edits.
//
// The inherited... operations call the plain model directly; the dataset uses them to act
// on the model without coming back through the overrides.
//
// Lifetime: created and held by its dataset; the dataset reference is not counted. A
// dataset that goes while others still hold the model detaches first, and the model then
// acts as a plain TDataModel.
#pragma once

#include "data/TDataModel.h"

namespace zelqo {

class TCustomVirtualDatasetDataModel;
class TField;

class TVirtualDataModelMediator : public TDataModel {
 public:
  explicit TVirtualDataModelMediator(TCustomVirtualDatasetDataModel* dataSet) : Owner_(dataSet) {}

  void DetachOwner() noexcept { Owner_ = nullptr; }

  using TDataModel::DisplayFormat;
  using TDataModel::PickList;

  Ref<IDataModelColumnCollection> get_Columns() override;
  Ref<IRowList> get_Rows() override;
  Ref<IDataRow> AddNew(IDataRow* location, InsertPosition position) override;
  void BeginEdit(IDataRow* row) override;
  void CancelEdit(IDataRow* row) override;
  // The display format of a date-time or numeric field; a null text for other fields.
  CString DisplayFormat(IDataModelColumn* column, IDataRow* row) override;
  void EndEdit(IDataRow* row) override;
  Ref<IFieldProperties> GetFieldProperties(IDataModelColumn* column, IDataRow* row) override;
  CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) override;
  int32_t LevelCount() override;
  void MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) override;
  // The lookup dataset's result texts for a lookup field; nil for other fields.
  Ref<IList> PickList(IDataModelColumn* column, IDataRow* row) override;
  void Remove(IDataRow* row) override;
  void SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) override;

  Ref<IDataRow> inheritedAddNew(IDataRow* location, InsertPosition position) {
    return TDataModel::AddNew(location, position);
  }
  void inheritedBeginEdit(IDataRow* row) { TDataModel::BeginEdit(row); }
  void inheritedCancelEdit(IDataRow* row) { TDataModel::CancelEdit(row); }
  void inheritedEndEdit(IDataRow* row) { TDataModel::EndEdit(row); }
  CObject InheritedGetFieldValue(IDataModelColumn* column, IDataRow* row) {
    return TDataModel::GetFieldValue(column, row);
  }
  void inheritedMoveRow(IDataRow* row, IDataRow* location, InsertPosition position) {
    TDataModel::MoveRow(row, location, position);
  }
  void inheritedRemove(IDataRow* row) { TDataModel::Remove(row); }
  // The model's own column collection, without building it from the fields first.
  Ref<IDataModelColumnCollection> OwnColumns() { return TDataModel::get_Columns(); }
  void RaiseItemAdded(int32_t index) { OnListChanged(ListChangedType::ItemAdded, index); }

 private:
  // The field behind column, when a dataset is attached and has one at its index.
  TField* FieldOf(IDataModelColumn* column);
  bool LookupDatasetValid(TField* field);

  TCustomVirtualDatasetDataModel* Owner_;  // not counted
};

}  // namespace zelqo
