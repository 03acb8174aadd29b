#include "scheduler/placement/internal/ResourceFreeCapacity.h"

#include <algorithm>

#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/AvailabilityProfile.h"

namespace zelqo::internal {

namespace {

// Units of the step of points in effect at index i (i from FindDateIndex), and the date the
// next step begins.
double UnitsAt(const AvailabilityPointReader& points, int32_t i) { return i < 0 ? 0.0 : points[i]->get_Units(); }

CDateTime NextChange(const AvailabilityPointReader& points, int32_t i) {
  return i + 1 < points.Count() ? points[i + 1]->get_DateTime() : CDateTime::MaxValue();
}

// The index of the step in effect at date, from i, the step in effect at an earlier date: the
// stretches of a booking ascend, mostly a step or two apart, so a few steps on are tried
// before a search.
int32_t StepAt(const AvailabilityPointReader& points, int32_t i, const CDateTime& date) {
  for (int32_t tries = 0; tries < 4; ++tries, ++i)
    if (NextChange(points, i) > date) return i;
  return points.FindDateIndex(date);
}

}  // namespace

Ref<IAvailabilityProfile> ResourceFreeCapacity::For(const Ref<IResource>& resource) {
  Ref<IAvailabilityProfile> allocated = resource->get_AllocatedProfile();
  auto found = Entries_.find(resource.get());
  if (found != Entries_.end() && found->second.Allocated.get() == allocated.get()) return found->second.Free;

  Ref<AvailabilityProfile> free = MakeRef<AvailabilityProfile>(0.0);
  free->set_SourceOperator(AvailabilityProfileOperator_Subtract);
  free->AddSource(resource->get_Profile(), false);
  free->AddSource(allocated, false);
  Entries_[resource.get()] = Entry{resource, allocated, free};
  return free;
}

void ResourceFreeCapacity::Booked(const Ref<IResource>& resource, std::span<const TimeInterval> stretches) {
  auto found = Entries_.find(resource.get());
  if (found == Entries_.end()) return;
  Entry& entry = found->second;
  if (entry.Allocated.get() != resource->get_AllocatedProfile().get()) {
    Entries_.erase(found);
    return;
  }
  // Outside the prepared range the next preparation reads the sources as they are now.
  const TimeInterval prepared = entry.Free->get_PreparedRange();
  if (prepared.IsEmpty()) return;

  // The free profile's preparation has prepared the availability over its whole range.
  const AvailabilityPointReader available(resource->get_Profile()->get_Points().get());
  const AvailabilityPointReader booked(entry.Allocated->get_Points().get());
  Steps_.clear();
  // At least a step per stretch: grown once instead of doubling up to it.
  Steps_.reserve(stretches.size());
  int32_t a = -1, b = -1;
  CDateTime last;
  for (const TimeInterval& stretch : stretches) {
    const CDateTime from = std::max(stretch.Start(), prepared.Start());
    const CDateTime to = std::min(stretch.Stop(), prepared.Stop());
    if (from >= to) continue;
    const bool onwards = !Steps_.empty() && from >= last;
    a = onwards ? StepAt(available, a, from) : available.FindDateIndex(from);
    b = onwards ? StepAt(booked, b, from) : booked.FindDateIndex(from);
    last = to;
    for (CDateTime at = from; at < to;) {
      const CDateTime nextA = NextChange(available, a);
      const CDateTime nextB = NextChange(booked, b);
      const CDateTime next = std::min({nextA, nextB, to});
      // The same arithmetic as a subtracting source: availability plus the negated booking.
      Steps_.push_back({at, next, UnitsAt(available, a) + -UnitsAt(booked, b)});
      if (next == nextA) ++a;
      if (next == nextB) ++b;
      at = next;
    }
  }
  entry.Free->SetSteps(Steps_);
}

}  // namespace zelqo::internal
