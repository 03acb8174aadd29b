#include "remote/extenders/RequirementServiceState.h"

#include "remote/mapping/internal/WriterHelpers.h"

namespace zelqo {

namespace {

std::vector<RequirementCondition> ConditionsOf(const Ref<IS95ResourceRequirementByClass>& requirement) {
  std::vector<RequirementCondition> conditions;
  Ref<IS95ResourceRequirementPropertyList> list = requirement->get_RequirementProperties();
  const int32_t count = list ? list->Count() : 0;
  conditions.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95ResourceRequirementProperty> condition = list->get_Item_property(i);
    conditions.push_back({condition, condition->get_PropertyClass(), condition->get_PropertyOperator(),
                          internal::ValueText(condition->get_Value())});
  }
  return conditions;
}

}  // namespace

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
    fields.Conditions = ConditionsOf(byClass);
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
  if (ConditionsOf(byClass) == Conditions) return;
  Ref<IS95ResourceRequirementPropertyList> list = byClass->get_RequirementProperties();
  list->Clear();
  for (const RequirementCondition& condition : Conditions) list->Add(CObject(condition.Object));
}

}  // namespace zelqo
