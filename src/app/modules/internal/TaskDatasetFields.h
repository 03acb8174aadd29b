// The persistent fields of a project data module's task dataset and their text handlers:
// codes shown as the master data module's words, durations in working days, the owner by
// its description, and the three calculated fields (start and stop deltas, actual duration).
#pragma once

namespace zelqo {
class TGanttDataModule;
}

namespace zelqo::internal {

// Adds the fields, in their order, to module.DataModelViewDataset.
void CreateTaskDatasetFields(TGanttDataModule& module);

}  // namespace zelqo::internal
