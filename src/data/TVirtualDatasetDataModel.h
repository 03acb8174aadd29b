// TCustomVirtualDatasetDataModel: a virtual dataset whose records are the visible rows of its
// own in-memory data model (a TVirtualDataModelMediator). Each persistent field is a column
// of the model, built from the fields when the dataset opens; record i is row i of the
// model's default view. Editing from either side goes through the dataset: the model's
// BeginEdit puts the dataset into edit state, the dataset's Insert adds the model row
// before the current one, and so on.
//
//   auto* ds = new TVirtualDatasetDataModel(form);
//   AddField(ds, u"ID", ftInteger);  ...                 // persistent fields
//   ds->Open();                                          // the model now has the columns
//   ds->DataModel()->Add(CObject(item), CObject(), 2);   // a record
//   ds->Insert();   // throws EAbort, the silent abort: the model row is added before the
//                   // current one and the dataset is in insert state on it
//
// Errors: those of the virtual dataset; "Dataset still in edit mode, cannot begin editing on
// another record" when the model asks to edit a row while the dataset edits another.
// Thread rules: the GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "data/ComponentReference.h"
#include "data/IVirtualDatasetColumns.h"
#include "data/TVirtualDataModelMediator.h"
#include "data/TVirtualDataset.h"

namespace zelqo {

class TCustomVirtualDatasetDataModel : public TCustomVirtualDataset {
 public:
  using TGetFieldValueEvent = std::function<void(TCustomVirtualDatasetDataModel* dataSet, IDataModelColumn* column,
                                                 IDataRow* row, CObject& value)>;
  using TSetFieldValueEvent = std::function<void(TCustomVirtualDatasetDataModel* dataSet, IDataModelColumn* column,
                                                 IDataRow* row, const CObject& value, bool& handled)>;
  using TGetRowListEvent = std::function<void(TCustomVirtualDatasetDataModel* dataSet, Ref<IRowList>& rows)>;
  using TRowPostDataEvent = std::function<void(TCustomVirtualDatasetDataModel* sender, IDataRow* row)>;

  explicit TCustomVirtualDatasetDataModel(platform::TComponent* owner);
  ~TCustomVirtualDatasetDataModel() override;

  Ref<IDataModel> DataModel() const { return DataModel_; }
  Ref<IDataModelView> DataModelView() { return DataModel_->get_DefaultView(); }
  // -1 (the default) makes the model self-referencing.
  int32_t LevelCount() const noexcept { return LevelCount_; }
  virtual void SetLevelCount(int32_t value) { LevelCount_ = value; }
  bool IsSelfReferencing() const noexcept { return LevelCount_ == -1; }
  // The data row of the current record; nil without one.
  virtual Ref<IDataRow> Row();
  // Moves to the record of row, expanding its collapsed ancestors first.
  virtual void SetRow(const Ref<IDataRow>& value);

  // Called with the dataset as sender whenever the model's rows change; an empty handler
  // stops the calls.
  const ListChangedEventHandlerProc& ListChanged() const noexcept { return ListChanged_; }
  void SetListChanged(const ListChangedEventHandlerProc& handler);

  // Supplies a value the model's own column map leaves null.
  TGetFieldValueEvent GetFieldValue;
  // Takes a value written through the model instead of the field (handled = true).
  TSetFieldValueEvent SetFieldValue;
  // Hands out another row list for the model's views.
  TGetRowListEvent GetRowList;
  // Called with the current row when a record is posted (the index-based event of the
  // virtual dataset is not raised).
  TRowPostDataEvent OnPostData;

  // Column logic, also reached through IVirtualDatasetColumns.
  virtual void CopyStructure(IDataModel* source);
  virtual void EnsureColumns();
  virtual void UpdateColumns();

  // The operations the model routes through the dataset.
  virtual Ref<IDataRow> AddNewRow(IDataRow* location, InsertPosition position);
  // The pending value when row is a buffered record, otherwise DoGetColumnValue.
  virtual CObject GetColumnValue(IDataModelColumn* column, IDataRow* row);
  // Writes into the field of the column; row must be the current row, in an edit state.
  virtual void SetColumnValue(IDataModelColumn* column, IDataRow* row, const CObject& value);
  virtual Ref<IRowList> GetRows();
  virtual void MoveRow(IDataRow* row, IDataRow* location, InsertPosition position);
  // The field of a column (same position), or nullptr.
  TField* FieldOfColumn(IDataModelColumn* column) const;

  // Stores the model (its columns) with the component as the filer property "DataModel".
  void DefineProperties(platform::TFiler& filer) override;
  void DataEvent(TDataEvent event, intptr_t info) override;

 protected:
  virtual CObject GetRecordValue(TField* field, int32_t index);
  // The model's own value; null lets GetFieldValue supply one.
  virtual CObject DoGetColumnValue(IDataModelColumn* column, IDataRow* row);
  virtual bool DoSetColumnValue(IDataModelColumn* column, IDataRow* row, const CObject& value);
  virtual bool CanMoveRow(IDataRow*, IDataRow*, InsertPosition) { return true; }
  virtual void RowMoved(IDataRow*, IDataRow*, InsertPosition) {}

  void OpenCursor(bool infoQuery) override;
  void DoAfterOpen() override;
  void InternalClose() override;
  void VerifyFields() override;
  int32_t GetRecordCount() override;
  void DoGetFieldValue(TField* field, int32_t index, CObject& value) override;
  void InternalPost() override;
  void DoAfterPost() override;
  void DoBeforeEdit() override;
  void DoBeforeDelete() override;
  void DoBeforeInsert() override;
  void DoBeforeCancel() override;

 private:
  friend class TVirtualDataModelMediator;

  // The dataset's interfaces as the model sees them: its component and its column logic.
  class Interfaces : public ComponentReference, public virtual IVirtualDatasetColumns {
   public:
    explicit Interfaces(TCustomVirtualDatasetDataModel* owner) : ComponentReference(owner), Owner_(owner) {}
    Ref<IInterface> QueryInterface(const GUID& iid) override;
    void CopyStructure(IDataModel* source) override { Owner_->CopyStructure(source); }
    void EnsureColumns() override { Owner_->EnsureColumns(); }
    void UpdateColumns() override { Owner_->UpdateColumns(); }

   private:
    TCustomVirtualDatasetDataModel* Owner_;
  };

  void CurrentRowChanged(TObject* sender, RowChangedEventArgs* e);
  void ForwardListChanged(TObject* sender, ListChangedEventArgs* e);
  void HookModel(bool add);

  bool ColumnsUpdated_ = false;
  Ref<TVirtualDataModelMediator> Mediator_;
  Ref<IDataModel> DataModel_;
  int32_t LevelCount_ = -1;
  int32_t UpdateCount_ = 0;
  ListChangedEventHandlerProc ListChanged_;
  Interfaces Interfaces_{this};
};

class TVirtualDatasetDataModel : public TCustomVirtualDatasetDataModel {
 public:
  using TCustomVirtualDatasetDataModel::TCustomVirtualDatasetDataModel;
};

// Publishes TVirtualDatasetDataModel's properties and events; part of the data unit's start-up.
void RegisterVirtualDatasetDataModelClasses();
void UnregisterVirtualDatasetDataModelClasses();

}  // namespace zelqo
