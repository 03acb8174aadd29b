/*
 * Keeps a model's columns numbered and finds them by name through a lazily built index. A change
 * to the collection marks the index stale, and a rename shows up as a moved DataModelColumn
 * counter; the next FindColumn then rebuilds it under the lock.
 */
#include "data/DataModelColumnCollection.h"

#include "data/ColumnCollectionCreator.h"
#include "data/DataModelColumn.h"
#include "data/internal/InterfaceOf.h"

namespace zelqo {

namespace {

Ref<IDataModelColumn> AsColumn(const CObject& value) { return internal::InterfaceOf<IDataModelColumn>(value); }

}  // namespace

DataModelColumnCollection::DataModelColumnCollection(IDataModel* dataModel) : DataModel_(dataModel) {
  // With a handler list in place every change reaches OnCollectionChanged, which numbers the columns.
  (void)get_CollectionChanged();
}

Ref<IDataModelColumn> DataModelColumnCollection::get_Column(int32_t index) { return AsColumn(ObservableCollectionEx::get_Item(index)); }

void DataModelColumnCollection::IndexNames() {
  Names_.clear();
  // Read before the names, so a rename during the loop leaves this value behind and the next
  // lookup indexes again.
  NamesRead_ = DataModelColumn::NamesSet();
  const int32_t count = Count();
  // emplace leaves an existing key alone: for columns A, B, A the name A stays at 0, the first of
  // them.
  for (int32_t i = 0; i < count; ++i)
    if (Ref<IDataModelColumn> column = get_Column(i)) Names_.emplace(column->get_Name().View(), i);
  NamesValid_ = true;
}

Ref<IDataModelColumn> DataModelColumnCollection::FindColumn(const CString& name) {
  {
    std::lock_guard lock(NamesLock_);
    if (!NamesValid_ || NamesRead_ != DataModelColumn::NamesSet()) IndexNames();
    const auto found = Names_.find(name.View());
    if (found != Names_.end()) {
      Ref<IDataModelColumn> column = get_Column(found->second);
      if (column && column->get_Name() == name) return column;
    }
  }
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IDataModelColumn> column = get_Column(i);
    if (column && column->get_Name() == name) return column;
  }
  return nullptr;
}

void DataModelColumnCollection::OnCollectionChanged(NotifyCollectionChangedEventArgs& e) {
  {
    std::lock_guard lock(NamesLock_);
    NamesValid_ = false;
  }
  // The lock is released by now because a handler run from here may call FindColumn, which takes
  // the same non-recursive mutex.
  ObservableCollectionEx::OnCollectionChanged(e);
  const int32_t count = Count();
  // Every column is numbered again, since one insert at 0 shifts all the others.
  for (int32_t i = 0; i < count; ++i) {
    if (Ref<IDataModelColumn> column = get_Column(i)) {
      column->set_Index(i);
      column->set_DataModel(DataModel_);
    }
  }
}

Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(IDataModel* dataModel) {
  // The creator receives a counted reference, while the default collection keeps a bare pointer
  // and so must not be used after its model is gone.
  if (ColumnCollectionCreator* creator = CurrentColumnCollectionCreator())
    return creator->CreateDataModelColumnCollection(Ref<IDataModel>::Retain(dataModel));
  return MakeRef<DataModelColumnCollection>(dataModel);
}

}  // namespace zelqo
