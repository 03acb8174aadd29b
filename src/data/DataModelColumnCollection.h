// DataModelColumnCollection: the observable columns of one model; after every change each
// column gets its position and the collection's model.
//
// The model does not create its collection itself: CreateDataModelColumnCollection asks the
// installed creator (the project model's object factory installs itself at start-up) and
// falls back on a new DataModelColumnCollection, so the data layer works on its own.
#pragma once

#include "data/IDataModel.h"
#include "framework/componentmodel/ObservableCollectionEx.h"

namespace zelqo {

class DataModelColumnCollection : public Implements<ObservableCollectionEx, IDataModelColumnCollection> {
 public:
  explicit DataModelColumnCollection(IDataModel* dataModel);

  IDataModel* get_DataModel() override { return DataModel_; }
  Ref<IDataModelColumn> get_Column(int32_t index) override;
  void set_Column(int32_t index, const Ref<IDataModelColumn>& value) override { ObservableCollectionEx::set_Item(index, CObject(value)); }
  Ref<IDataModelColumn> FindColumn(const CString& name) override;

 protected:
  void OnCollectionChanged(NotifyCollectionChangedEventArgs& e) override;

 private:
  IDataModel* DataModel_;  // not counted
};

// What a model's constructor calls: the installed creator's collection (the project model's
// object factory, see ColumnCollectionCreator.h), or a new DataModelColumnCollection.
Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(IDataModel* dataModel);

}  // namespace zelqo
