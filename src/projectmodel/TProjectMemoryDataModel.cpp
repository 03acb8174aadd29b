/*
 * Picks the source on each read, so detaching the project takes effect from the next call.
 */
#include "projectmodel/TProjectMemoryDataModel.h"

#include "projectmodel/TProjectDataModel.h"

namespace zelqo {

CObject TProjectMemoryDataModel::GetFieldValue(IDataModelColumn* column, IDataRow* row) {
  return ProjectDataModel_ ? ProjectDataModel_->GetFieldValue(column, row) : TDataModel::GetFieldValue(column, row);
}

}  // namespace zelqo
