/*
 * Tells whether an object is among a module's edited ones, reading that module's set at the first
 * question and reusing it until Clear.
 */
#include "app/modules/PlannerEdits.h"

namespace zelqo {

bool PlannerEdits::Edited(TGanttDataModule& module, const UpdatedObject& key) {
  auto edited = Edited_.find(&module);
  if (edited == Edited_.end()) edited = Edited_.emplace(&module, module.EditedObjects()).first;
  return edited->second.contains(key);
}

void PlannerEdits::Clear() {
  Edited_.clear();
  Held_.reset();
  ChangedByBoth_.clear();
}

}  // namespace zelqo
