/*
 * Counts how often a finished schedule breaks the benchmark's rules. One pass over the engine's
 * task informations checks placement, windows and links, looking at each link from its
 * predecessor's side; a second pass over the application's resources compares bookings with
 * availability. The result is a set of counters, so one run shows every kind of breach together.
 */
#include "ScheduleInvariants.h"

#include <algorithm>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::bench {

namespace {

bool Placed(ITaskScheduleInformation* information) {
  return information->get_Flags().Contains(ScheduleResult_OK) && information->IsScheduled();
}

// Booked units above the availability anywhere on the resource.
int64_t OverbookedStretches(IResource* resource) {
  Ref<IAvailabilityProfile> booked = resource->get_AllocatedProfile();
  if (!booked) return 0;
  Ref<IAvailabilityProfile> available = resource->get_Profile();
  Ref<IAvailabilityPointList> points = booked->get_Points();
  int64_t found = 0;
  for (int32_t i = 0; i < points->Count(); ++i) {
    const double units = points->get_Item_point(i)->get_Units();
    if (!(units > 0)) continue;
    const CDateTime from = points->get_Item_point(i)->get_DateTime();
    // A point's units hold until the next point; those of the last one count as booked up to the
    // latest date.
    const CDateTime to = i + 1 < points->Count() ? points->get_Item_point(i + 1)->get_DateTime() : CDateTime::MaxValue();
    // Keep this before get_Points: the walk below reads the steps as they stand after the
    // preparation.
    available->PrepareDateRange(from, to);
    Ref<IAvailabilityPointList> steps = available->get_Points();
    // A stretch counts once however many steps fall short. With 2 units booked from 08:00 to 12:00
    // and availability dropping from 2 to 1 at 10:00, the 10:00 step adds one and ends the walk.
    for (int32_t k = std::max(steps->FindDateIndex(from), 0); k < steps->Count(); ++k) {
      if (steps->get_Item_point(k)->get_DateTime() >= to) break;
      // Exact comparison: bookings are whole units and availabilities whole capacities.
      if (steps->get_Item_point(k)->get_Units() < units) {
        ++found;
        break;
      }
    }
  }
  return found;
}

}  // namespace

// Failed is printed, but Holds() ignores it: a schedule with unplaced tasks can still hold.
std::string InvariantReport::Describe() const {
  return "placed " + std::to_string(Placed) + ", failed " + std::to_string(Failed) + ", broken FS links " +
         std::to_string(BrokenLinks) + ", outside window without message " + std::to_string(OutsideWindow) +
         ", overbooked stretches " + std::to_string(OverbookedStretches);
}

// withMessages is searched by pointer, so it must contain the very information objects that this
// engine returns.
InvariantReport CheckSchedule(const Ref<IScheduler>& engine, const Ref<IScheduleApplication>& application,
                              const std::unordered_set<ITaskScheduleInformation*>& withMessages) {
  InvariantReport report;
  for (Ref<IEnumerator> e = engine->get_ScheduleData()->Values()->GetEnumerator(); e->MoveNext();) {
    Ref<ITaskScheduleInformation> information = Query<ITaskScheduleInformation>(e->Current().ToInterface());
    if (!Placed(information.get())) {
      ++report.Failed;
      // A successor placed after a predecessor that was not respects no link: it needs a
      // message.
      Ref<ITaskDependencyList> successors = information->get_Successors();
      // Links of every relation count here, unlike the finish-start test for placed tasks below.
      for (int32_t i = 0; successors && i < successors->Count(); ++i) {
        Ref<ITaskScheduleInformation> next = engine->TaskInformation(successors->get_Item_dependency(i)->get_Successor());
        if (Placed(next.get()) && !withMessages.count(next.get())) ++report.BrokenLinks;
      }
      continue;
    }
    ++report.Placed;
    const TimeInterval span = information->get_MakeSpan();
    const TimeInterval window = information->get_Window();
    // A window whose stop has zero ticks is open-ended, so only its start is tested. Both bounds
    // are inclusive.
    auto holds = [&](const TimeInterval& w) {
      return span.Start() >= w.Start() && (w.Stop().Ticks() == 0 || span.Stop() <= w.Stop());
    };
    // A project window the run moved out holds the tasks that moved it (one message per project).
    Ref<ITask> task = Query<ITask>(information->get_ID().ToInterface());
    Ref<IProjectScheduleInformation> project = task ? engine->ProjectInformation(task->get_Project()) : nullptr;
    // Without a task or project information, only the task's own window can hold the span.
    const bool inside = holds(window) || (project && holds(project->get_Window()));
    if (!inside && !withMessages.count(information.get())) ++report.OutsideWindow;

    Ref<ITaskDependencyList> successors = information->get_Successors();
    for (int32_t i = 0; successors && i < successors->Count(); ++i) {
      Ref<ITaskDependency> link = successors->get_Item_dependency(i);
      if (!(link->get_Relation() == Relation_FinishStart)) continue;
      Ref<ITaskScheduleInformation> next = engine->TaskInformation(link->get_Successor());
      // A message does not excuse a breach here. With a predecessor ending at 12:00 and a lag of 2
      // hours, a start at 14:00 holds and one at 13:00 is broken. An unplaced successor is
      // skipped, as its own turn counts it as failed.
      if (Placed(next.get()) && next->get_MakeSpan().Start() < span.Stop() + link->get_Lag()) ++report.BrokenLinks;
    }
  }
  Ref<IResourceList> resources = application->get_Resources();
  for (int32_t r = 0; r < resources->Count(); ++r)
    report.OverbookedStretches += OverbookedStretches(resources->get_Item_resource(r).get());
  return report;
}

}  // namespace zelqo::bench
