// TDataModelViewDataset: a virtual dataset over a data-model view that somebody else owns.
// Its records are the view's visible rows, its fields columns of the view's model (one
// variant field per column when it has no persistent fields), and it follows the view's
// current row and top row. Edits go straight into the model: BeginEdit on edit, the value
// of each field as it is set, EndEdit on post, CancelEdit on cancel; an insert adds the
// model row before the current one (or at the end for an append). Text set into a column of
// dates, durations or numbers is read as one (TypedText; text that is none raises
// FormatException with the refusal's message), and a value the model refuses leaves the
// record with the value it had.
//
//   auto* ds = new TDataModelViewDataset(form);
//   ds->SetDataModelView(project->get_DefaultView());
//   ds->Open();       // without a view or model: ArgumentException
//
// The dataset holds its view counted; it lets it go when the component implementing the view
// is removed. Thread rules: the GUI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "data/IDataModel.h"
#include "data/TVirtualDataset.h"

namespace zelqo {

class TDataModelViewDataset : public TCustomVirtualDataset {
 public:
  explicit TDataModelViewDataset(platform::TComponent* owner);
  ~TDataModelViewDataset() override;

  const Ref<IDataModelView>& DataModelView() const noexcept { return DataModelView_; }
  // Moves the dataset's handlers from the old view to the new one.
  void SetDataModelView(const Ref<IDataModelView>& value);
  // The data row of the current record (of the new row while inserting); nil without one.
  virtual Ref<IDataRow> Row();
  // A row the view does not show raises "Row not visible".
  virtual void SetRow(const Ref<IDataRow>& value);

 protected:
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  void DoBeforeOpen() override;
  void DoAfterOpen() override;
  void InternalInitFieldDefs() override;
  void VerifyFields() override;
  int32_t GetRecordCount() override;
  void DoGetFieldValue(TField* field, int32_t index, CObject& value) override;
  void DoSetFieldData(TField* field, const CObject& value) override;
  void InternalEdit() override;
  void InternalInsert() override;
  void DoBeforeCancel() override;
  void DoPostData(int32_t index) override;
  void DoDeleteRecord(int32_t index) override;

 private:
  void Hook(bool add);
  void ViewChanged(TObject* sender, EventArgs* e);
  void CurrentRowChanged(TObject* sender, RowChangedEventArgs* e);
  void TopRowChanged(TObject* sender, RowChangedEventArgs* e);
  // The model column of a data field; nil for other fields.
  Ref<IDataModelColumn> ColumnOf(TField* field);

  Ref<IDataModelView> DataModelView_;
  // The currency manager the handlers were added to.
  Ref<IDataModelCurrencyManager> CurrencyManager_;
  // The component implementing the view, watched for its removal; not owned.
  platform::TComponent* ViewComponent_ = nullptr;
  int32_t UpdateCount_ = 0;
  // Per field position: the index of its model column, -1 for fields that are not data fields.
  std::vector<int32_t> DataModelColumnIndexes_;
  // The model row of the record being inserted.
  Ref<IDataRow> InsertedRow_;
};

// Publishes TDataModelViewDataset's properties and events; part of the data unit's start-up.
void RegisterDataModelViewDatasetClasses();
void UnregisterDataModelViewDatasetClasses();

}  // namespace zelqo
