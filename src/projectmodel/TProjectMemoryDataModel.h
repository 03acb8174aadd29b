// TProjectMemoryDataModel: the local task table of a project. Its rows hold the task objects;
// every value is read through the owning project, so summary rows and task properties
// answer the same from the table as from the project.
//
// Lifetime: owned by its project, which it references without counting; a clone of the
// project shares the table, which outlives the project then and answers for itself.
#pragma once

#include "data/TDataModel.h"

namespace zelqo {

class TProjectDataModel;

class TProjectMemoryDataModel : public TDataModel {
 public:
  explicit TProjectMemoryDataModel(TProjectDataModel* projectDataModel) : ProjectDataModel_(projectDataModel) {}

  // The owning project's value; the table's own once the project is gone.
  CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) override;
  // Called by the owning project as it goes: a clone may still share this table.
  void DetachProject(TProjectDataModel* project) {
    if (ProjectDataModel_ == project) ProjectDataModel_ = nullptr;
  }

 private:
  TProjectDataModel* ProjectDataModel_;  // not counted: the project owns this table
};

}  // namespace zelqo
