/*
 * Derives the figures of one project from the schedule data of a run. Both public functions filter
 * the entries by project through ForEachTaskOf and widen a SpanHull with each task; the statistics
 * also sum work and collect the distinct classes and resources in the same pass. Nothing is
 * cached, so each call walks the whole dictionary.
 */
#include "scheduler/profiler/ProjectScheduleStatistics.h"

#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/isa95/S95ProjectStatistics.h"
#include "scheduler/core/internal/InterfaceAs.h"

namespace zelqo {

namespace {

using internal::As;

// Calls visit(task, information) for every entry of project, in enumeration order.
template <class Visit>
void ForEachTaskOf(const Ref<ITaskScheduleInformationDictionary>& scheduleData, const Ref<IProject>& project,
                   Visit&& visit) {
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduleData->GetEnumerator()); e->MoveNext();) {
    Ref<ITask> task = As<ITask>(e->Key());
    // The dictionary holds tasks of all projects in the run, so entries of other projects are
    // passed over here.
    if (!TBaseInterfacedObject::Equals(task->get_Project().get(), project.get())) continue;
    visit(task, As<ITaskScheduleInformation>(e->Value()));
  }
}

// Starts inverted, from the largest date to the empty one, so the first scheduled span replaces
// both ends. If none comes, Span returns the inverted interval, which callers can recognise as no
// span.
class SpanHull {
 public:
  // A failed task has no make span to read.
  void Widen(const Ref<ITaskScheduleInformation>& information) {
    if (!information->IsScheduled()) return;
    const TimeInterval span = information->get_MakeSpan();
    if (span.Start() < Start_) Start_ = span.Start();
    if (span.Stop() > Stop_) Stop_ = span.Stop();
  }
  TimeInterval Span() const { return TimeInterval::Create(Start_, Stop_); }

 private:
  CDateTime Start_ = CDateTime::MaxValue();
  CDateTime Stop_;
};

}  // namespace

TimeInterval ProjectSpanInSchedule(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                             const Ref<IProject>& project) {
  SpanHull hull;
  ForEachTaskOf(scheduleData, project,
                [&](const Ref<ITask>&, const Ref<ITaskScheduleInformation>& information) { hull.Widen(information); });
  return hull.Span();
}

Ref<IProjectStatistics> ProjectStatisticsInSchedule(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                                                  const Ref<IProject>& project) {
  // Tests the whole run, not the project: a project without tasks in a filled dictionary gets
  // statistics with zero work.
  if (scheduleData->Count() == 0) return nullptr;
  // An exact comparison, so any other status, Started included, leaves the remaining work at zero.
  const bool released = project->get_Status().Value == StatusCode::Released;
  int64_t totalWork = 0, workRemaining = 0;
  Ref<IResourceList> resources = Factory::Instance()->CreateResourceList();
  Ref<IS95ResourceClassList> classes = Factory::Instance()->CreateS95ResourceClassList(nullptr);
  SpanHull hull;
  ForEachTaskOf(scheduleData, project, [&](const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
    const int64_t estimate = information->get_EstimatedTaskDuration().Ticks();
    Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
    // Without requirements the estimate of the task stands in for its work.
    if (!requirements) {
      totalWork += estimate;
      if (released) workRemaining += estimate;
    } else {
      const bool started = task->get_Status().Value == StatusCode::Started;
      for (int32_t k = 0; k < requirements->Count(); ++k) {
        Ref<IS95ResourceRequirementByClass> requirement = As<IS95ResourceRequirementByClass>(requirements->get_Item(k));
        totalWork += requirement->get_Duration().Ticks();
        // A requirement that names a class is listed under the class only; its resource is looked
        // at when there is no class.
        if (Ref<IS95ResourceClass> resourceClass = requirement->get_ResourceClass()) {
          if (!classes->Contains(CObject(resourceClass))) classes->Add(CObject(resourceClass));
        } else if (Ref<IResource> resource = requirement->get_Resource()) {
          if (!resources->Contains(CObject(resource))) resources->Add(CObject(resource));
        }
        // Added once per requirement: a released task estimated at 4 hours with two requirements
        // contributes 8, while a started one contributes what each requirement has left.
        if (released) workRemaining += started ? requirement->get_WorkRemaining().Ticks() : estimate;
      }
    }
    // Runs for tasks with and without requirements; unscheduled ones have had their work summed
    // but leave the span alone.
    hull.Widen(information);
  });
  return MakeRef<S95ProjectStatistics>(project, hull.Span(), CTimeSpan(totalWork), CTimeSpan(workRemaining), resources,
                                       classes);
}

}  // namespace zelqo
