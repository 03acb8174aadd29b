// Placing a task with requirements: one placement, or every combination of capable
// resources on its own copy of the task's information, keeping the best.
//
// A combination is placed only when it might beat the best so far. What can be known of a
// combination without placing it: every piece of the leading requirement lies in its
// resource's free time, so the leading work laid alone into that free time from the window's
// edge gives the earliest end (forwards) or latest start (backwards) any trial led by that
// resource can reach. A requirement without loading offset whose work the first committed
// leading piece must hold (forwards: Front or Back; backwards: Back) moves that edge to the
// first (last) moment its own resource is free. No trial ends earlier (starts later) than
// these bounds, so skipping the ones that cannot beat the best keeps the combination that
// placing every one would choose.
//
// Trials and bounds search the run's free capacity of each resource, the one profile per
// resource that every booking keeps current: they only read it, and nothing is booked while
// a task's combinations are tried, so building profiles per trial would only repeat the work.
#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/collections/ICloneable.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/Exception.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TResourceRequirementList.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/isa95/RequirementCombinationWalk.h"
#include "scheduler/isa95/RequirementProfiles.h"
#include "scheduler/isa95/RequirementWork.h"
#include "scheduler/isa95/S95MessageKeys.h"
#include "scheduler/isa95/TS95Scheduler.h"

namespace zelqo {

namespace {

bool HasTime(const TimeInterval& interval) { return interval.Start() < interval.Stop(); }

// A moment a trial can reach at best, or that it cannot be placed at all.
struct Reach {
  bool Fits = false;
  CDateTime At;
};

}  // namespace

// The combinations of one task, tried one by one on copies of its information; keeps the
// best and the search window narrowed by it.
class TS95Scheduler::CombinationTrials {
 public:
  enum class Verdict { Place, SkipCombination, SkipBranch };

  // first: the walk's first combination. A requirement's work, loading and rule for shifts
  // are the same in every combination (a path node keeps its class requirement's).
  CombinationTrials(TS95Scheduler& owner, const Ref<ITaskScheduleInformation>& information,
                    const TimeInterval& searchWindow, const std::vector<Ref<IResourceRequirement>>& first)
      : Owner_(owner),
        Information_(information),
        SearchWindow_(searchWindow),
        Forwards_(information->get_Direction() == Direction_Forwards),
        Edge_(Forwards_ ? information->get_Window().Start() : information->get_Window().Stop()) {
    const StatusCode status = information->get_Status();
    for (const Ref<IResourceRequirement>& r : first) {
      Ref<IS95ResourceRequirement> s95 = Query<IS95ResourceRequirement>(r);
      Level level;
      level.AcrossShifts = SchedulesAcrossShifts(r);
      level.Work = WorkAtSpeed(Forwards_ ? ForwardWork(s95.get(), status) : PlannedWork(s95.get(), status),
                               information->get_SpeedFactor());
      const int32_t loading = s95 ? s95->get_Loading().Value : Loading::Front;
      const bool holdsFirstPiece = Forwards_ ? loading == Loading::Front || loading == Loading::Back
                                             : loading == Loading::Back;
      level.Binds = !level.AcrossShifts && s95 && s95->get_LoadingOffset() == CTimeSpan() && holdsFirstPiece &&
                    level.Work > CTimeSpan();
      Levels_.push_back(level);
    }
  }

  Verdict Judge(const RequirementCombinationWalk& walk) {
    if (!Best_ || Levels_[0].AcrossShifts) return Verdict::Place;
    const std::vector<Ref<IResourceRequirement>>& combination = walk.Current();
    IResource* leading = walk.CurrentResource(0);
    auto lead = LeadingReach_.find(leading);
    if (lead == LeadingReach_.end()) lead = LeadingReach_.emplace(leading, ReachFrom(combination[0], Edge_)).first;
    if (!Beats(lead->second)) return Verdict::SkipBranch;
    CDateTime from = Edge_;
    for (size_t i = 1; i < combination.size(); ++i) {
      if (!Levels_[i].Binds) continue;
      std::unordered_map<IResource*, Reach>& edges = Levels_[i].Edges;
      auto edge = edges.find(walk.CurrentResource(i));
      if (edge == edges.end()) edge = edges.emplace(walk.CurrentResource(i), EdgeOf(combination[i], i)).first;
      if (!edge->second.Fits) return Verdict::SkipCombination;
      from = Forwards_ ? std::max(from, edge->second.At) : std::min(from, edge->second.At);
    }
    if (from == Edge_) return Verdict::Place;
    if (!Beats({true, from})) return Verdict::SkipCombination;
    const std::pair<IResource*, int64_t> key(leading, from.Ticks());
    auto shifted = ShiftedReach_.find(key);
    if (shifted == ShiftedReach_.end()) shifted = ShiftedReach_.emplace(key, ReachFrom(combination[0], from)).first;
    return Beats(shifted->second) ? Verdict::Place : Verdict::SkipCombination;
  }

  // Places the walk's current combination on a copy of the information.
  void Place(const RequirementCombinationWalk& walk) {
    const std::vector<Ref<IResourceRequirement>>& combination = walk.Current();
    Ref<ITaskScheduleInformation> trial =
        Query<ITaskScheduleInformation>(Query<ICloneable>(Information_)->Clone().ToInterface());
    // A copy takes no speed factor of its own, and the trial must place the same work.
    trial->set_SpeedFactor(Information_->get_SpeedFactor());
    Ref<IResourceRequirementList> requirements = MakeRef<TResourceRequirementList>();
    std::vector<Ref<IResource>> resources;
    std::vector<bool> acrossShifts;
    for (size_t i = 0; i < combination.size(); ++i) {
      requirements->Add(CObject(combination[i]));
      resources.push_back(Ref<IResource>::Retain(walk.CurrentResource(i)));
      acrossShifts.push_back(Levels_[i].AcrossShifts);
    }
    Ref<IAvailabilityProfileList> profiles =
        RequirementProfiles(resources, acrossShifts, [this](const Ref<IResource>& r) { return Free(r); });
    Owner_.TryingCombinations_ = true;
    bool placed;
    try {
      placed = Owner_.Place(trial, requirements, profiles, SearchWindow_, Forwards_);
    } catch (...) {
      Owner_.TryingCombinations_ = false;
      throw;
    }
    Owner_.TryingCombinations_ = false;
    if (placed) Offer(trial);
  }

  // The information takes over the best trial; false when none was placed.
  bool Finish() {
    if (!Best_) return false;
    Information_->Assign(Best_);
    return true;
  }

 private:
  struct Level {
    bool AcrossShifts = false;
    // The first committed leading piece must hold some of this requirement's work.
    bool Binds = false;
    CTimeSpan Work;
    // Per resource, the first (forwards) or last (backwards) moment it is free.
    std::unordered_map<IResource*, Reach> Edges;
  };

  // The run's free capacity of resource, asked of the engine once per task.
  const Ref<IAvailabilityProfile>& Free(const Ref<IResource>& resource) {
    Ref<IAvailabilityProfile>& free = FreeProfiles_[resource.get()];
    if (!free) free = Owner_.FreeCapacity(resource);
    return free;
  }

  void Offer(const Ref<ITaskScheduleInformation>& trial) {
    const ScheduleDirection direction = trial->get_Direction();
    ZELQO_ASSERT(direction == Direction_Forwards || direction == Direction_Backwards);
    const TimeInterval span = trial->GetScheduledSpan();
    trial->set_MakeSpan(span);
    if (Best_ && !Beats({true, Forwards_ ? span.Stop() : span.Start()})) return;
    Best_ = trial;
    SearchWindow_ = Forwards_ ? TimeInterval::Create(SearchWindow_.Start(), span.Stop())
                              : TimeInterval::Create(span.Start(), SearchWindow_.Stop());
  }

  // Whether a trial reaching reach would be better than the best: strictly earlier end
  // (forwards) or later start (backwards).
  bool Beats(const Reach& reach) const {
    if (!reach.Fits) return false;
    const TimeInterval best = Best_->get_MakeSpan();
    return Forwards_ ? reach.At < best.Stop() : reach.At > best.Start();
  }

  // The leading work laid piece by piece into its resource's free time from from; stops
  // early once it cannot beat the best, which only improves later.
  Reach ReachFrom(const Ref<IResourceRequirement>& leading, const CDateTime& from) {
    CTimeSpan remaining = Levels_[0].Work;
    const Ref<IAvailabilityProfile>& free = Free(leading->get_Resource());
    CDateTime current = from;
    while (remaining > CTimeSpan() && Beats({true, current})) {
      const TimeInterval piece =
          Forwards_ ? Owner_.FindIntervalForwards(leading, free, TimeInterval::Create(current, SearchWindow_.Stop()),
                                                   remaining)
                    : Owner_.FindIntervalBackwards(leading, free,
                                                    TimeInterval::Create(SearchWindow_.Start(), current), remaining);
      if (!HasTime(piece)) return {};
      remaining = remaining - piece.Duration();
      current = Forwards_ ? piece.Stop() : piece.Start();
    }
    return {true, current};
  }

  // The first (forwards) or last (backwards) moment inside the window where requirement
  // index's resource offers its units.
  Reach EdgeOf(const Ref<IResourceRequirement>& requirement, size_t index) {
    const Ref<IAvailabilityProfile>& free = Free(requirement->get_Resource());
    const CTimeSpan span = Levels_[index].Work;
    const TimeInterval piece =
        Forwards_ ? Owner_.FindIntervalForwards(requirement, free, TimeInterval::Create(Edge_, SearchWindow_.Stop()),
                                                 span)
                  : Owner_.FindIntervalBackwards(requirement, free, TimeInterval::Create(SearchWindow_.Start(), Edge_),
                                                  span);
    if (!HasTime(piece)) return {};
    return {true, Forwards_ ? piece.Start() : piece.Stop()};
  }

  TS95Scheduler& Owner_;
  Ref<ITaskScheduleInformation> Information_;
  TimeInterval SearchWindow_;
  const bool Forwards_;
  // The side of the task's window the placement starts from.
  const CDateTime Edge_;
  std::vector<Level> Levels_;
  Ref<ITaskScheduleInformation> Best_;
  std::unordered_map<IResource*, Reach> LeadingReach_;
  std::map<std::pair<IResource*, int64_t>, Reach> ShiftedReach_;
  std::unordered_map<IResource*, Ref<IAvailabilityProfile>> FreeProfiles_;
};

void TS95Scheduler::ScheduleTaskWithResources(const Ref<ITask>& task,
                                              const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  RequirementCombinationWalk walk(S95Application(), requirements,
                                  [&](const Ref<IS95ResourceRequirementByClass>& requirement) {
                                    Message(task, ScheduleMessageKey::NoCapableResourcesFound,
                                            CString::Format(ZelqoResources::NoCapableResourcesFound(),
                                                            CObject(requirement->get_ResourceClass())),
                                            Severity_Error);
                                    information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
                                  });
  const bool byClass = walk.HasClassRequirement();
  if (byClass && !walk.Next()) {
    Message(task, ScheduleMessageKey::InvalidCombinationOfRequirements,
            ZelqoResources::InvalidCombinationOfRequirements(), Severity_Error);
    information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
  }
  if (information->get_Flags().Contains(ScheduleResult_Failed)) return;

  const TimeInterval searchWindow = GetSearchWindow(task, information);
  if (byClass) {
    CombinationTrials trials(*this, information, searchWindow, walk.Current());
    do {
      switch (trials.Judge(walk)) {
        case CombinationTrials::Verdict::Place:
          trials.Place(walk);
          break;
        case CombinationTrials::Verdict::SkipBranch:
          walk.SkipBranch(0);
          break;
        case CombinationTrials::Verdict::SkipCombination:
          break;
      }
    } while (walk.Next());
    // No combination could be placed: the run ends here, and the fatal message names the task.
    if (!trials.Finish())
      Message(task, ScheduleMessageKey::TaskScheduleFailed, CString(u"Task could not be scheduled"), Severity_Fatal);
    return;
  }
  Ref<IAvailabilityProfileList> profiles = BuildRequirementProfiles(requirements);
  const bool placed = information->get_Direction() == Direction_Forwards
                          ? ScheduleTaskForwards(task, information, requirements, profiles, searchWindow)
                          : ScheduleTaskBackwards(task, information, requirements, profiles, searchWindow);
  if (placed) return;
  Message(task, ScheduleMessageKey::TaskScheduleFailed,
          CString::Format(ZelqoResources::TaskScheduleFailed(), CObject(information->get_EstimatedTaskDuration()),
                          CObject(searchWindow.Start()), CObject(searchWindow.Stop())),
          Severity_Warning);
  information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
}

}  // namespace zelqo
