#include "scheduler/isa95/TS95Scheduler.h"

#include <unordered_map>
#include <vector>

#include "framework/collections/ICloneable.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/Exception.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TResourceRequirementList.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/isa95/RequirementCombinationWalk.h"
#include "scheduler/isa95/RequirementProfiles.h"
#include "scheduler/isa95/RequirementWork.h"
#include "scheduler/isa95/S95MessageKeys.h"

namespace zelqo {

namespace {

bool HasTime(const TimeInterval& interval) { return interval.Start() < interval.Stop(); }

}  // namespace

// The combinations of one task, tried one by one on copies of its information; keeps the
// best and the search window narrowed by it.
class TS95Scheduler::CombinationTrials {
 public:
  // first: the walk's first combination. Each requirement's rule for shifts is the same in
  // every combination (a path node keeps its class requirement's).
  CombinationTrials(TS95Scheduler& owner, const Ref<ITaskScheduleInformation>& information,
                    const TimeInterval& searchWindow, const std::vector<Ref<IResourceRequirement>>& first)
      : Owner_(owner),
        Information_(information),
        SearchWindow_(searchWindow),
        Forwards_(information->get_Direction() == Direction_Forwards),
        FreeCapacity_([&owner](const Ref<IResource>& resource) { return owner.FreeCapacity(resource); }) {
    for (const Ref<IResourceRequirement>& r : first) AcrossShifts_.push_back(SchedulesAcrossShifts(r));
  }

  // Places the walk's current combination on a copy of the information; false (placing
  // nothing) when no combination with the same leading resource can beat the best.
  bool Try(const RequirementCombinationWalk& walk) {
    const std::vector<Ref<IResourceRequirement>>& combination = walk.Current();
    if (Best_ && !CanBeatBest(combination[0], walk.CurrentResource(0))) return false;
    Ref<ITaskScheduleInformation> trial =
        Query<ITaskScheduleInformation>(Query<ICloneable>(Information_)->Clone().ToInterface());
    // A copy takes no speed factor of its own, and the trial must place the same work.
    trial->set_SpeedFactor(Information_->get_SpeedFactor());
    Ref<IResourceRequirementList> requirements = MakeRef<TResourceRequirementList>();
    std::vector<Ref<IResource>> resources;
    resources.reserve(combination.size());
    for (size_t i = 0; i < combination.size(); ++i) {
      requirements->Add(CObject(combination[i]));
      resources.push_back(Ref<IResource>::Retain(walk.CurrentResource(i)));
    }
    Ref<IAvailabilityProfileList> profiles = RequirementProfiles(resources, AcrossShifts_, FreeCapacity_);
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
    return true;
  }

  // The information takes over the best trial; EScheduleException when none was placed.
  void Finish() {
    if (!Best_) throw EScheduleException(CString(u"Task could not be scheduled"));
    Information_->Assign(Best_);
  }

 private:
  // How far the leading requirement alone gets in its resource's free time: the earliest end
  // (forwards) or latest start (backwards) of any trial led by that resource, or none fits.
  struct LeadingReach {
    bool Fits = false;
    CDateTime Reach;
  };

  void Offer(const Ref<ITaskScheduleInformation>& trial) {
    const ScheduleDirection direction = trial->get_Direction();
    ZELQO_ASSERT(direction == Direction_Forwards || direction == Direction_Backwards);
    const TimeInterval span = trial->GetScheduledSpan();
    trial->set_MakeSpan(span);
    if (Best_) {
      const TimeInterval best = Best_->get_MakeSpan();
      const bool better = Forwards_ ? span.Stop() < best.Stop() : span.Start() > best.Start();
      if (!better) return;
    }
    Best_ = trial;
    SearchWindow_ = Forwards_ ? TimeInterval::Create(SearchWindow_.Start(), span.Stop())
                              : TimeInterval::Create(span.Start(), SearchWindow_.Stop());
  }

  bool CanBeatBest(const Ref<IResourceRequirement>& leading, IResource* resource) {
    // United with other resources' shifts, the leading profile depends on the whole
    // combination: no bound per resource.
    if (AcrossShifts_[0]) return true;
    const TimeInterval best = Best_->get_MakeSpan();
    auto found = Reach_.find(resource);
    if (found == Reach_.end()) found = Reach_.emplace(resource, ReachOf(leading)).first;
    const LeadingReach& reach = found->second;
    return reach.Fits && (Forwards_ ? reach.Reach < best.Stop() : reach.Reach > best.Start());
  }

  // The leading work laid piece by piece into the resource's free time from the task's
  // window; stops early once it cannot beat the best, which only improves later.
  LeadingReach ReachOf(const Ref<IResourceRequirement>& leading) {
    const StatusCode status = Information_->get_Status();
    const CTimeSpan work = Forwards_ ? ForwardWork(leading, status) : PlannedWork(leading, status);
    CTimeSpan remaining = WorkAtSpeed(work, Information_->get_SpeedFactor());
    Ref<IAvailabilityProfile> free = FreeCapacity_(leading->get_Resource());
    const TimeInterval best = Best_->get_MakeSpan();
    CDateTime current = Forwards_ ? Information_->get_Window().Start() : Information_->get_Window().Stop();
    while (remaining > CTimeSpan()) {
      if (Forwards_ ? !(current < best.Stop()) : !(current > best.Start())) break;
      const TimeInterval piece =
          Forwards_ ? Owner_.FindIntervalForwards(leading, free,
                                                   TimeInterval::Create(current, SearchWindow_.Stop()), remaining)
                    : Owner_.FindIntervalBackwards(leading, free,
                                                    TimeInterval::Create(SearchWindow_.Start(), current), remaining);
      if (!HasTime(piece)) return {};
      remaining = remaining - piece.Duration();
      current = Forwards_ ? piece.Stop() : piece.Start();
    }
    return {true, current};
  }

  TS95Scheduler& Owner_;
  Ref<ITaskScheduleInformation> Information_;
  TimeInterval SearchWindow_;
  const bool Forwards_;
  const FreeCapacityOf FreeCapacity_;
  std::vector<bool> AcrossShifts_;
  Ref<ITaskScheduleInformation> Best_;
  std::unordered_map<IResource*, LeadingReach> Reach_;
};

const Ref<IS95Application>& TS95Scheduler::S95Application() {
  if (!S95Application_) S95Application_ = Query<IS95Application>(Scheduler_->get_Application());
  return S95Application_;
}

Ref<IAvailabilityProfileList> TS95Scheduler::BuildRequirementProfiles(
    const Ref<IResourceRequirementList>& requirements) {
  return RequirementProfiles(requirements, [this](const Ref<IResource>& resource) { return FreeCapacity(resource); });
}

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
      if (!trials.Try(walk)) walk.SkipBranch(0);
    } while (walk.Next());
    trials.Finish();
    return;
  }
  Ref<IAvailabilityProfileList> profiles = BuildRequirementProfiles(requirements);
  const bool placed =
      information->get_Direction() == Direction_Forwards
          ? ScheduleTaskForwards(task, information, requirements, profiles, searchWindow)
          : ScheduleTaskBackwards(task, information, requirements, profiles, searchWindow);
  if (placed) return;
  Message(task, ScheduleMessageKey::TaskScheduleFailed,
          CString::Format(ZelqoResources::TaskScheduleFailed(), CObject(information->get_EstimatedTaskDuration()),
                          CObject(searchWindow.Start()), CObject(searchWindow.Stop())),
          Severity_Warning);
  information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
}

bool TS95Scheduler::ScheduleTaskBackwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                          const Ref<IResourceRequirementList>& requirements,
                                          const Ref<IAvailabilityProfileList>& profiles,
                                          const TimeInterval& searchWindow) {
  if (!information->get_ResourceRequirements())
    return TTaskScheduler::ScheduleTaskBackwards(task, information, requirements, profiles, searchWindow);
  return Place(information, requirements, profiles, searchWindow, false);
}

bool TS95Scheduler::ScheduleTaskForwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                         const Ref<IResourceRequirementList>& requirements,
                                         const Ref<IAvailabilityProfileList>& profiles,
                                         const TimeInterval& searchWindow) {
  if (!information->get_ResourceRequirements())
    return TTaskScheduler::ScheduleTaskForwards(task, information, requirements, profiles, searchWindow);
  return Place(information, requirements, profiles, searchWindow, true);
}

bool TS95Scheduler::Place(const Ref<ITaskScheduleInformation>& information,
                          const Ref<IResourceRequirementList>& requirements,
                          const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow,
                          bool forwards) {
  S95RequirementPlacement placement(*this, information, requirements, profiles, searchWindow);
  const S95PlacementResult result = forwards ? placement.Forwards() : placement.Backwards();
  if (result == S95PlacementResult::NoMatch && !TryingCombinations_)
    throw EScheduleException(CString(u"Schedule failed in MatchIntervalWithOtherRequirements"));
  return result == S95PlacementResult::Placed;
}

void TS95Scheduler::AllocateResources(const Ref<ITask>&, const Ref<ITaskScheduleInformation>& information) {
  Ref<IScheduledIntervalList> intervals = information->get_ScheduledIntervals();
  for (int32_t i = 0, n = intervals->Count(); i < n; ++i) {
    Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(intervals->get_Item_interval(i));
    ZELQO_ASSERT(piece);
    Ref<IResourceRequirement> requirement = piece->get_ResourceRequirement();
    Book(requirement->get_Resource(), piece->get_Interval(), requirement->get_Units());
  }
}

TimeInterval TS95Scheduler::SearchForwards(const Ref<IResourceRequirement>& requirement,
                                           const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                           const CTimeSpan& span) {
  return FindIntervalForwards(requirement, profile, window, span);
}

TimeInterval TS95Scheduler::SearchBackwards(const Ref<IResourceRequirement>& requirement,
                                            const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                            const CTimeSpan& span) {
  return FindIntervalBackwards(requirement, profile, window, span);
}

}  // namespace zelqo
