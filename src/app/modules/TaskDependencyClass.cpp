/*
 * Registers the dependency's properties on the base class, and the extended class as its
 * descendant with none of its own. Relation goes through lambdas that box and unbox it, while the
 * other two bind their accessors directly.
 */
#include "app/modules/TaskDependencyClass.h"

#include "framework/reflection/ClassRegistration.h"
#include "projectmodel/TTaskDependency.h"
#include "remote/extenders/VersionedModelClasses.h"

namespace zelqo {

void RegisterTaskDependencyClasses() {
  RegisterClass<TTaskDependency, TObject>()
      .Property(u"PredecessorID", &TTaskDependency::get_PredecessorID, &TTaskDependency::set_PredecessorID)
      // The relation travels boxed, as its display names key it.
      .Property(
          u"Relation", [](TTaskDependency& dependency) { return dependency.get_Relation().Box(); },
          [](TTaskDependency& dependency, const CObject& value) { dependency.set_Relation(DependencyType::Unbox(value)); })
      .Property(u"Lag", &TTaskDependency::get_Lag, &TTaskDependency::set_Lag);
  RegisterClass<TExtendedTaskDependency, TTaskDependency>();
}

// Runs in reverse order, so the derived class never stays registered without its base.
void UnregisterTaskDependencyClasses() {
  UnregisterClass<TExtendedTaskDependency>();
  UnregisterClass<TTaskDependency>();
}

}  // namespace zelqo
