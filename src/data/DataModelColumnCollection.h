// DataModelColumnCollection: the observable columns of one model; after every change each
// column gets its position and the collection's model.
//
// FindColumn reads a name index, made again after the collection or any column's name changed
// (DataModelColumn::NamesSet), so a model's property writes by name do not walk the columns.
//
// The model does not create its collection itself: CreateDataModelColumnCollection asks the
// installed creator (the project model's object factory installs itself at start-up) and
// falls back on a new DataModelColumnCollection, so the data layer works on its own.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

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
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view name) const noexcept { return std::hash<std::u16string_view>()(name); }
  };
  // The index of the first column of each name; the column there is checked against the name
  // asked for (the names compare as CStrings do), and a name not indexed is looked for by a walk.
  void IndexNames();

  IDataModel* DataModel_;  // not counted
  // Readers on several threads share the index.
  std::mutex NamesLock_;
  std::unordered_map<std::u16string, int32_t, NameHash, std::equal_to<>> Names_;
  bool NamesValid_ = false;
  // DataModelColumn::NamesSet when the index was made.
  uint64_t NamesRead_ = 0;
};

// What a model's constructor calls: the installed creator's collection (the project model's
// object factory, see ColumnCollectionCreator.h), or a new DataModelColumnCollection.
Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(IDataModel* dataModel);

}  // namespace zelqo
