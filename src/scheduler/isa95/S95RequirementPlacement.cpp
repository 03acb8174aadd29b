/*
 * Places one task's requirements in a loop of passes, backwards and forwards nearly in mirror
 * image. A pass searches a candidate piece for the leader, entry 0, then fits the others into it
 * in list order, which may cut the pieces found so far, the leader's included. Only a pass that
 * fits as a whole is turned into scheduled intervals and counted as done. Otherwise the leader is
 * searched again beyond its piece or, after other work in a gap, everything begins anew from a
 * moved bound. The work must be read first, since the loop and the offsets are measured against
 * it.
 */
#include "scheduler/isa95/S95RequirementPlacement.h"

#include <algorithm>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/isa95/RequirementWork.h"
#include "scheduler/isa95/S95ScheduledInterval.h"

namespace zelqo {

namespace {

// A stretch of zero length offers no time.
bool HasTime(const TimeInterval& interval) { return interval.Start() < interval.Stop(); }

}  // namespace

S95RequirementPlacement::S95RequirementPlacement(S95IntervalSearch& search,
                                                 const Ref<ITaskScheduleInformation>& information,
                                                 const Ref<IResourceRequirementList>& requirements,
                                                 const Ref<IAvailabilityProfileList>& profiles,
                                                 const TimeInterval& searchWindow)
    : Search_(search), Information_(information), SearchWindow_(searchWindow) {
  const int32_t count = requirements->Count();
  ZELQO_ASSERT(count > 0 && profiles->Count() == count);
  Entries_.resize(count);
  for (int32_t i = 0; i < count; ++i) {
    Entry& entry = Entries_[i];
    entry.Requirement = requirements->get_Item_requirement(i);
    entry.Profile = profiles->get_Item_profile(i);
    entry.Resource = entry.Requirement->get_Resource();
    entry.S95 = Query<IS95ResourceRequirement>(entry.Requirement);
    // Without ISA-95 data the loading fields keep their defaults, which does no harm: such an
    // entry has zero work, so the matching skips it before it looks at Loading.
    if (entry.S95) {
      entry.Loading = entry.S95->get_Loading().Value;
      entry.LoadingOffset = entry.S95->get_LoadingOffset();
    }
  }
}

void S95RequirementPlacement::ReadWork(bool forwards) {
  const StatusCode status = Information_->get_Status();
  const double speed = Information_->get_SpeedFactor();
  for (Entry& entry : Entries_) {
    // Busy reads the resource without a null check, so a missing one must end the placement here,
    // before the first piece is searched.
    if (!entry.Resource) {
      if (forwards) internal::AssertionFailed(__FILE__, __LINE__);
      internal::AssertionFailed(__FILE__, __LINE__, "Resource must be assigned in ScheduleTaskBackwards");
    }
    const CTimeSpan work = forwards ? ForwardWork(entry.S95.get(), status) : PlannedWork(entry.S95.get(), status);
    entry.Work = WorkAtSpeed(work, speed);
  }
}

// Forgets all progress but keeps Work, which does not depend on the bound. Clearing HasLast
// matters: the first piece after a restart has no gap before it to check.
void S95RequirementPlacement::StartOver() {
  for (Entry& entry : Entries_) {
    entry.Done = CTimeSpan();
    entry.Piece = TimeInterval::Empty();
    entry.HasLast = false;
  }
  Information_->get_ScheduledIntervals()->Clear();
}

void S95RequirementPlacement::ClearPieces() {
  for (Entry& entry : Entries_) entry.Piece = TimeInterval::Empty();
}

bool S95RequirementPlacement::Busy(const Entry& entry, const CDateTime& from, const CDateTime& to) const {
  // Pieces that touch have no gap, so bookings are not looked at. Callers pass the gap in time
  // order: new piece to Last going backwards, Last to new piece going forwards.
  if (!entry.HasLast || !(from < to) || entry.Resource->get_AllowMultiTasking()) return false;
  Ref<IAvailabilityProfile> booked = entry.Resource->get_AllocatedProfile();
  return booked && booked->HasAvailability(from, to);
}

// Index 0 is the leader, so a clip here also narrows the leading piece that the requirements after
// index are fitted into.
bool S95RequirementPlacement::ClipEarlierPieces(size_t index, const TimeInterval& clip) {
  for (size_t j = 0; j < index; ++j) {
    TimeInterval& piece = Entries_[j].Piece;
    if (!HasTime(piece)) continue;  // the requirement has no piece in this pass
    piece = TimeInterval::Create(std::max(piece.Start(), clip.Start()), std::min(piece.Stop(), clip.Stop()));
    if (!HasTime(piece)) return false;
  }
  return true;
}

void S95RequirementPlacement::Commit(bool forwards) {
  Ref<IScheduledIntervalList> intervals = Information_->get_ScheduledIntervals();
  for (Entry& entry : Entries_) {
    if (!HasTime(entry.Piece)) continue;
    // Done grows here and nowhere else, so a pass that is dropped leaves the remaining work as it
    // was.
    entry.Done = entry.Done + entry.Piece.Duration();
    intervals->Add(Ref<IScheduledInterval>(MakeRef<TS95ScheduledInterval>(entry.Requirement, entry.Piece)));
    entry.Last = forwards ? entry.Piece.Stop() : entry.Piece.Start();
    entry.HasLast = true;
    entry.Piece = TimeInterval::Empty();
  }
}

S95PlacementResult S95RequirementPlacement::Backwards() {
  ReadWork(false);
  Entry& lead = Entries_[0];
  CDateTime bound = Information_->get_Window().Stop();
  TimeInterval window = TimeInterval::Create(SearchWindow_.Start(), bound);
  CTimeSpan remaining = lead.Work;
  bool restart = false;
  while (remaining > CTimeSpan()) {
    // A restart leaves remaining untouched, still above zero, so the loop is sure to come back
    // here and reset everything before the next search.
    if (restart) {
      restart = false;
      StartOver();
      window = TimeInterval::Create(SearchWindow_.Start(), bound);
      remaining = lead.Work;
    }
    // Candidates of a dropped pass must go: a requirement that sits out the next pass would
    // otherwise have its old piece committed.
    ClearPieces();
    lead.Piece = Search_.SearchBackwards(lead.Requirement, lead.Profile, window, remaining);
    if (!HasTime(lead.Piece)) return S95PlacementResult::NoRoom;
    if (Busy(lead, lead.Piece.Stop(), lead.Last)) {
      bound = lead.Piece.Stop();
      restart = true;
      continue;
    }
    if (MatchBackwards(bound, restart)) {
      // The next window is taken before Commit, which empties the leader's piece. The start may
      // have been moved by clipping, so the time cut off the front of the piece is searched again.
      window = TimeInterval::Create(window.Start(), lead.Piece.Start());
      Commit(false);
      remaining = lead.Work - lead.Done;
    } else if (!restart) {
      // No earlier time is left to try. Otherwise the leader gives up this piece and looks before
      // it, with its remaining work unchanged.
      if (lead.Piece.Start() <= SearchWindow_.Start()) return S95PlacementResult::NoMatch;
      window = TimeInterval::Create(window.Start(), lead.Piece.Start());
    }
  }
  return S95PlacementResult::Placed;
}

bool S95RequirementPlacement::MatchBackwards(CDateTime& restartBound, bool& restart) {
  const Entry& lead = Entries_[0];
  for (size_t i = 1; i < Entries_.size(); ++i) {
    Entry& entry = Entries_[i];
    const CTimeSpan remaining = entry.Work - entry.Done;
    // Holds because a search returns at most the remaining work and clipping only shortens a
    // piece.
    ZELQO_ASSERT(remaining >= CTimeSpan());
    if (remaining == CTimeSpan()) continue;
    const TimeInterval& leading = lead.Piece;
    CTimeSpan offset;
    TimeInterval window = leading;
    switch (entry.Loading) {
      case Loading::Front:
        // The work ends where the leader has that much work left, measured from the task's
        // front; an offset below zero would reach past the leading piece into work already
        // placed, so it stops at the piece's end.
        offset = lead.Work - entry.Work;
        if (offset > CTimeSpan()) {
          if (entry.LoadingOffset > CTimeSpan()) offset = offset - entry.LoadingOffset;
          // With an 8 h leader at 8-16 and 2 h of work, the offset is 6 h and the window 8-10; a
          // LoadingOffset of 1 h makes it 5 h and the window 8-11. Work the leader has already
          // placed behind this piece counts towards the offset.
          offset = std::max(offset - lead.Done, CTimeSpan());
          window = TimeInterval::Create(leading.Start(), leading.Stop().Subtract(offset));
        }
        break;
      case Loading::Back:
        if (entry.LoadingOffset > CTimeSpan()) {
          offset = std::max(entry.LoadingOffset - lead.Done, CTimeSpan());
          window = TimeInterval::Create(leading.Start(), leading.Stop().Subtract(offset));
        }
        break;
      default:
        throw NotImplementedException();
    }
    // The leader has not yet reached this requirement's part of the task, so it sits out the pass
    // without failing it.
    if (!HasTime(window)) continue;
    entry.Piece = Search_.SearchBackwards(entry.Requirement, entry.Profile, window, remaining);
    if (!HasTime(entry.Piece)) return false;
    if (Busy(entry, entry.Piece.Stop(), entry.Last)) {
      restartBound = entry.Piece.Stop();
      restart = true;
      return false;
    }
    // Going backwards, a Front piece never cuts the leader. A piece that fills its window would
    // clip to the leading piece itself, so there is nothing to do.
    if (entry.Loading == Loading::Front || entry.Piece == window) continue;
    // The leader keeps the offset behind a Back piece: with a leader at 8-16, a 1 h offset and 2 h
    // of work, the piece is 13-15 and the leader is cut to 13-16. Its other 5 h are searched in
    // the next pass.
    const TimeInterval clip = offset > CTimeSpan()
                                  ? TimeInterval::Create(entry.Piece.Start(), entry.Piece.Stop() + offset)
                                  : entry.Piece;
    if (!ClipEarlierPieces(i, clip)) return false;
  }
  return true;
}

S95PlacementResult S95RequirementPlacement::Forwards() {
  ReadWork(true);
  Entry& lead = Entries_[0];
  CDateTime bound = Information_->get_Window().Start();
  TimeInterval window = TimeInterval::Create(bound, SearchWindow_.Stop());
  CTimeSpan remaining = lead.Work;
  bool restart = false;
  while (remaining > CTimeSpan()) {
    if (restart) {
      restart = false;
      StartOver();
      window = TimeInterval::Create(bound, SearchWindow_.Stop());
      remaining = lead.Work;
    }
    ClearPieces();
    lead.Piece = Search_.SearchForwards(lead.Requirement, lead.Profile, window, remaining);
    if (!HasTime(lead.Piece)) return S95PlacementResult::NoRoom;
    // With 4 h of work, free time at 8-10 and 12-20 and another task at 10-12, the second piece
    // starts at 12 across a busy gap. The bound moves to 12 and the new start yields 12-16 in one
    // piece.
    if (Busy(lead, lead.Last, lead.Piece.Start())) {
      bound = lead.Piece.Start();
      restart = true;
      continue;
    }
    if (MatchForwards(bound, restart)) {
      window = TimeInterval::Create(lead.Piece.Stop(), SearchWindow_.Stop());
      Commit(true);
      remaining = lead.Work - lead.Done;
    } else if (!restart) {
      // With the leader free at 0-100 and a second requirement that is never free, 8 h pieces are
      // tried and dropped up to 96-100, which touches the edge and ends the search.
      if (lead.Piece.Stop() >= SearchWindow_.Stop()) return S95PlacementResult::NoMatch;
      window = TimeInterval::Create(lead.Piece.Stop(), SearchWindow_.Stop());
    }
  }
  return S95PlacementResult::Placed;
}

bool S95RequirementPlacement::MatchForwards(CDateTime& restartBound, bool& restart) {
  const Entry& lead = Entries_[0];
  for (size_t i = 1; i < Entries_.size(); ++i) {
    Entry& entry = Entries_[i];
    const CTimeSpan remaining = entry.Work - entry.Done;
    ZELQO_ASSERT(remaining >= CTimeSpan());
    if (remaining == CTimeSpan()) continue;
    const TimeInterval& leading = lead.Piece;
    CTimeSpan offset;
    TimeInterval window = leading;
    switch (entry.Loading) {
      case Loading::Front:
        // The offset counts only until the requirement has its first piece; after that it may go
        // on from the start of each leading piece.
        if (entry.Done == CTimeSpan() && entry.LoadingOffset > CTimeSpan()) {
          // The work starts once the leader has done the offset; not within this piece yet.
          if (entry.LoadingOffset >= lead.Done + leading.Duration()) continue;
          offset = entry.LoadingOffset - lead.Done;
        }
        window = TimeInterval::Create(leading.Start() + offset, leading.Stop());
        break;
      case Loading::Back:
        if (entry.LoadingOffset > CTimeSpan()) {
          // The search still takes the earliest time: with a leader at 0-8, a 1 h offset and 2 h
          // of work, the window is 0-7, the piece 0-2 and the leader is cut to 0-3.
          offset = std::max(entry.LoadingOffset - lead.Done, CTimeSpan());
          window = TimeInterval::Create(leading.Start(), leading.Stop().Subtract(offset));
        }
        break;
      default:
        throw NotImplementedException();
    }
    if (!HasTime(window)) continue;
    entry.Piece = Search_.SearchForwards(entry.Requirement, entry.Profile, window, remaining);
    if (!HasTime(entry.Piece)) return false;
    if (Busy(entry, entry.Last, entry.Piece.Start())) {
      restartBound = entry.Piece.Start();
      restart = true;
      return false;
    }
    if (entry.Piece == window) continue;
    TimeInterval clip = entry.Piece;
    if (offset > CTimeSpan()) {
      // The leader keeps the offset before a Front piece and after a Back piece.
      clip = entry.Loading == Loading::Front
                 ? TimeInterval::Create(entry.Piece.Start().Subtract(offset), entry.Piece.Stop())
                 : TimeInterval::Create(entry.Piece.Start(), entry.Piece.Stop() + offset);
    }
    if (!ClipEarlierPieces(i, clip)) return false;
  }
  return true;
}

}  // namespace zelqo
