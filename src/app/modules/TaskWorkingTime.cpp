/*
 * Measures a task's work on an availability profile and lays it out again from a new start.
 * PlaceMovedTask ties the parts together: it picks the profile, counts the working time under the
 * old bar and hands that to LayWorkForwards, which walks the profile's steps until the work is
 * used up. RequirementsWork stands apart and reads the work from the requirements instead. An
 * empty interval or a null profile is a normal answer that callers must handle.
 */
#include "app/modules/TaskWorkingTime.h"

#include <algorithm>
#include <cmath>

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/isa95/RequirementWork.h"

namespace zelqo {

namespace {

// As far as placement searches beyond its start.
constexpr int64_t SearchDays = 365;
constexpr int64_t SearchWorkFactor = 5;

// Compares the reach with the room left before the latest date, as adding first could run past it.
// Work of 100 days gives a reach of 500 days, work of 10 days the minimum of 365.
CDateTime ReachFrom(const CDateTime& from, const CTimeSpan& work) {
  const int64_t reach = std::max(SearchDays * CTimeSpan::TicksPerDay, SearchWorkFactor * work.Ticks());
  const int64_t room = CDateTime::MaxValue().Ticks() - from.Ticks();
  return reach < room ? from + CTimeSpan(reach) : CDateTime::MaxValue();
}

}  // namespace

std::optional<CTimeSpan> RequirementsWork(const Ref<IProject>& project, const Ref<ITask>& task) {
  Ref<IResourceRequirementList> requirements = project->TaskResourceRequirements(CObject(task));
  const int32_t count = requirements ? requirements->Count() : 0;
  if (count == 0) return std::nullopt;
  const StatusCode status = task->get_ScheduleStatus();
  CTimeSpan longest;
  for (int32_t i = 0; i < count; ++i) longest = std::max(longest, PlannedWork(requirements->get_Item_requirement(i), status));
  return longest;
}

Ref<IAvailabilityProfile> WorkingProfileOf(const Ref<IProject>& project, const Ref<ITask>& task) {
  Ref<IResourceRequirementList> requirements = project->TaskResourceRequirements(CObject(task));
  const int32_t count = requirements ? requirements->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95ResourceRequirement> requirement = Query<IS95ResourceRequirement>(requirements->get_Item_requirement(i));
    if (!requirement) continue;
    Ref<IResource> resource = requirement->get_Resource();
    if (resource && requirement->get_Duration() == CTimeSpan(int64_t{0}) && resource->get_Calendar())
      return resource->get_Profile();
  }
  return project->get_Calendar() ? project->get_Profile() : nullptr;
}

TimeInterval LayWorkForwards(const Ref<IAvailabilityProfile>& profile, const CDateTime& from, const CTimeSpan& work) {
  const CDateTime limit = ReachFrom(from, work);
  // Has to come before the points are read, since preparing the range changes the profile.
  profile->PrepareDateRange(from, limit);
  Ref<IAvailabilityPointList> points = profile->get_Points();
  const int32_t count = points->Count();
  bool started = false;
  CDateTime start;
  int64_t remaining = std::max(work.Ticks(), int64_t{0});
  // A negative index is raised to 0, so the walk then begins at the first point.
  for (int32_t i = std::max(points->FindDateIndex(from), 0); i < count; ++i) {
    Ref<IAvailabilityPoint> point = points->get_Item_point(i);
    // The step found may have begun before from; just its part from there on counts.
    const CDateTime a = std::max(point->get_DateTime(), from);
    if (a >= limit) break;
    const CDateTime b = i + 1 < count ? std::min(points->get_Item_point(i + 1)->get_DateTime(), limit) : limit;
    const double units = point->get_Units();
    if (units <= 0 || b <= a) continue;
    if (!started) {
      // Set once, at the first step with units, even when the work is finished several steps
      // later.
      start = a;
      started = true;
    }
    // Counted as CalcWorkingHours counts it: a step offers its length times its units.
    const auto offered = static_cast<int64_t>(std::trunc(units * static_cast<double>((b - a).Ticks())));
    if (offered >= remaining) {
      // At half a unit, 4 hours of work take 8 hours of the step. Rounding up keeps the interval
      // from falling short of the work, and the minimum keeps it inside the step. Zero work needs
      // nothing, so it ends where it starts.
      const auto needed = static_cast<int64_t>(std::ceil(static_cast<double>(remaining) / units));
      return TimeInterval::Create(start, std::min(a + CTimeSpan(needed), b));
    }
    remaining -= offered;
  }
  return TimeInterval::Empty();
}

TimeInterval PlaceMovedTask(const Ref<IProject>& project, const Ref<ITask>& task, const TimeInterval& was,
                            const CDateTime& dropped) {
  Ref<IAvailabilityProfile> profile = WorkingProfileOf(project, task);
  if (!profile) return TimeInterval::Empty();
  CTimeSpan work = profile->CalcWorkingHours(was.Start(), was.Stop());
  // A bar lying wholly in a weekend covers no working time; without this fallback the task would
  // shrink to nothing when moved.
  if (work == CTimeSpan::Zero()) work = task->get_Duration();
  return LayWorkForwards(profile, dropped, work);
}

}  // namespace zelqo
