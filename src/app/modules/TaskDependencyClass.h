// The published properties of a task dependency (PredecessorID, Relation, Lag), through which
// the predecessor editor's grid shows and edits a task's relations; AppStartup registers
// them for the model's class and the service client's.
#pragma once

namespace zelqo {

void RegisterTaskDependencyClasses();
void UnregisterTaskDependencyClasses();

}  // namespace zelqo
