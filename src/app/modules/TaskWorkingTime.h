// TaskWorkingTime: a task's working time as the Gantt window's bar edits measure and lay it.
// The profile it is measured on is the availability of the resource of the task's first
// requirement that names a resource with a calendar and has no duration of its own, else the
// project's; a task resized on the chart keeps the working time between its new dates, and a
// task moved keeps its work and is laid into that working time from where it was dropped, as
// the engines lay a task forwards.
//
//   Ref<IAvailabilityProfile> profile = WorkingProfileOf(project, task);
//   TimeInterval placed = LayWorkForwards(profile, dropped, profile->CalcWorkingHours(start, stop));
//
// GUI-free; the calling thread only (preparing a profile changes it).
#pragma once

#include <optional>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// The work a task with requirements asks for, as the engines plan it: its longest
// requirement's (the leading one, which the others fit into), by the task's status; none
// without requirements.
std::optional<CTimeSpan> RequirementsWork(const Ref<IProject>& project, const Ref<ITask>& task);

// Null when neither the resource nor the project has a calendar: then working time is all time.
Ref<IAvailabilityProfile> WorkingProfileOf(const Ref<IProject>& project, const Ref<ITask>& task);

// From the first working moment at or after from to the moment where work of working time has
// passed (a zero work gives that first moment twice). The search reaches as far as placement
// does, 365 days or five times the work when that is longer; beyond it, or without working
// time, the interval is empty.
TimeInterval LayWorkForwards(const Ref<IAvailabilityProfile>& profile, const CDateTime& from, const CTimeSpan& work);

// Where a task whose bar spanned was lands when dropped to start at dropped: its work (the
// working time was covers, or the task's duration when it covers none) laid forwards from
// dropped. Empty when the bar stays as dropped: without a calendar (all time is working
// time) or without working time within reach.
TimeInterval PlaceMovedTask(const Ref<IProject>& project, const Ref<ITask>& task, const TimeInterval& was,
                            const CDateTime& dropped);

}  // namespace zelqo
