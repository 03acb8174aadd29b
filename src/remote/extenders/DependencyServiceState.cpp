/*
 * Copies a link's predecessor, relation and lag into a plain value and back again.
 */
#include "remote/extenders/DependencyServiceState.h"

#include "remote/mapping/internal/ModelLookups.h"

namespace zelqo {

DependencyFields DependencyFields::Of(const Ref<ITaskDependency>& dependency) {
  DependencyFields fields;
  const CObject predecessor = dependency->get_PredecessorID();
  fields.Predecessor = {predecessor, internal::TaskKeyID(predecessor)};
  fields.Relation = dependency->get_Relation();
  fields.Lag = dependency->get_Lag();
  return fields;
}

void DependencyFields::ApplyTo(const Ref<ITaskDependency>& dependency) const {
  // The link may hold the task itself where Predecessor.Key is a bare ID; when both name the same
  // ID, the link keeps the key it has.
  if (internal::TaskKeyID(dependency->get_PredecessorID()) != Predecessor.ID)
    dependency->set_PredecessorID(Predecessor.Key);
  dependency->set_Relation(Relation);
  dependency->set_Lag(Lag);
}

}  // namespace zelqo
