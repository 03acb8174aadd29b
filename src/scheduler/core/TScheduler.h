// TScheduler: the engine object of every scheduling engine. It holds the state of one run
// and drives it by handing itself to three replaceable strategies in turn:
//
//   auto engine = MakeRef<TScheduler>();
//   engine->set_Application(application);
//   engine->Load(loader, project);            // a TTaskLoader or a derived loader
//   engine->Sort(sorter, SortDirection(1));   // a TTaskSorter on that loader
//   engine->Schedule(taskScheduler);          // places the tasks in the sorted order
//   ... read engine->get_ScheduleData(), then engine->Reset() before the next run
//
// The engine writes no task field: a run leaves one information per loaded task in
// ScheduleData, raises a task-rescheduled event after each placed task (its listeners write
// the results back), reports problems as schedule messages and progress as events. A fatal
// message ends the run with EScheduleException; a listener that answers Continue = false
// ends it with AbortException.
//
// Lifetime: reference-counted; the engine holds its application, its schedule data and its
// event lists, and nothing that holds the engine. Thread rules: none; one thread runs an
// engine, and its handlers are called on that thread in registration order.
#pragma once

#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/core/ScheduleEventArgs.h"

namespace zelqo {

class TScheduler : public Implements<TRemoteQueryControllerSupport, IScheduler> {
 public:
  // Now is the current local time.
  TScheduler();

  Ref<IScheduleApplication> get_Application() override { return Application_; }
  void set_Application(const Ref<IScheduleApplication>& value) override { Application_ = value; }
  TimeInterval get_MakeSpan() override { return MakeSpan_; }
  void set_MakeSpan(const TimeInterval& value) override { MakeSpan_ = value; }
  CDateTime get_Now() override { return Now_; }
  void set_Now(const CDateTime& value) override { Now_ = value; }
  // Null before the first Load and after Reset.
  Ref<IProjectScheduleInformationDictionary> get_Projects() override { return Projects_; }
  // Null for a project that was not loaded.
  Ref<IProjectScheduleInformation> ProjectInformation(const Ref<IProject>& project) override;
  CDateTime get_AllowTaskRescheduleAfter() override { return AllowTaskRescheduleAfter_; }
  void set_AllowTaskRescheduleAfter(const CDateTime& value) override { AllowTaskRescheduleAfter_ = value; }
  Ref<ITaskScheduleInformation> TaskInformation(const Ref<ITask>& task) override;
  Ref<ITaskScheduleInformationDictionary> get_ScheduleData() override { return ScheduleData_; }
  Ref<IScheduleMessageDelegate> get_ScheduleMessages() override;
  Ref<IScheduleProgressDelegate> get_ScheduleProgress() override;
  Ref<ITaskRescheduledDelegate> get_TaskRescheduled() override;
  bool DoScheduleProgress(int32_t phase, int32_t position, int32_t maxPos) override;
  void DoScheduleMessage(const Ref<IScheduleMessage>& message) override;
  // Without a message handler a message that is not fatal is dropped; a fatal one still ends
  // the run.
  void AddScheduleMessage(const Ref<ITask>& task, const CObject& id, const CString& messageText,
                          MessageSeverityFlag severity) override;
  // Builds Projects, lets the loader load each project into ScheduleData (which it adds to;
  // Reset empties it) and resolves the dependencies between loaded tasks. A missing loader or
  // project, or no list and no application, raises ArgumentNullException.
  void Load(const Ref<ITaskLoader>& loader, const Ref<IProjectList>& projects) override;
  void Load(const Ref<ITaskLoader>& loader, const Ref<IProject>& project) override;
  // Forgets the previous run; the application, AllowTaskRescheduleAfter and the event
  // handlers stay.
  void Reset() override;
  // The latest date not after Now that lies a whole number of intervals after value; value
  // itself when it is not before Now. Without an interval (-1 tick, or a zero one) a past
  // value gives Now.
  CDateTime RoundStartDate(const CDateTime& value, const CTimeSpan& interval) override;
  // value moved toward midPoint onto the grid of whole intervals from midPoint; value itself
  // without an interval (-1 tick, or a zero one).
  CDateTime RoundDate(const CDateTime& value, const CDateTime& midPoint, const CTimeSpan& interval) override;
  void Sort(const Ref<ITaskSorter>& sorter, SortDirection mode) override;
  // Sort must have produced an order first. A missing strategy raises ArgumentNullException.
  void Schedule(const Ref<ITaskScheduler>& taskScheduler) override;
  bool DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) override;

  // A zero estimated duration.
  virtual bool IsMileStone(const Ref<ITaskScheduleInformation>& information);

  // The order of the last Sort; null before it and after Reset.
  const Ref<ITaskList>& ScheduleOrder() const noexcept { return ScheduleOrder_; }
  // A list for engines that keep messages; the base engine adds nothing to it.
  const Ref<IScheduleMessageList>& get_Messages() const noexcept { return ScheduleMessageList_; }
  // Results of the whole run; the base engine sets none.
  ScheduleResult get_Results() const noexcept { return Results_; }
  void set_Results(ScheduleResult value) noexcept { Results_ = value; }

 private:
  void ResolveDependencies(const Ref<IProject>& project);
  // Registers the links between the leaves under predecessor and under successor.
  void ExpandDependency(const Ref<ITaskDependency>& dependency, const Ref<ITask>& predecessor,
                        const Ref<ITask>& successor);
  Ref<IScheduler> Self() { return Ref<IScheduler>::Retain(this); }

  Ref<IScheduleApplication> Application_;
  Ref<ITaskScheduleInformationDictionary> ScheduleData_;
  Ref<IProjectScheduleInformationDictionary> Projects_;
  Ref<ITaskList> ScheduleOrder_;
  TimeInterval MakeSpan_;
  CDateTime Now_;
  CDateTime AllowTaskRescheduleAfter_;
  Ref<ScheduleMessagesDelegate> ScheduleMessages_;
  Ref<ScheduleProgressDelegate> ScheduleProgress_;
  Ref<TaskRescheduledDelegate> TaskRescheduled_;
  Ref<IScheduleMessageList> ScheduleMessageList_;
  ScheduleResult Results_;
};

}  // namespace zelqo
