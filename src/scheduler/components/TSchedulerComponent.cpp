/*
 * Runs a scheduler over a project and summarises the result per resource. Reschedule passes one
 * loader through load, sort and critical path marking before the tasks are placed, and the outcome
 * stays in the scheduler's schedule data. Analyse reads that data afterwards, so it reflects
 * whichever run came last. The event setters and the application setter forward to the same
 * scheduler, while Notification drops the application once the component behind it is removed.
 */
#include "scheduler/components/TSchedulerComponent.h"

#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TResourceAnalyse.h"
#include "scheduler/components/internal/Reregister.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskLoader.h"
#include "scheduler/core/TTaskSorter.h"
#include "scheduler/placement/TTaskScheduler.h"

namespace zelqo {

TSchedulerComponent::TSchedulerComponent(platform::TComponent* owner)
    : platform::TComponent(owner),
      DefaultDirection_(Direction_Forwards),
      Reference_(MakeRef<internal::ComponentReference>(this)) {
  // A virtual call inside a constructor resolves to this class's own version, so a derived
  // override does not run here.
  CreateScheduler();
}

TSchedulerComponent::~TSchedulerComponent() {
  set_OnProgress(ScheduleProgressEventHandler());
  // A caller may still hold the scheduler after this point, and its link to Reference_ is
  // uncounted, so it is cut before the members are destroyed.
  if (Scheduler_) internal::Attach(Scheduler_, nullptr);
}

void TSchedulerComponent::CreateScheduler() {
  // The outgoing scheduler can outlive its replacement if a caller kept it; detached, it no longer
  // names this component.
  if (Scheduler_) internal::Attach(Scheduler_, nullptr);
  Scheduler_ = MakeRef<TScheduler>();
  internal::Attach(Scheduler_, Reference_.get());
}

Ref<ITaskScheduler> TSchedulerComponent::CreateTaskScheduler(ScheduleDirection defaultDirection) {
  return MakeRef<TTaskScheduler>(defaultDirection);
}

void TSchedulerComponent::Reschedule(const Ref<IProject>& project) {
  Ref<ITaskLoader> loader = MakeRef<TTaskLoader>();
  Scheduler_->Load(loader, project);
  // The sorter is built on the loader that Load has just been given, so loading has to come first.
  Ref<ITaskSorter> sorter = MakeRef<TTaskSorter>(loader, DefaultDirection_);
  Scheduler_->Sort(sorter, SortDirection_);
  // Marking runs whatever the sort direction is, and before placement.
  sorter->MarkCriticalPath(Scheduler_);
  Scheduler_->Schedule(MakeRef<TTaskScheduler>(DefaultDirection_));
}

void TSchedulerComponent::Analyse() {
  // A fresh dictionary for each call keeps a second Analyse from adding to the totals of the
  // first.
  ResourceAnalyseData_ = MakeRef<TResourceAnalyseDictionary>();
  for (Ref<IEnumerator> e = Scheduler_->get_ScheduleData()->GetEnumerator(); e->MoveNext();) {
    Ref<DictionaryEntry> entry = Query<DictionaryEntry>(e->Current().ToInterface());
    Ref<ITaskScheduleInformation> information = Query<ITaskScheduleInformation>(entry->Value().ToInterface());
    Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
    if (!requirements) continue;
    Ref<ITask> task = Query<ITask>(entry->Key().ToInterface());
    // Each requirement adds the task's whole estimated duration. A 3 hour task with two
    // requirements on one machine therefore adds 6 hours to it.
    for (int32_t i = 0; i < requirements->Count(); ++i)
      AddToAnalyse(requirements->get_Item_requirement(i)->get_Resource(), task,
                   information->get_EstimatedTaskDuration());
  }
}

void TSchedulerComponent::AddToAnalyse(const Ref<IResource>& resource, const Ref<ITask>& task, const CTimeSpan& work) {
  Ref<IResourceAnalyse> analyse;
  if (!ResourceAnalyseData_->TryGetValue(resource, analyse)) {
    analyse = MakeRef<TResourceAnalyse>(resource);
    ResourceAnalyseData_->Add(resource, analyse);
  }
  analyse->AddTask(task, work);
}

Ref<IScheduleApplication> TSchedulerComponent::get_Application() { return Scheduler_->get_Application(); }

void TSchedulerComponent::set_Application(const Ref<IScheduleApplication>& value) {
  Scheduler_->set_Application(value);
  Application_.Set(*this, value);
}

void TSchedulerComponent::set_OnProgress(const ScheduleProgressEventHandler& value) {
  internal::Reregister(OnProgress_, value, Scheduler_->get_ScheduleProgress());
}

void TSchedulerComponent::set_OnScheduleMessage(const ScheduleMessageEventHandler& value) {
  internal::Reregister(OnScheduleMessage_, value, Scheduler_->get_ScheduleMessages());
}

void TSchedulerComponent::set_TaskRescheduled(const TaskRescheduledEventHandler& value) {
  internal::Reregister(TaskRescheduled_, value, Scheduler_->get_TaskRescheduled());
}

void TSchedulerComponent::Notification(platform::TComponent* component, platform::TOperation operation) {
  platform::TComponent::Notification(component, operation);
  // Ended forgets the component when it matches, so the operation is tested first: another kind of
  // notification must not end the watch.
  if (operation == platform::TOperation::opRemove && Application_.Ended(component))
    Scheduler_->set_Application(nullptr);
}

}  // namespace zelqo
