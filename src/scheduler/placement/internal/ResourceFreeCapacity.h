// The free capacity of each resource during one placement run: its availability (Profile)
// less what the run booked on it (AllocatedProfile).
//
// Each resource gets one free-capacity profile per run, prepared lazily from those two
// sources like any profile. A booking changes the allocated profile; Booked then rewrites
// the free profile over the booked stretches (where it is prepared already) with the exact
// difference of the two sources, so the values equal those of a profile freshly built from
// the sources, without building one per task and requirement. The stretches of one booking
// are written in one splice of the free profile's points.
//
// Lifetime: holds the resources and profiles it was asked for until Clear. Thread rules: none.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo::internal {

class ResourceFreeCapacity {
 public:
  // Forgets every profile (a run's bookings were reset).
  void Clear() { Entries_.clear(); }
  // The free profile of resource; made anew when the resource's allocated profile was
  // replaced since.
  Ref<IAvailabilityProfile> For(const Ref<IResource>& resource);
  // The resource's allocated profile changed over each of stretches (ascending, apart).
  void Booked(const Ref<IResource>& resource, std::span<const TimeInterval> stretches);
  void Booked(const Ref<IResource>& resource, const CDateTime& start, const CDateTime& stop) {
    const TimeInterval stretch = TimeInterval::Create(start, stop);
    Booked(resource, std::span(&stretch, 1));
  }

 private:
  struct Entry {
    Ref<IResource> Resource;
    Ref<IAvailabilityProfile> Allocated;
    Ref<AvailabilityProfile> Free;
  };

  std::unordered_map<IResource*, Entry> Entries_;
  // Booked's steps, kept for their capacity.
  std::vector<AvailabilityProfile::UnitsStep> Steps_;
};

}  // namespace zelqo::internal
