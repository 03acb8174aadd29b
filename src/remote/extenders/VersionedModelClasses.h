// The extended model classes that add only the service's version: dependencies, resource
// classes and requirements by class.
//
// Lifetime and thread rules: those of their bases.
#pragma once

#include "projectmodel/TTaskDependency.h"
#include "projectmodel/isa95/S95ResourceClass.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

// Its copies start at version 0, as the base's do.
class TExtendedTaskDependency : public Versioned<TTaskDependency> {
 public:
  using Versioned::Versioned;
};

// Its copies start at version 0, as the base's do.
class TExtendedS95ResourceClass : public Versioned<TS95ResourceClass> {
 public:
  using Versioned::Versioned;
};

class TExtendedS95ResourceRequirement : public Versioned<TS95ResourceRequirementByClass> {
 public:
  using Versioned::Versioned;

  // The requirement's copy with its version.
  CObject Clone() override { return WithVersion(TS95ResourceRequirementByClass::Clone()); }
};

}  // namespace zelqo
