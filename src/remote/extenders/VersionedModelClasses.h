// The extended model classes that add the service's version and keep what the service last
// sent or stored of them: resource classes, and dependencies and requirements by class.
//
// Lifetime and thread rules: those of their bases.
#pragma once

#include "projectmodel/TTaskDependency.h"
#include "projectmodel/isa95/S95ResourceClass.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"
#include "remote/extenders/DependencyServiceState.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/extenders/RequirementServiceState.h"
#include "remote/extenders/ServiceState.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

// Its copies start at version 0, as the base's do, without a service state.
class TExtendedTaskDependency : public WithServiceState<Versioned<TTaskDependency>, DependencyFields> {
 public:
  using WithServiceState::WithServiceState;
};

// Its copies start at version 0, as the base's do, without a service state.
class TExtendedS95ResourceClass : public WithServiceState<Versioned<TS95ResourceClass>, ResourceClassFields> {
 public:
  using WithServiceState::WithServiceState;
};

class TExtendedS95ResourceRequirement
    : public WithServiceState<Versioned<TS95ResourceRequirementByClass>, RequirementFields> {
 public:
  using WithServiceState::WithServiceState;

  // The requirement's copy with its version and service state: a grid commits the copy in
  // the requirement's place, and a newer version that comes in afterwards merges with it.
  CObject Clone() override {
    CObject copy = WithVersion(TS95ResourceRequirementByClass::Clone());
    if (auto state = Query<IServiceState<RequirementFields>>(copy.ToInterface()); state && get_ServiceState())
      state->set_ServiceState(*get_ServiceState());
    return copy;
  }
};

}  // namespace zelqo
