// TDataModelView: the visible rows of a model: rows outside collapsed subtrees that no
// FilterRecord handler rejects, in model order or sorted by sort descriptions. The view
// drops its rows on any change of the model and rebuilds them on the next read; the view
// state of rows (expanded, selected) survives rebuilds.
//
//   Ref<IDataModelView> view = model->get_DefaultView();
//   view->SetRowProperties(a.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
//   Ref<IViewRowList> rows = view->get_Rows();   // filled here
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/IDataModel.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "framework/componentmodel/TEditableObjectSupport.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"

namespace zelqo {

// View state of one row; replaced, never modified.
class TRowProperties : public Implements<TBaseInterfacedObject, IRowProperties> {
 public:
  explicit TRowProperties(RowFlags flags) : Flags_(flags) {}

  RowFlags get_Flags() override { return Flags_; }
  bool Equals(IRowProperties* other) override { return other && other->get_Flags() == Flags_; }
  bool Equals(const CObject& other) override;

 private:
  const RowFlags Flags_;
};

class TDataRowView : public Implements<TBaseInterfacedObject, IDataRowView, IEditableObject> {
 public:
  TDataRowView(IDataModelView* dataView, const Ref<IDataRow>& dataRow, int32_t viewIndex, int32_t childIndex,
               const Ref<IDataRowView>& connectedTo = nullptr)
      : DataView_(dataView), DataRow_(dataRow), ConnectedTo_(connectedTo), ViewIndex_(viewIndex), ChildIndex_(childIndex) {}

  int32_t get_ChildIndex() override { return ChildIndex_; }
  void set_ChildIndex(int32_t value) override { ChildIndex_ = value; }
  Ref<IDataRowView> get_ConnectedTo() override { return ConnectedTo_; }
  IDataModelView* get_DataView() override { return DataView_; }
  Ref<IDataRow> get_Row() override { return DataRow_; }
  int32_t get_ViewIndex() override { return ViewIndex_; }
  void set_ViewIndex(int32_t value) override { ViewIndex_ = value; }
  bool Equals(IDataRowView* other) override;
  bool Equals(const CObject& other) override;
  int32_t GetHashCode() override { return DataRow_->GetHashCode(); }

  // Edits go to the view's model with this view row's row.
  void BeginEdit() override;
  void CancelEdit() override;
  void EndEdit() override;

 private:
  IDataModelView* DataView_;  // not counted
  Ref<IDataRow> DataRow_;
  Ref<IDataRowView> ConnectedTo_;
  int32_t ViewIndex_;
  int32_t ChildIndex_;
};

class TViewRowList : public Implements<CArrayList, IViewRowList> {
 public:
  Ref<IDataRowView> get_RowView(int32_t index) override;
  void set_RowView(int32_t index, const Ref<IDataRowView>& value) override { set_Item(index, CObject(value)); }
  void Sort(const Ref<IComparer>& comparer) override { CArrayList::Sort(comparer); }
};

// Keyed by the row: two rows of equal level and data share an entry.
class RowPropertiesDictionary : public CHashtable, public virtual IRowPropertiesDictionary {
 public:
  Ref<IRowProperties> get_Properties(IDataRow* row) override;
  void set_Properties(IDataRow* row, const Ref<IRowProperties>& value) override;
};

class TRowViewRowDictionary : public CHashtable, public virtual IRowViewRowDictionary {
 public:
  TRowViewRowDictionary() = default;
  // Room for capacity rows without growing.
  explicit TRowViewRowDictionary(int32_t capacity) : CHashtable(capacity, 1.0f) {}
  using CHashtable::TryGetValue;
  Ref<IDataRowView> get_RowView(IDataRow* row) override;
  void set_RowView(IDataRow* row, const Ref<IDataRowView>& value) override;
  bool TryGetValue(IDataRow* key, Ref<IDataRowView>& value) override;
};

// Orders view rows by the values of the sort descriptions' columns, ascending; each key is
// read once per comparer.
class DataRowViewComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  DataRowViewComparer(IDataModel* dataModel, ListSortDescriptionCollection* sortDescriptor);

  int32_t Compare(const CObject& x, const CObject& y) override;

 private:
  CObject LoadKey(IDataRowView* rowView);
  const CObject& Key(const CObject& value);

  IDataModel* DataModel_;  // not counted
  std::vector<Ref<IDataModelColumn>> DataModelColumns_;
  std::unordered_map<IDataRowView*, CObject> Keys_;
};

class TDataModelView : public Implements<TRemoteQueryControllerSupport, IDataModelView> {
 public:
  explicit TDataModelView(IDataModel* dataModel);
  ~TDataModelView() override;

  Ref<EventHandler> get_ViewChanged() override;
  Ref<RowPropertiesChangeEventHandler> get_RowPropertiesChanging() override;
  Ref<RowPropertiesChangeEventHandler> get_RowPropertiesChanged() override;
  Ref<IDataModelCurrencyManager> get_CurrencyManager() override { return CurrencyManager_; }
  void set_CurrencyManager(const Ref<IDataModelCurrencyManager>& value) override { CurrencyManager_ = value; }
  IDataModel* get_DataModel() override { return DataModel_; }
  void set_DataModel(IDataModel* value) override;
  CString get_Filter() override { return Filter_; }
  void set_Filter(const CString& value) override;
  Ref<FilterEventHandler> get_FilterRecord() override;
  Ref<IRowInjector> get_Injector() override { return Injector_; }
  void set_Injector(const Ref<IRowInjector>& value) override { Injector_ = value; }
  Ref<IViewRowList> get_Rows() override;
  Ref<IRowProperties> GetRowProperties(IDataRow* row) override;
  void SetRowProperties(IDataRow* row, const Ref<IRowProperties>& properties) override;
  Ref<IRowProperties> get_DefaultRowProperties() override { return DefaultRowProperties_; }
  void set_DefaultRowProperties(const Ref<IRowProperties>& value) override { DefaultRowProperties_ = value; }
  Ref<ListSortDescriptionCollection> get_SortDescriptions() override { return SortDescriptions_; }
  void set_SortDescriptions(const Ref<ListSortDescriptionCollection>& value) override;
  int32_t ChildCount(IDataRowView* rowView) override;
  bool FindRow(IDataRow* row, Ref<IDataRowView>& rowView) override;
  void FindVisibleRow(IDataRow* row, Ref<IDataRowView>& rowView) override;
  void Fill() override;
  bool MakeRowVisible(IDataRow* row) override;

 protected:
  // True when the row is filtered out.
  virtual bool OnFilterRecord(IDataRow* row);
  // cause: the model's change that emptied the view (its own arguments), none for the view's
  // own changes.
  void OnViewChanged(EventArgs* cause = nullptr);
  bool OnRowPropertiesChanging(IDataRow* row, const Ref<IRowProperties>& oldProperties,
                               const Ref<IRowProperties>& newProperties);
  void OnRowPropertiesChanged(IDataRow* row, const Ref<IRowProperties>& oldProperties,
                              const Ref<IRowProperties>& newProperties);
  void ClearRows();

 private:
  void ModelChanged(TObject* sender, EventArgs* e);
  void ModelListChanged(TObject* sender, ListChangedEventArgs* e);
  // Forgets the properties of rows the model let go (its Remove and Clear mark them with
  // index -1): they would keep those rows, and the objects the rows show, alive.
  void DropPropertiesOfRemovedRows();
  void Hook(bool add);
  Ref<IViewRowList> SortView(const Ref<TViewRowList>& rows);

  Ref<IDataModelCurrencyManager> CurrencyManager_;
  IDataModel* DataModel_ = nullptr;  // not counted
  CString Filter_;
  Ref<IRowInjector> Injector_;
  Ref<IViewRowList> Rows_;
  Ref<RowPropertiesDictionary> RowProperties_;
  Ref<ListSortDescriptionCollection> SortDescriptions_;
  Ref<TRowViewRowDictionary> ViewRowDictionary_;
  Ref<IRowProperties> DefaultRowProperties_;
  Ref<FilterEventHandler> FilterRecord_;
  Ref<EventHandler> ViewChanged_;
  Ref<RowPropertiesChangeEventHandler> RowPropertiesChanging_;
  Ref<RowPropertiesChangeEventHandler> RowPropertiesChanged_;
  // Per view row of the last fill (unsorted order): the view index of its nearest visible
  // ancestor, -1 for none. Sorting groups children under it.
  std::vector<int32_t> VisibleParent_;
};

}  // namespace zelqo
