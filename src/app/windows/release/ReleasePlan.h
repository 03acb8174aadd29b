// The release wizard's rules that need no window: the dates it proposes, the resources the
// scheduler chose for a task, and the fixing of those resources into the class requirements.
//
//   ProposedRelease dates = ProposeRelease(startDateType, endDateType, project->get_Window(), CDateTime::Now());
//   FixChosenResources(project, profiler->Scheduler()->get_ScheduleData());
//   ReleaseTasks(project);     // once the project itself is Released
//
// GUI-free; the caller's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

struct ProposedRelease {
  CDateTime Start;
  CDateTime Delivery;
  // False when the project has no end date of its own: the delivery only follows the start.
  bool DeliveryEnabled = true;
};

// Start: the day of the window's start when the project's start date type (neither 0 nor 1)
// names one that is not before now, else tomorrow. Delivery: the window's stop when the end
// date type is not 0 (six months after the proposed start when the window has no stop), else
// the day after the proposed start.
ProposedRelease ProposeRelease(int32_t startDateType, int32_t endDateType, const TimeInterval& window,
                               const CDateTime& now);

// The distinct resources of the task's scheduled intervals, in the order of first use, one a
// line ("\r\n").
CString ChosenResourcesText(const Ref<ITaskScheduleInformation>& information);

// For each task of project in scheduleData: each class requirement of its schedule
// information takes the resource of the first scheduled interval that served it; a class
// requirement no interval served keeps its resource.
void FixChosenResources(const Ref<IProject>& project, const Ref<ITaskScheduleInformationDictionary>& scheduleData);

// The project's tasks still in planning (Scheduling) become Released with it, each through the
// task table (the table's status rules, a change recorded as any edit): the resource load of
// the released projects profiles their Released and Started tasks only. The project must be
// Released already (the table refuses a task's status otherwise).
void ReleaseTasks(const Ref<IProject>& project);

// The class requirements of a task's schedule information (those with a resource class), in
// list order; empty when it has none.
std::vector<Ref<IS95ResourceRequirementByClass>> ClassRequirementsOf(const Ref<ITaskScheduleInformation>& information);

}  // namespace zelqo
