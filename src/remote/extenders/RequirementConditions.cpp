#include "remote/extenders/RequirementConditions.h"

#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/WriterHelpers.h"

namespace zelqo {

namespace {

// The planner's conditions that the class still holds the property classes of: a condition of
// one the other deleted goes with it.
RequirementConditions OfItsClass(const RequirementConditions& conditions) {
  RequirementConditions kept{conditions.ResourceClass, {}};
  Ref<IS95PropertyClassList> classes = conditions.ResourceClass ? conditions.ResourceClass->get_PropertyClasses() : nullptr;
  for (const RequirementCondition& condition : conditions.Items)
    if (classes && classes->FindByID(CObject(condition.PropertyID()))) kept.Items.push_back(condition);
  return kept;
}

}  // namespace

int64_t RequirementCondition::PropertyID() const { return WireIDOf(PropertyClass); }

RequirementConditions RequirementConditions::Of(const Ref<IS95ResourceRequirementByClass>& requirement) {
  RequirementConditions conditions{requirement->get_ResourceClass(), {}};
  Ref<IS95ResourceRequirementPropertyList> list = requirement->get_RequirementProperties();
  const int32_t count = list ? list->Count() : 0;
  conditions.Items.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95ResourceRequirementProperty> condition = list->get_Item_property(i);
    conditions.Items.push_back({condition, condition->get_PropertyClass(), condition->get_PropertyOperator(),
                                internal::ValueText(condition->get_Value())});
  }
  return conditions;
}

RequirementConditions MergedValue(const RequirementConditions& incoming, const RequirementConditions& base,
                                  const RequirementConditions& local) {
  // The class merges as the requirement's ResourceClass does, and its conditions come with it.
  const bool plannersClass = local.ResourceClass.get() != base.ResourceClass.get();
  if (local.ResourceClass.get() != incoming.ResourceClass.get()) return plannersClass ? OfItsClass(local) : incoming;
  return local == base ? incoming : OfItsClass(local);
}

}  // namespace zelqo
