// TS95ScheduledInterval: one placed piece of one requirement's work. The ISA-95 placement
// stores these in a schedule information's ScheduledIntervals so that each piece knows its
// requirement, and through it the resource that works and the units it books. For a class
// requirement the requirement is the path node of the chosen combination.
//
//   Ref<IScheduledInterval> piece = MakeRef<TS95ScheduledInterval>(node, TimeInterval::Create(a, b));
//
// Lifetime: reference-counted; holds its requirement. Fixed once made.
#pragma once

#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TimeIntervalObjects.h"

namespace zelqo {

class TS95ScheduledInterval : public Implements<TScheduledInterval, IS95ScheduledInterval> {
 public:
  TS95ScheduledInterval(const Ref<IResourceRequirement>& requirement, const TimeInterval& interval)
      : Implements(interval), ResourceRequirement_(requirement) {}

  TimeInterval get_Interval() override { return TScheduledInterval::get_Interval(); }
  Ref<IResourceRequirement> get_ResourceRequirement() override { return ResourceRequirement_; }

 private:
  const Ref<IResourceRequirement> ResourceRequirement_;
};

}  // namespace zelqo
