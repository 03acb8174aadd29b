// The load-factor profiler's last step: every task of a run's schedule data becomes load on
// one capacity-constrained-resource profile per resource class or per resource, with the
// counts of tasks, assignments and work that went onto the profiles.
//
//   LoadProfileBuild build = BuildLoadProfiles(scheduler->get_ScheduleData(), application,
//                                              ProfileType::ScheduledIntervals, false);
//   Ref<ICCRProfile> machines = build.Profiles->get_Item_profile(machineClass);
//
// A task loads nothing when it failed, is ignored, is a milestone or has no requirements.
// Each requirement loads its class (requirements by class, unless perResource) or its
// resource over its interval: the hull of the scheduled intervals placed for it
// (ProfileType 0) or the task's window (ProfileType 1).
//
// Thread rules: reads the schedule data and the model; the caller keeps writers away.
#pragma once

#include <cstdint>

#include "framework/system/CTimeSpan.h"
#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "scheduler/profiler/ProfileType.h"

namespace zelqo {

struct LoadProfileBuild {
  // Resource or resource class to its profile.
  Ref<ICCRProfileDictionary> Profiles;
  // Tasks that put load on a profile.
  int32_t TotalTasks = 0;
  // Tasks that put none.
  int32_t IgnoredTasks = 0;
  // Requirements of the counted tasks.
  int32_t ResourceAssignments = 0;
  // The work put on the profiles.
  CTimeSpan TotalWork;
};

LoadProfileBuild BuildLoadProfiles(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                                   const Ref<IS95Application>& application, ProfileType type, bool perResource);

}  // namespace zelqo
