// TSchedulerComponent: one scheduler run on a data module, and the base of every engine
// component. Reschedule is the one entry point through which the application runs an engine;
// the results stay in Scheduler (its schedule data, make span) until the next run or until
// the component goes.
//
//   TSchedulerComponent engine(nullptr);
//   engine.set_Application(application);
//   engine.set_OnScheduleMessage(ScheduleMessageEventHandler::Of<&TForm::Message>(form));
//   engine.Reschedule(project);
//   ... read engine.Scheduler()->get_ScheduleData()
//
// Handlers are registered on the scheduler's own event lists and receive its arguments.
// The scheduler is created by the constructor; an engine component that makes another kind
// calls CreateScheduler again from its own constructor.
//
// Lifetime: a component (owned by its owner, or by whoever made it); holds the scheduler,
// which lives as long as the component unless the caller keeps a reference to it.
// Thread rules: the thread that calls it; no locks.
#pragma once

#include "framework/system/BaseInterface.h"
#include "platform/TComponent.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "scheduler/components/internal/ComponentReference.h"
#include "scheduler/core/ScheduleEventArgs.h"

namespace zelqo {

class TSchedulerComponent : public platform::TComponent, public TObject {
 public:
  explicit TSchedulerComponent(platform::TComponent* owner);
  // Takes the progress handler off the scheduler.
  ~TSchedulerComponent() override;

  // A new TScheduler in place of the current one.
  virtual void CreateScheduler();
  // The task scheduler of this engine; the base Reschedule does not call it.
  virtual Ref<ITaskScheduler> CreateTaskScheduler(ScheduleDirection defaultDirection);
  // Per resource, the tasks of the last run that require it and their estimated work.
  virtual void Analyse();
  // Loads, sorts, marks the critical path and places project. An exception of the run
  // (AbortException, EScheduleException) reaches the caller; the scheduler keeps what the run
  // had filled in.
  virtual void Reschedule(const Ref<IProject>& project);

  Ref<IScheduleApplication> get_Application();
  // Watches the component behind the application, which clears it when it goes.
  void set_Application(const Ref<IScheduleApplication>& value);
  ScheduleDirection get_DefaultDirection() const { return DefaultDirection_; }
  void set_DefaultDirection(ScheduleDirection value) { DefaultDirection_ = value; }
  SortDirection get_SortDirection() const { return SortDirection_; }
  void set_SortDirection(SortDirection value) { SortDirection_ = value; }
  // Null until Analyse runs.
  const Ref<IResourceAnalyseDictionary>& get_ResourceAnalyseData() const { return ResourceAnalyseData_; }
  ScheduleProgressEventHandler get_OnProgress() const { return OnProgress_; }
  void set_OnProgress(const ScheduleProgressEventHandler& value);
  ScheduleMessageEventHandler get_OnScheduleMessage() const { return OnScheduleMessage_; }
  void set_OnScheduleMessage(const ScheduleMessageEventHandler& value);
  TaskRescheduledEventHandler get_TaskRescheduled() const { return TaskRescheduled_; }
  void set_TaskRescheduled(const TaskRescheduledEventHandler& value);

  const Ref<IScheduler>& Scheduler() const { return Scheduler_; }

 protected:
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  // Adds task's work to the analysis of resource, begun with the resource's first task.
  void AddToAnalyse(const Ref<IResource>& resource, const Ref<ITask>& task, const CTimeSpan& work);

  Ref<IResourceAnalyseDictionary> ResourceAnalyseData_;
  ScheduleDirection DefaultDirection_;
  Ref<IScheduler> Scheduler_;
  ScheduleMessageEventHandler OnScheduleMessage_;
  ScheduleProgressEventHandler OnProgress_;
  TaskRescheduledEventHandler TaskRescheduled_;
  SortDirection SortDirection_;

 private:
  Ref<internal::ComponentReference> Reference_;
  internal::WatchedInterface Application_;
};

}  // namespace zelqo
