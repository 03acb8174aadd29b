#include "remote/extenders/RequirementConditions.h"

#include <set>

#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/WriterHelpers.h"

namespace zelqo {

namespace {

using Conditions = std::vector<RequirementCondition>;

bool Holds(const Ref<IS95ResourceClass>& resourceClass, int64_t propertyID) {
  Ref<IS95PropertyClassList> classes = resourceClass ? resourceClass->get_PropertyClasses() : nullptr;
  return classes && classes->FindByID(CObject(propertyID));
}

// The planner's conditions that the class still holds the property classes of: a condition of
// one the other deleted goes with it.
RequirementConditions OfItsClass(const RequirementConditions& conditions) {
  RequirementConditions kept{conditions.ResourceClass, {}};
  for (const RequirementCondition& condition : conditions.Items)
    if (Holds(conditions.ResourceClass, condition.PropertyID())) kept.Items.push_back(condition);
  return kept;
}

// The conditions of list that name the property class of that ID, in their order.
Conditions OfPropertyClass(const Conditions& list, int64_t propertyID) {
  Conditions found;
  for (const RequirementCondition& condition : list)
    if (condition.PropertyID() == propertyID) found.push_back(condition);
  return found;
}

// The property classes whose conditions local added, removed or changed against base.
std::set<int64_t> ChangedPropertyClasses(const Conditions& local, const Conditions& base) {
  std::set<int64_t> seen, changed;
  for (const Conditions* list : {&local, &base})
    for (const RequirementCondition& condition : *list) {
      const int64_t id = condition.PropertyID();
      if (seen.insert(id).second && OfPropertyClass(local, id) != OfPropertyClass(base, id)) changed.insert(id);
    }
  return changed;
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
  // Of one class, per property class; a base of another class held none of them.
  const Conditions none;
  const std::set<int64_t> changed = ChangedPropertyClasses(local.Items, plannersClass ? none : base.Items);
  RequirementConditions merged{incoming.ResourceClass, {}};
  std::set<int64_t> placed;
  auto placePlanners = [&](int64_t propertyID) {
    if (!placed.insert(propertyID).second || !Holds(merged.ResourceClass, propertyID)) return;
    for (const RequirementCondition& own : OfPropertyClass(local.Items, propertyID)) merged.Items.push_back(own);
  };
  // The newer version's order, the planner's where it holds one of the class; those the planner
  // added after.
  for (const RequirementCondition& condition : incoming.Items) {
    if (changed.contains(condition.PropertyID()))
      placePlanners(condition.PropertyID());
    else
      merged.Items.push_back(condition);
  }
  for (const RequirementCondition& own : local.Items)
    if (changed.contains(own.PropertyID())) placePlanners(own.PropertyID());
  return merged;
}

bool ChangedByBothValue(const RequirementConditions& incoming, const RequirementConditions& base,
                        const RequirementConditions& local) {
  const IS95ResourceClass* resourceClass = base.ResourceClass.get();
  if (local.ResourceClass.get() != resourceClass || incoming.ResourceClass.get() != resourceClass)
    return !(local == base) && !(incoming == base) && !(local == incoming);
  const std::set<int64_t> planners = ChangedPropertyClasses(local.Items, base.Items);
  for (int64_t id : ChangedPropertyClasses(incoming.Items, base.Items))
    if (planners.contains(id) && OfPropertyClass(local.Items, id) != OfPropertyClass(incoming.Items, id)) return true;
  return false;
}

}  // namespace zelqo
