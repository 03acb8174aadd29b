#include "projectmodel/TProjectMemoryDataModel.h"

#include "projectmodel/TProjectDataModel.h"

namespace zelqo {

CObject TProjectMemoryDataModel::GetFieldValue(IDataModelColumn* column, IDataRow* row) {
  return ProjectDataModel_->GetFieldValue(column, row);
}

}  // namespace zelqo
