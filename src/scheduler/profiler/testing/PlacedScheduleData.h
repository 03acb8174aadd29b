// Test helper: a run's schedule data written by hand, one information per task, with the
// informations' requirements, placed pieces, windows and flags as a test needs them.
//
//   PlacedScheduleData run;
//   Ref<ITaskScheduleInformation> info = run.Add(task, {requirement});
//   run.Place(info, requirement, resource, Hour(8), Hour(12));
#pragma once

#include <initializer_list>

#include "projectmodel/Factory.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"
#include "scheduler/core/TTaskScheduleInformation.h"
#include "scheduler/core/TaskScheduleInformationCollections.h"
#include "scheduler/isa95/S95ScheduledInterval.h"
#include "scheduler/testing/TestDates.h"

namespace zelqo::testing::profiler {

class PlacedScheduleData {
 public:
  // A placed (OK) information with the task's estimate; no requirement list without
  // requirements.
  Ref<ITaskScheduleInformation> Add(const Ref<ITask>& task,
                                    std::initializer_list<Ref<IS95ResourceRequirementByClass>> requirements = {}) {
    Ref<ITaskScheduleInformation> info = MakeRef<TTaskScheduleInformation>(CObject(task));
    info->set_EstimatedTaskDuration(task->get_Duration());
    info->set_Flags(ScheduleResult_OK);
    if (requirements.size() > 0) {
      Ref<IResourceRequirementList> list = Factory::Instance()->CreateResourceRequirementList(nullptr);
      for (const auto& r : requirements) list->Add(CObject(r));
      info->set_ResourceRequirements(list);
    }
    Data->Add(CObject(task), CObject(info));
    return info;
  }

  // A piece of requirement's work on resource (a class requirement's chosen resource), and
  // the make span widened over it.
  void Place(const Ref<ITaskScheduleInformation>& info, const Ref<IS95ResourceRequirementByClass>& requirement,
             const Ref<IResource>& resource, const CDateTime& start, const CDateTime& stop) {
    Ref<IResourceRequirement> served = requirement;
    if (!requirement->get_Resource()) served = MakeRef<TResourcePathNode>(resource, requirement);
    info->get_ScheduledIntervals()->Add(Ref<IScheduledInterval>(
        MakeRef<TS95ScheduledInterval>(served, TimeInterval::Create(start, stop))));
    info->set_MakeSpan(info->GetScheduledSpan());
  }

  Ref<ITaskScheduleInformationDictionary> Data = MakeRef<TTaskScheduleInformationDictionary>();
};

}  // namespace zelqo::testing::profiler
