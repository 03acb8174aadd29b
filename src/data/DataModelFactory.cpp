/*
 * Makes a new stock object on each create call and returns it counted.
 */
#include "data/DataModelFactory.h"

#include <typeinfo>

#include "data/TDataModel.h"
#include "data/TDataModelView.h"
#include "data/TDataRow.h"
#include "framework/system/CException.h"

namespace zelqo {

// Compares the dynamic type, so a descendant that overrides nothing still answers false.
bool DataModelFactory::get_IsDefaultFactory() { return typeid(*this) == typeid(DataModelFactory); }

Ref<IDataModelView> DataModelFactory::CreateDataModelView(TObject* dataModel) {
  // A null dataModel also yields null here and raises the same cast error.
  auto* model = dynamic_cast<TDataModel*>(dataModel);
  if (!model) throw InvalidCastException(CString(u"Invalid class typecast"));
  return MakeRef<TDataModelView>(model);
}

Ref<IDataRow> DataModelFactory::CreateRow(IDataModel*, const CObject& data, int32_t level) {
  return MakeRef<TDataRow>(data, level, false);
}

// Differs from CreateRow only in the final flag.
Ref<IDataRow> DataModelFactory::CreateVirtualRow(IDataModel*, const CObject& data, int32_t level) {
  return MakeRef<TDataRow>(data, level, true);
}

Ref<IRowList> DataModelFactory::CreateRowList() { return MakeRef<RowList>(); }

}  // namespace zelqo
