// The columns of a project module's task table: names, data types and the maps that read
// summary rows from their children.
#pragma once

#include "data/IDataModel.h"

namespace zelqo::internal {

// Replaces the model's columns with the task table's.
void SetTaskTableColumns(IDataModel& model);

}  // namespace zelqo::internal
