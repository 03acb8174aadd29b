// TDataModel: the generic hierarchical table. Its rows are a tree in pre-order (each row
// carries its level); tree questions are answered by scanning from a row's position.
// Positions (Index) and sibling positions (ChildIndex) are cached in the rows and
// recomputed lazily from the first stale position, so runs of changes cost nothing until a
// position is asked for and asking front to back costs one pass.
//
//   auto model = MakeRef<TDataModel>();
//   Ref<IDataRow> a = model->Add(CObject::FromInteger(1), CObject(), 2);      // top level
//   model->Add(CObject::FromInteger(2), CObject::FromInteger(1), 3);          // child of a
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/EDataModelException.h"
#include "data/IDataModel.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "framework/serialization/ISerializable.h"

namespace zelqo {

class TDataModel : public Implements<TRemoteQueryControllerSupport, ISerializable, IDataModel> {
 public:
  // With a DataModelFactory of its own that knows this model.
  TDataModel();
  // factory nil fails the assertion "Factory must be set".
  explicit TDataModel(const Ref<IDataModelFactory>& factory);
  ~TDataModel() override;

  // Clears dest's columns, then adds a clone of every column of source.
  static void CopyColumns(IDataModel* source, IDataModel* dest);

  Ref<EventHandler> get_DataModelChanged() override;
  Ref<ListChangedEventHandler> get_ListChanged() override;
  Ref<RowMovingEventHandler> get_RowMoving() override;
  Ref<RowMovedEventHandler> get_RowMoved() override;
  Ref<IRowList> get_AutoCreatedRows() override { return AutoCreatedRows_; }
  Ref<IDataModelColumnCollection> get_Columns() override { return Columns_; }
  Ref<IDataModelCurrencyManager> get_DefaultCurrencyManager() override;
  Ref<IDataModelView> get_DefaultView() override;
  bool get_IsSelfReferencing() override { return LevelCount() == -1; }
  Ref<IDataModelFactory> get_Factory() override { return Factory_; }
  void set_Factory(const Ref<IDataModelFactory>& value) override;
  Ref<IRowList> get_Rows() override { return Rows_; }
  Ref<IDictionary> get_Keys() override { return Keys_; }
  void set_DefaultCurrencyManager(const Ref<IDataModelCurrencyManager>&) override {}
  void set_DefaultView(const Ref<IDataModelView>& value) override { DefaultView_ = value; }

  Ref<IDataRow> AbsParent(IDataRow* row) override;
  Ref<IDataRow> Add(const CObject& dataItem, const CObject& location, InsertPosition position) override;
  void Add(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position) override;
  void Add(const Ref<IDataRow>& row) override;
  Ref<IDataRow> AddNew(IDataRow* location, InsertPosition position) override;
  void BeginEdit(IDataRow* row) override;
  void BeginUpdate() override { ++UpdateCount_; }
  bool CanEdit(IDataModelColumn* column, IDataRow* row) override;
  bool CanEdit(const CString& propertyName, IDataRow* row) override;
  void CancelEdit(IDataRow* row) override;
  Ref<IRowList> Children(IDataRow* row) override;
  int32_t ChildCount(IDataRow* row) override;
  int32_t ChildIndex(IDataRow* row) override;
  void Clear() override;
  CString DisplayFormat(IDataModelColumn* column, IDataRow* row) override;
  CString DisplayFormat(const CString& propertyName, IDataRow* row) override;
  RowEditFlags EditFlags(IDataRow* row) override;
  void EndEdit(IDataRow* row) override;
  void EndUpdate() override;
  void Fill() override { OnListChanged(ListChangedType::Reset, -1); }
  int32_t IndexOf(const CObject& value) override;
  Ref<IList> GetColumnMapPickList(IDataModelColumn* column, RowTypeFlag rowType) override;
  Ref<IList> GetColumnMapPickList(IDataModelColumn* column, int32_t level) override;
  Ref<IFieldProperties> GetFieldProperties(IDataModelColumn* column, IDataRow* row) override;
  CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) override;
  CObject GetPropertyValue(const CString& propertyName, IDataRow* row) override;
  bool HasChildren(IDataRow* row) override;
  int32_t LevelCount() override { return -1; }
  CString LevelName(int32_t level) override;
  void MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) override;
  Ref<IDataRow> NextSibling(IDataRow* row) override;
  Ref<IDataRow> PrevSibling(IDataRow* row) override;
  Ref<IDataRow> Parent(IDataRow* row) override;
  Ref<IList> PickList(IDataModelColumn* column, IDataRow* row) override;
  Ref<IList> PickList(const CString& propertyName, IDataRow* row) override;
  void Remove(IDataRow* row) override;
  int32_t RowIndex(IDataRow* row) override;
  RowTypeFlag GetRowType(IDataRow* row) override;
  void SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) override;
  void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) override;

  // Writes the column collection as the list "Columns"; rows are never stored.
  void GetObjectData(SerializationInfo& info, StreamingContext* context) override;
  void SetObjectData(SerializationInfo& info, StreamingContext* context) override;

  // The model's handlers of its column collection and of a column's change.
  void ColumnsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ColumnChanged(TObject* sender, EventArgs* e);

  Ref<IDataModelParser> get_Parser() { return Parser_; }

 protected:
  virtual void OnDataModelChanged();
  virtual void OnListChanged(ListChangedType type, int32_t newIndex, int32_t oldIndex);
  void OnListChanged(ListChangedType type, int32_t newIndex);

  // The column named name; EDataModelException when there is none.
  Ref<IDataModelColumn> GetColumn(const CString& name);
  // The map of column for row: by row type in a self-referencing model, else by level.
  Ref<IColumnMap> ColumnMapFor(IDataModelColumn* column, IDataRow* row);
  // The row at position i of the row list (no range check beyond the list's own).
  Ref<IDataRow> RowAt(int32_t i) { return Rows_->get_Row(i); }

 private:
  int32_t InsertRow(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position);
  void DropAutoCreated(IDataRow* row);

  Ref<EventHandler> DataModelChanged_;
  Ref<ListChangedEventHandler> ListChanged_;
  Ref<RowMovedEventHandler> RowMoved_;
  Ref<RowMovingEventHandler> RowMoving_;
  Ref<IRowList> AutoCreatedRows_;
  Ref<IDictionary> Keys_;
  Ref<IDataModelColumnCollection> Columns_;
  Ref<IDataModelView> DefaultView_;
  Ref<IDataRow> EditRow_;
  RowEditFlags EditFlags_;
  Ref<IDataModelFactory> Factory_;
  Ref<IRowList> Rows_;
  int32_t ValidIndexIndex_ = -1;
  int32_t ValidChildIndexIndex_ = -1;
  int32_t UpdateCount_ = 0;
  Ref<IDataModelParser> Parser_;
  // The cells whose formulas are being evaluated, innermost last.
  std::vector<std::pair<IDataModelColumn*, IDataRow*>> Evaluating_;
  // Columns being read through property maps, per row: a map that leads back to its own
  // column is refused instead of recursing.
  std::vector<std::pair<IDataModelColumn*, IDataRow*>> Resolving_;
};

}  // namespace zelqo
