/*
 * Moves a requirement's values between the requirement and one RequirementFields. The durations,
 * class and conditions go through interface queries both ways: without the interface, reading
 * leaves those fields at their defaults and writing passes over them.
 */
#include "remote/extenders/RequirementServiceState.h"

namespace zelqo {

RequirementFields RequirementFields::Of(const Ref<IResourceRequirement>& requirement) {
  RequirementFields fields;
  fields.Resource = requirement->get_Resource();
  fields.Units = requirement->get_Units();
  if (Ref<IS95ResourceRequirement> s95 = Query<IS95ResourceRequirement>(requirement)) {
    fields.Duration = s95->get_Duration();
    fields.WorkRemaining = s95->get_WorkRemaining();
  }
  if (Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(requirement)) {
    fields.ResourceClass = byClass->get_ResourceClass();
    fields.Conditions = RequirementConditions::Of(byClass);
  }
  return fields;
}

void RequirementFields::ApplyTo(const Ref<IResourceRequirement>& requirement) const {
  requirement->set_Resource(Resource);
  requirement->set_Units(Units);
  if (Ref<IS95ResourceRequirement> s95 = Query<IS95ResourceRequirement>(requirement)) {
    s95->set_Duration(Duration);
    s95->set_WorkRemaining(WorkRemaining);
  }
  Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(requirement);
  if (!byClass) return;
  byClass->set_ResourceClass(ResourceClass);
  // Items compare by property class ID, operator and value text, not by object, so equal
  // conditions keep the objects the requirement already holds. Any difference, even in order
  // alone, replaces the whole list.
  if (RequirementConditions::Of(byClass).Items == Conditions.Items) return;
  Ref<IS95ResourceRequirementPropertyList> list = byClass->get_RequirementProperties();
  list->Clear();
  for (const RequirementCondition& condition : Conditions.Items) list->Add(CObject(condition.Object));
}

}  // namespace zelqo
