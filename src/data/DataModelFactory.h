// DataModelFactory: creates a model's views, rows and row lists; a descendant factory can
// supply other classes.
#pragma once

#include "data/IDataModel.h"

namespace zelqo {

class DataModelFactory : public Implements<TBaseInterfacedObject, IDataModelFactory> {
 public:
  DataModelFactory() = default;

  IDataModel* get_DataModel() override { return DataModel_; }
  // Not counted: the model holds its factory.
  void set_DataModel(IDataModel* value) { DataModel_ = value; }
  // True for this class itself, False for any descendant.
  bool get_IsDefaultFactory() override;
  // dataModel must be a TDataModel (InvalidCastException otherwise).
  Ref<IDataModelView> CreateDataModelView(TObject* dataModel) override;
  Ref<IDataModelCurrencyManager> CreateDefaultCurrencyManager() override { return nullptr; }
  Ref<IRowProperties> CreateRowState() override { return nullptr; }
  // The model sets the row's table when it inserts the row.
  Ref<IDataRow> CreateRow(IDataModel* table, const CObject& data, int32_t level) override;
  Ref<IDataRow> CreateVirtualRow(IDataModel* table, const CObject& data, int32_t level) override;
  Ref<IRowList> CreateRowList() override;

 private:
  IDataModel* DataModel_ = nullptr;  // not counted
};

}  // namespace zelqo
