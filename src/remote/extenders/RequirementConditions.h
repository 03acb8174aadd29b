// RequirementConditions: a resource requirement's property conditions as its service struct
// carries them (each condition's property class, operator and value as text, in the
// requirement's order), with the resource class whose property classes they name; one value
// of RequirementFields. Two versions merge with MergedValue (found by MergedFields):
//
//   RequirementConditions merged = MergedValue(incoming, base, planner);
//
// Conditions follow their class: when one side changed the requirement's class (or turned it
// to a resource), its conditions come whole with it. Of one class they merge per property
// class: the planner's added, removed and changed conditions stay on top of the newer
// version's (the planner's where both changed one), the others take the newer version's; in
// the newer version's order, the planner's added ones after. A planner's condition of a
// property class the class no longer holds goes.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/system/CString.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

// A property condition: the object, and what the wire carries of it, by which conditions
// compare (the property class by its ID: a pushed resource class makes its property classes
// anew).
struct RequirementCondition {
  Ref<IS95ResourceRequirementProperty> Object;
  Ref<IS95PropertyClass> PropertyClass;
  PropertyOperator Operator;
  CString Value;

  // The property class's wire ID; 0 without one.
  int64_t PropertyID() const;
  friend bool operator==(const RequirementCondition& a, const RequirementCondition& b) {
    return a.PropertyID() == b.PropertyID() && a.Operator == b.Operator && a.Value == b.Value;
  }
};

struct RequirementConditions {
  // The requirement's class (by identity, as RequirementFields compares it); null for a
  // requirement of a resource.
  Ref<IS95ResourceClass> ResourceClass;
  std::vector<RequirementCondition> Items;

  static RequirementConditions Of(const Ref<IS95ResourceRequirementByClass>& requirement);

  friend bool operator==(const RequirementConditions& a, const RequirementConditions& b) {
    return a.ResourceClass.get() == b.ResourceClass.get() && a.Items == b.Items;
  }
};

// The merge of the planner's (local's) conditions against what the service last had (base)
// with a newer version (incoming): see the file's head.
RequirementConditions MergedValue(const RequirementConditions& incoming, const RequirementConditions& base,
                                  const RequirementConditions& local);
// Where that merge keeps the planner's over a change of the other's: of one class on all three
// sides, both changed the conditions of one property class, each to others; else both changed
// the conditions, each to others.
bool ChangedByBothValue(const RequirementConditions& incoming, const RequirementConditions& base,
                        const RequirementConditions& local);

}  // namespace zelqo
