// Project figures from a run's schedule data: a project's scheduled span, and its statistics
// (work, work remaining, the resources and resource classes its requirements ask for).
//
//   TimeInterval span = ProjectSpanInSchedule(scheduler->get_ScheduleData(), project);
//   Ref<IProjectStatistics> s = ProjectStatisticsInSchedule(scheduler->get_ScheduleData(), project);
//
// Only tasks the run scheduled have a span: a task whose placement failed widens nothing.
//
// Thread rules: reads the schedule data and the model; the caller keeps writers away.
#pragma once

#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"

namespace zelqo {

// The earliest start to the latest stop of the scheduled tasks of project; from the largest
// date to the empty date when there is none.
TimeInterval ProjectSpanInSchedule(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                                   const Ref<IProject>& project);

// Null when the schedule data are empty. Work remaining is summed only for a project whose
// status is exactly Released.
Ref<IProjectStatistics> ProjectStatisticsInSchedule(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                                                  const Ref<IProject>& project);

}  // namespace zelqo
