#include "scheduler/placement/internal/ResourceFreeCapacity.h"

#include <algorithm>

#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/AvailabilityProfile.h"

namespace zelqo::internal {

namespace {

// A walk along the steps of points: the step in effect at a date, its units and the date the
// next step begins, each point read once as the walk passes it.
class StepWalk {
 public:
  explicit StepWalk(const AvailabilityPointReader& points) : Points_(points), Count_(points.Count()) {}

  // Moves to the step in effect at date. The stretches of a booking ascend, mostly a step
  // or two apart, so from a step in effect at an earlier date a few steps on are tried
  // before a search.
  void MoveTo(const CDateTime& date, bool onwards) {
    if (onwards)
      for (int32_t tries = 0; tries < 4 && Next_ <= date; ++tries) Step();
    if (!onwards || Next_ <= date) Read(Points_.FindDateIndex(date));
  }
  // To the next step, whose units were read with its date.
  void Step() {
    ++I_;
    Units_ = NextUnits_;
    ReadNext();
  }
  double Units() const { return Units_; }
  const CDateTime& Next() const { return Next_; }

 private:
  void Read(int32_t i) {
    I_ = i;
    Units_ = i < 0 ? 0.0 : Points_[i]->get_Units();
    ReadNext();
  }
  void ReadNext() {
    if (I_ + 1 >= Count_) {
      Next_ = CDateTime::MaxValue();
      return;
    }
    const ReadPoint next = Points_[I_ + 1];
    Next_ = next->get_DateTime();
    NextUnits_ = next->get_Units();
  }

  const AvailabilityPointReader& Points_;
  const int32_t Count_;
  int32_t I_ = -1;
  double Units_ = 0, NextUnits_ = 0;
  CDateTime Next_;
};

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
  StepWalk a(available), b(booked);
  CDateTime last;
  for (const TimeInterval& stretch : stretches) {
    const CDateTime from = std::max(stretch.Start(), prepared.Start());
    const CDateTime to = std::min(stretch.Stop(), prepared.Stop());
    if (from >= to) continue;
    const bool onwards = !Steps_.empty() && from >= last;
    a.MoveTo(from, onwards);
    b.MoveTo(from, onwards);
    last = to;
    for (CDateTime at = from; at < to;) {
      const CDateTime nextA = a.Next(), nextB = b.Next();
      const CDateTime next = std::min({nextA, nextB, to});
      // The same arithmetic as a subtracting source: availability plus the negated booking.
      Steps_.push_back({at, next, a.Units() + -b.Units()});
      if (next == nextA) a.Step();
      if (next == nextB) b.Step();
      at = next;
    }
  }
  entry.Free->SetSteps(Steps_);
}

}  // namespace zelqo::internal
