/*
 * Prepares one project for a run: each leaf task gets an information in the engine's schedule
 * data, filled from the task, its parents and its status. Load walks the rows and hands each leaf
 * to LoadTask, which gathers requirements, inherits constraint and priority, lets the status
 * decide and validates last. A task that cannot be placed is reported and set to be ignored, and
 * the load goes on. The validation reports through Scheduler_, so it needs a Load or LoadTask
 * under way.
 */
#include "scheduler/core/TTaskLoader.h"

#include <optional>

#include "framework/resources/ZelqoResources.h"
#include "projectmodel/Factory.h"
#include "projectmodel/PlaceableSpan.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/ScheduleMessageKeys.h"
#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {

namespace {

constexpr int32_t ProgressStep = 20;

bool HasItems(const Ref<IResourceRequirementList>& list) { return list && list->Count() > 0; }

// Clears the loader's engine however the load ends.
class SchedulerScope {
 public:
  SchedulerScope(Ref<IScheduler>& field, const Ref<IScheduler>& scheduler) : Field_(field) { Field_ = scheduler; }
  // Sets null instead of the earlier value, so scopes must not nest on one field; LoadTask opens
  // its own only when the field is null.
  ~SchedulerScope() { Field_ = nullptr; }
  SchedulerScope(const SchedulerScope&) = delete;
  SchedulerScope& operator=(const SchedulerScope&) = delete;

 private:
  Ref<IScheduler>& Field_;
};

}  // namespace

// LoadTask calls this after requirements, priority and the inherited constraint are in the
// information, so an override can use them. It does not ask for completed, aborted or milestone
// tasks.
CTimeSpan TTaskLoader::EstimateTaskDuration(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>&) {
  return task->get_Duration();
}

void TTaskLoader::Load(const Ref<IScheduler>& scheduler, const Ref<IProjectScheduleInformation>& projectInformation) {
  SchedulerScope scope(Scheduler_, scheduler);
  Ref<IProject> project = projectInformation->get_Project();
  project->ClearScheduledIntervals(scheduler);
  projectInformation->set_Window(project->get_ScheduleWindow());
  Ref<ITaskList> tasks = project->get_Tasks();
  const int32_t count = tasks->Count();
  for (int32_t i = 0; i < count; ++i) {
    // Asked at rows 0, 20, 40 and so on, summaries included, since the check comes before they are
    // skipped. Nothing here removes the tasks loaded before an abort from the schedule data.
    if (i % ProgressStep == 0 && !scheduler->DoScheduleProgress(0, i, count)) throw AbortException();
    Ref<ITask> task = tasks->get_Item_task(i);
    if (task->HasChildren()) continue;
    const CObject id = task->get_ID();
    // The row number i becomes the information's index; as summaries count as rows, the indexes of
    // the leaves can have gaps.
    LoadTask(id.IsNull() ? CString() : id.ToString(), scheduler, project, projectInformation->get_Window(), task, i);
  }
}

void TTaskLoader::LoadTask(const CString&, const Ref<IScheduler>& scheduler, const Ref<IProject>& project,
                           const TimeInterval& window, const Ref<ITask>& task, int32_t index) {
  // Called on its own, outside a Load, the validation still reports to this engine.
  std::optional<SchedulerScope> scope;
  if (!Scheduler_) scope.emplace(Scheduler_, scheduler);
  Ref<ITaskScheduleInformation> information = CreateScheduleInformation(scheduler, task);
  information->set_Index(index);
  CollectResourceRequirements(task, information);
  // A buffer that a critical-chain run made stays one whatever engine places it: made a normal
  // task, the next critical-chain run would know it no more and add another.
  information->set_TaskType(task->get_TaskType().IsBuffer() ? task->get_TaskType() : TaskType(TaskType::Normal));
  information->set_Priority(task->get_Priority());
  information->set_Status(task->get_ScheduleStatus());
  information->set_Constraint(task->get_Constraint());
  information->set_ConstraintDate(task->get_ConstraintDate());
  information->set_Window(window);

  // Every ancestor is compared, not only the direct parent. The lower constraint value wins and
  // brings its date along; on a tie the value nearer to the task stays, with its own date.
  for (Ref<ITask> parent = task->GetParent(); parent; parent = parent->GetParent()) {
    if (parent->get_Constraint() < information->get_Constraint()) {
      information->set_Constraint(parent->get_Constraint());
      information->set_ConstraintDate(parent->get_ConstraintDate());
    }
    // The highest priority on the path wins: a task with 3 under a parent with 5 and a grandparent
    // with 4 gets 5.
    if (parent->get_Priority() > information->get_Priority()) information->set_Priority(parent->get_Priority());
  }

  switch (information->get_Status().ToInteger()) {
    case StatusCode::Scheduling:
      information->set_EstimatedTaskDuration(EstimateTaskDuration(task, information));
      information->set_AllowTaskReschedule(true);
      break;
    case StatusCode::Released:
      information->set_EstimatedTaskDuration(EstimateTaskDuration(task, information));
      information->set_Direction(Direction_Forwards);
      // Both must hold. With a limit of 10:00, a task that started at 10:00 may still move and one
      // from 09:59 may not.
      information->set_AllowTaskReschedule(project->get_AllowTaskReschedule() &&
                                           task->get_ActualStart() >= scheduler->get_AllowTaskRescheduleAfter());
      break;
    case StatusCode::Started:
    case StatusCode::Paused:
      // Pinned where it runs: its actual start moved forward by whole progress intervals
      // up to the engine's Now.
      information->set_CurrentMakeSpan(TimeInterval::Create(task->get_ActualStart(), task->get_ActualStop()));
      information->set_EstimatedTaskDuration(EstimateTaskDuration(task, information));
      information->set_Direction(Direction_Forwards);
      information->set_Constraint(Constraint_MSO);
      // A start at 08:10 with 30-minute intervals and Now at 10:00 gives 09:40, as one more step
      // would pass Now.
      information->set_ConstraintDate(
          scheduler->RoundStartDate(task->get_ActualStart(), project->get_ProgressUpdateInterval()));
      break;
    case StatusCode::Completed:
    case StatusCode::Aborted:
      information->set_Constraint(Constraint_Ignore);
      break;
    default:
      // No status, or several: a milestone.
      break;
  }

  // ValidateTask can be overridden, so the estimate is checked after it and is caught even if an
  // override changed it.
  ValidateTask(task, information);
  ValidateEstimate(task, information);
  // Comes after the validation because a refusal also sets Constraint_Ignore: a refused estimate
  // of -5 hours, say, ends here as zero.
  if (information->get_Constraint() == Constraint(Constraint_Ignore))
    information->set_EstimatedTaskDuration(CTimeSpan::Zero());
}

Ref<ITaskScheduleInformation> TTaskLoader::CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                                     const Ref<ITask>& task) {
  Ref<ITaskScheduleInformation> information = MakeRef<TTaskScheduleInformation>(CObject(task));
  scheduler->get_ScheduleData()->Add(CObject(task), CObject(information));
  return information;
}

void TTaskLoader::CollectResourceRequirements(const Ref<ITask>& task,
                                              const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> result;
  // Collects into a new list, so the task's own list does not grow. One own requirement, none at
  // the parent and two at the grandparent give three, own first.
  for (Ref<ITask> t = task; t; t = t->GetParent()) {
    Ref<IResourceRequirementList> own = t->get_ResourceRequirements();
    if (!HasItems(own)) continue;
    if (!result) result = Factory::Instance()->CreateResourceRequirementList(task->get_Project());
    for (int32_t i = 0; i < own->Count(); ++i) result->Add(own->get_Item(i));
  }
  information->set_ResourceRequirements(result);
}

void TTaskLoader::ValidateTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  ValidateConstraint(task, information);
  ValidateResourceRequirements(task, information);
}

void TTaskLoader::ValidateConstraint(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const int32_t status = information->get_Status().ToInteger();
  // A started or paused task was just pinned to a computed date and a finished one is ignored, so
  // their constraints are not checked.
  if (status != StatusCode::Scheduling && status != StatusCode::Released) return;
  const Constraint constraint = information->get_Constraint();
  if (constraint < Constraint(Constraint_MSO) || constraint > Constraint(Constraint_FNLT)) return;

  const CDateTime date = information->get_ConstraintDate();
  // Zero ticks mean that no date was given; the return below keeps it from being reported a second
  // time as lying before the window.
  if (date.Ticks() == 0) {
    Scheduler_->AddScheduleMessage(task, CObject(ScheduleMessageKey::ConstraintRequiresADate),
                                   ZelqoResources::ConstraintRequiresADate(), Severity_Error);
    information->set_Constraint(Constraint_ASAP);
    return;
  }
  const TimeInterval window = task->get_Project()->get_ScheduleWindow();
  // A bound of zero ticks is open, and a date exactly on a bound passes. Outside dates are only
  // reported: the constraint stays as it is.
  if (window.Start().Ticks() != 0 && date < window.Start()) {
    Scheduler_->AddScheduleMessage(
        task, CObject(ScheduleMessageKey::ConstraintBeforeProjectStart),
        CString::Format(ZelqoResources::ConstraintBeforeProjectStart(), CObject(date), CObject(window.Start())),
        Severity_Error);
  } else if (window.Stop().Ticks() != 0 && date > window.Stop()) {
    Scheduler_->AddScheduleMessage(
        task, CObject(ScheduleMessageKey::ConstraintAfterProjectEnd),
        CString::Format(ZelqoResources::ConstraintAfterProjectEnd(), CObject(date), CObject(window.Stop())),
        Severity_Error);
  }
}

void TTaskLoader::ValidateResourceRequirements(const Ref<ITask>& task,
                                               const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  if (!requirements) return;
  // Goes on after a refusal, so one pass reports all gaps; a requirement with neither resource nor
  // units gives two messages. A faulty requirement on a parent refuses each leaf below it.
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(i);
    if (!requirement->get_Resource())
      Refuse(task, information, ScheduleMessageKey::ResourceMustBeSet,
             CString::Format(ZelqoResources::ResourceMustBeSet(), CObject(task)));
    if (!(requirement->get_Units() > 0))
      Refuse(task, information, ScheduleMessageKey::UnitsMustBeSet,
             CString::Format(ZelqoResources::UnitsMustBeSet(), CObject(requirement)));
  }
}

void TTaskLoader::ValidateEstimate(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const CTimeSpan estimate = information->get_EstimatedTaskDuration();
  // Tested first, so a negative span gets one message, its own. The other message gives the length
  // in whole days, as the division drops the rest.
  if (estimate < CTimeSpan::Zero())
    Refuse(task, information, ScheduleMessageKey::NegativeTaskDuration,
           CString::Format(ZelqoResources::NegativeTaskDuration(), CObject(task), CObject(estimate)));
  else if (!IsPlaceableSpan(estimate))
    Refuse(task, information, ScheduleMessageKey::TaskDurationTooLong,
           CString::Format(ZelqoResources::TaskDurationTooLong(), CObject(task),
                           CObject(estimate.Ticks() / CTimeSpan::TicksPerDay), CObject(MaxPlaceableSpanDays)));
}

void TTaskLoader::Refuse(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                         const CString& key, const CString& text) {
  // Reported as an error and not as fatal, so the call returns and the load goes on with the next
  // task.
  Scheduler_->AddScheduleMessage(task, CObject(key), text, Severity_Error);
  information->set_Constraint(Constraint_Ignore);
  information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
}

}  // namespace zelqo
