// RequirementFields: the values of a resource requirement that its service struct carries
// (those WriteResourceRequirement sends; its task is the one it belongs to), as one value; a
// requirement of the application keeps the RequirementFields the service last sent or stored
// for it (IServiceState<RequirementFields>, see ServiceState.h). The resource and the class
// compare by identity, the property conditions as one value.
#pragma once

#include <tuple>
#include <vector>

#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

// A property condition: the object, and what the wire carries of it (its class, operator and
// value as text), by which conditions compare.
struct RequirementCondition {
  Ref<IS95ResourceRequirementProperty> Object;
  Ref<IS95PropertyClass> PropertyClass;
  PropertyOperator Operator;
  CString Value;
  friend bool operator==(const RequirementCondition& a, const RequirementCondition& b) {
    return a.PropertyClass.get() == b.PropertyClass.get() && a.Operator == b.Operator && a.Value == b.Value;
  }
};

struct RequirementFields {
  static constexpr GUID StateIID = Guid("{5C27B9E4-0A61-4D8F-83B5-F19D4E6C2A70}");

  Ref<IResource> Resource;
  Ref<IS95ResourceClass> ResourceClass;
  double Units = 0;
  CTimeSpan Duration;
  CTimeSpan WorkRemaining;
  std::vector<RequirementCondition> Conditions;

  static RequirementFields Of(const Ref<IResourceRequirement>& requirement);
  // Writes the values into the requirement; its conditions become the objects of Conditions
  // when they differ from those it holds.
  void ApplyTo(const Ref<IResourceRequirement>& requirement) const;

  static constexpr auto Members() {
    return std::make_tuple(&RequirementFields::Resource, &RequirementFields::ResourceClass, &RequirementFields::Units,
                           &RequirementFields::Duration, &RequirementFields::WorkRemaining,
                           &RequirementFields::Conditions);
  }
};

}  // namespace zelqo
