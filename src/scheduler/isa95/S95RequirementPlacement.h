// S95RequirementPlacement: lays the work of all requirements of one task into time together.
// The first requirement leads (the loader put the longest first): its work is searched piece
// by piece, and every other requirement is fitted into each leading piece by its Loading
// (Front or Back) and LoadingOffset. A piece is committed only when every requirement that
// still has work matched it; each committed piece of each requirement becomes one
// TS95ScheduledInterval in the information's ScheduledIntervals.
//
//   S95RequirementPlacement placement(search, trial, combination, profiles, searchWindow);
//   switch (placement.Forwards()) { ... }
//
// A resource that may not multitask must not serve another task between two pieces of this
// one: when its bookings show other work in such a gap, the placement starts over beyond it,
// and the intervals added so far are discarded.
//
// Lifetime: a value for one placement; it holds what it was given. Thread rules: none.
#pragma once

#include <vector>

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// The searches of one profile the placement is built on: the earliest (latest) stretch of
// at most span inside window where profile offers the requirement's units; the empty
// interval when there is none.
class S95IntervalSearch {
 public:
  virtual TimeInterval SearchForwards(const Ref<IResourceRequirement>& requirement,
                                      const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                      const CTimeSpan& span) = 0;
  virtual TimeInterval SearchBackwards(const Ref<IResourceRequirement>& requirement,
                                       const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                       const CTimeSpan& span) = 0;

 protected:
  ~S95IntervalSearch() = default;
};

enum class S95PlacementResult {
  Placed,   // the leading requirement's work was placed completely
  NoRoom,   // no room left for the leading requirement
  NoMatch,  // a leading piece at the search window's edge could not be matched by the others
};

class S95RequirementPlacement {
 public:
  // Every requirement must name its resource; profiles[k] is the availability of
  // requirements[k].
  S95RequirementPlacement(S95IntervalSearch& search, const Ref<ITaskScheduleInformation>& information,
                          const Ref<IResourceRequirementList>& requirements,
                          const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow);

  // From the end of the information's window towards the search window's start.
  S95PlacementResult Backwards();
  // From the start of the information's window towards the search window's end.
  S95PlacementResult Forwards();

 private:
  struct Entry {
    Ref<IResourceRequirement> Requirement;
    Ref<IS95ResourceRequirement> S95;  // null for a requirement without ISA-95 work
    Ref<IAvailabilityProfile> Profile;
    Ref<IResource> Resource;
    int32_t Loading = 0;
    CTimeSpan LoadingOffset;
    CTimeSpan Work;
    CTimeSpan Done;
    TimeInterval Piece;      // the candidate of the current pass; empty outside one
    CDateTime Last;          // start (backwards) or end (forwards) of the last committed piece
    bool HasLast = false;
  };

  void ReadWork(bool forwards);
  void StartOver();
  void ClearPieces();
  // Other work booked on the entry's resource in [from, to), when the resource may not
  // multitask and the entry has committed a piece already.
  bool Busy(const Entry& entry, const CDateTime& from, const CDateTime& to) const;
  // Clips the non-empty pieces before index to clip; false when one of them is left with no time.
  bool ClipEarlierPieces(size_t index, const TimeInterval& clip);
  bool MatchBackwards(CDateTime& restartBound, bool& restart);
  bool MatchForwards(CDateTime& restartBound, bool& restart);
  void Commit(bool forwards);

  S95IntervalSearch& Search_;
  Ref<ITaskScheduleInformation> Information_;
  TimeInterval SearchWindow_;
  std::vector<Entry> Entries_;
};

}  // namespace zelqo
