// RequirementFields: the values of a resource requirement that its service struct carries
// (those WriteResourceRequirement sends; its task is the one it belongs to), as one value; a
// requirement of the application keeps the RequirementFields the service last sent or stored
// for it (IServiceState<RequirementFields>, see ServiceState.h). The resource and the class
// compare by identity; the property conditions merge as RequirementConditions do.
#pragma once

#include <array>
#include <tuple>

#include "framework/system/CTimeSpan.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/extenders/RequirementConditions.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

struct RequirementFields {
  static constexpr GUID StateIID = Guid("{5C27B9E4-0A61-4D8F-83B5-F19D4E6C2A70}");

  Ref<IResource> Resource;
  Ref<IS95ResourceClass> ResourceClass;
  double Units = 0;
  CTimeSpan Duration;
  CTimeSpan WorkRemaining;
  RequirementConditions Conditions;

  static RequirementFields Of(const Ref<IResourceRequirement>& requirement);
  // Writes the values into the requirement; its conditions become the objects of Conditions
  // when they differ from those it holds.
  void ApplyTo(const Ref<IResourceRequirement>& requirement) const;

  static constexpr auto Members() {
    return std::make_tuple(&RequirementFields::Resource, &RequirementFields::ResourceClass, &RequirementFields::Units,
                           &RequirementFields::Duration, &RequirementFields::WorkRemaining,
                           &RequirementFields::Conditions);
  }
  static constexpr auto Names() {
    return std::array{u"Resource", u"Resource class", u"Units", u"Duration", u"Work remaining", u"Property conditions"};
  }
};

}  // namespace zelqo
