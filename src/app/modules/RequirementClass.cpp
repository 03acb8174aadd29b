/*
 * Publishes one class to the reflection layer by property name and accessors, and withdraws it
 * again under the same class type.
 */
#include "app/modules/RequirementClass.h"

#include "framework/reflection/ClassRegistration.h"
#include "remote/extenders/VersionedModelClasses.h"

namespace zelqo {

void RegisterRequirementClass() {
  using Requirement = TExtendedS95ResourceRequirement;
  // The properties of a requirement by class come through the base named here, so this list adds
  // the extended class's own. Every entry has a getter and a setter, so all can be written by
  // name; Loading goes in with its type info.
  RegisterClass<Requirement, TS95ResourceRequirementByClass>()
      .Property(u"Resource", &Requirement::get_Resource, &Requirement::set_Resource)
      .Property(u"Duration", &Requirement::get_Duration, &Requirement::set_Duration)
      .Property(u"Units", &Requirement::get_Units, &Requirement::set_Units)
      .Property(u"WorkRemaining", &Requirement::get_WorkRemaining, &Requirement::set_WorkRemaining)
      .EnumRecordProperty(u"Loading", LoadingTypeInfo, &Requirement::get_Loading, &Requirement::set_Loading)
      .Property(u"LoadingOffset", &Requirement::get_LoadingOffset, &Requirement::set_LoadingOffset);
}

void UnregisterRequirementClass() { UnregisterClass<TExtendedS95ResourceRequirement>(); }

}  // namespace zelqo
