/*
 * Turns the schedule data of a run into load on profiles. BuildLoadProfiles walks the dictionary
 * once and hands each entry to a ProfileBuilder, which first works out the interval of every
 * requirement, then finds or creates the profile of its class or resource and adds the work there.
 * Profiles and counts gather in one LoadProfileBuild that the builder moves out at the end, so
 * Result comes after the last Add and is called once.
 */
#include "scheduler/profiler/LoadProfileBuild.h"

#include <vector>

#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/ccr/TCCRProfile.h"
#include "scheduler/ccr/TCCRProfileCollections.h"
#include "scheduler/core/internal/InterfaceAs.h"

namespace zelqo {

namespace {

using internal::As;

// What one requirement of a task loads, and over which interval.
struct RequirementLoad {
  TimeInterval Interval;
  // The resource the placement chose for a requirement by class.
  Ref<IResource> Chosen;
};

class ProfileBuilder {
 public:
  ProfileBuilder(const Ref<IS95Application>& application, ProfileType type, bool perResource)
      : Application_(application), Type_(type), PerResource_(perResource) {
    Build_.Profiles = MakeRef<TCCRProfileDictionary>();
  }

  // Each call raises exactly one of the two task counts: TotalTasks when at least one requirement
  // reached a profile, IgnoredTasks otherwise.
  void Add(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
    Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
    // The null test has to come before LoadsOf and the loop, which both call Count on the list. An
    // empty list passes here and ends as ignored after the loop.
    if (information->get_Flags().Contains(ScheduleResult_Failed) ||
        information->get_Constraint().value == Constraint_Ignore ||
        information->get_EstimatedTaskDuration().Ticks() == 0 || !requirements) {
      ++Build_.IgnoredTasks;
      return;
    }
    const std::vector<RequirementLoad> loads = LoadsOf(information, requirements);
    // Either bit is enough for the full duration. With neither, as for a started task, only the
    // remaining work loads: 4 hours planned with 1 left put 1 hour on the profile.
    const bool counted = (task->get_Status().Value & (StatusCode::Scheduling | StatusCode::Released)) != 0;
    int64_t work = 0;
    bool loaded = false;
    for (int32_t k = 0; k < requirements->Count(); ++k) {
      Ref<IS95ResourceRequirementByClass> requirement = As<IS95ResourceRequirementByClass>(requirements->get_Item(k));
      const TimeInterval& interval = loads[static_cast<size_t>(k)].Interval;
      // The profile is fetched before the interval is checked, so a requirement without an
      // interval can leave a profile in the dictionary that carries no load.
      Ref<ICCRProfile> profile = ProfileOf(requirement, loads[static_cast<size_t>(k)].Chosen);
      // An interval without working time has no load factor: it loads nothing.
      if (!profile || !(interval.Start() < interval.Stop())) continue;
      const CTimeSpan available = profile->get_ResourceAvailability()->CalcWorkingHours(interval);
      if (available.Ticks() <= 0) continue;
      const CTimeSpan requirementWork = counted ? requirement->get_Duration() : requirement->get_WorkRemaining();
      profile->AddTask(task, interval, available, requirementWork, information->get_Flags());
      work += requirementWork.Ticks();
      loaded = true;
    }
    if (!loaded) {
      ++Build_.IgnoredTasks;
      return;
    }
    ++Build_.TotalTasks;
    // Takes the whole list once one requirement has loaded, so requirements skipped in the loop
    // are included.
    Build_.ResourceAssignments += requirements->Count();
    Build_.TotalWork = Build_.TotalWork + CTimeSpan(work);
  }

  LoadProfileBuild Result() { return std::move(Build_); }

 private:
  std::vector<RequirementLoad> LoadsOf(const Ref<ITaskScheduleInformation>& information,
                                       const Ref<IResourceRequirementList>& requirements) {
    // Entry k belongs to requirement k. With scheduled intervals, an entry no piece refers to
    // keeps its default interval, which Add skips.
    std::vector<RequirementLoad> loads(static_cast<size_t>(requirements->Count()));
    if (Type_.value != ProfileType::ScheduledIntervals) {
      for (RequirementLoad& load : loads) load.Interval = information->get_Window();
      return loads;
    }
    Ref<IScheduledIntervalList> pieces = information->get_ScheduledIntervals();
    for (int32_t i = 0; i < pieces->Count(); ++i) {
      Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(pieces->get_Item(i).ToInterface());
      if (!piece) continue;
      // A class requirement's piece carries the chosen resource under the requirement's ID.
      Ref<IResourceRequirement> served = piece->get_ResourceRequirement();
      const int32_t k = served ? requirements->IndexOf(CObject(served)) : -1;
      if (k < 0) continue;
      RequirementLoad& load = loads[static_cast<size_t>(k)];
      // The union also covers the gap between pieces: 8 to 10 and 12 to 14 become 8 to 14, and the
      // work is spread over all of it.
      load.Interval = TimeInterval::Union(load.Interval, piece->get_Interval());
      // The first piece that names a resource settles the choice; later pieces only widen the
      // interval.
      if (!load.Chosen) load.Chosen = served->get_Resource();
    }
    return loads;
  }

  // The profile a requirement loads, created on first use; null when it names neither a
  // class nor a resource.
  Ref<ICCRProfile> ProfileOf(const Ref<IS95ResourceRequirementByClass>& requirement, const Ref<IResource>& chosen) {
    Ref<IS95ResourceClass> resourceClass = requirement->get_ResourceClass();
    // A resource named by the requirement itself goes before the one the placement chose.
    Ref<IResource> resource = requirement->get_Resource() ? requirement->get_Resource() : chosen;
    // Per resource, a class requirement whose resource is unknown (no piece placed for it)
    // still loads its class.
    const bool byClass = resourceClass && (!PerResource_ || !resource);
    if (!byClass && !resource) return nullptr;
    // Classes and resources share one dictionary, so requirements that resolve to the same key add
    // up on one profile.
    Ref<IBaseInterface> key = byClass ? Ref<IBaseInterface>(resourceClass) : Ref<IBaseInterface>(resource);
    Ref<ICCRProfile> profile;
    if (Build_.Profiles->TryGetValue(key, profile)) return profile;
    profile = byClass ? MakeRef<TCCRProfile>(key, Application_->ResourceProfileForClass(resourceClass))
                      : MakeRef<TCCRProfile>(key, resource->get_Profile());
    Build_.Profiles->set_Item_profile(key, profile);
    return profile;
  }

  Ref<IS95Application> Application_;
  ProfileType Type_;
  bool PerResource_;
  LoadProfileBuild Build_;
};

}  // namespace

LoadProfileBuild BuildLoadProfiles(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                                   const Ref<IS95Application>& application, ProfileType type, bool perResource) {
  ProfileBuilder builder(application, type, perResource);
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduleData->GetEnumerator()); e->MoveNext();)
    builder.Add(As<ITask>(e->Key()), As<ITaskScheduleInformation>(e->Value()));
  return builder.Result();
}

}  // namespace zelqo
