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

// Creates the column collection of a model; the project model's factory implements it.
class IDataModelColumnCollectionCreator : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{6A1F0D5E-3C2B-4E7A-9B5D-2F8C1E4A7D31}");

  // A column collection bound to dataModel that also raises CollectionChanged.
  virtual Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(IDataModel* dataModel) = 0;

 protected:
  ~IDataModelColumnCollectionCreator() = default;
};

// Installs the creator every new model asks; nil restores the data layer's own collection.
// Called at start-up, before models are created.
void SetDataModelColumnCollectionCreator(const Ref<IDataModelColumnCollectionCreator>& creator);
Ref<IDataModelColumnCollectionCreator> GetDataModelColumnCollectionCreator();

// What a model's constructor calls: the installed creator's collection, or a new
// DataModelColumnCollection.
Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(IDataModel* dataModel);

}  // namespace zelqo
