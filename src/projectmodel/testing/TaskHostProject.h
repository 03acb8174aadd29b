// Test helper: a project that answers only what tasks ask of it (status, parent, children,
// predecessors, successors, requirements) from a dependency manager, a sorted requirement
// list and a parent table; everything else raises NotImplementedException.
#pragma once

#include <map>

#include "data/IDataModel.h"
#include "framework/system/CException.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TDependenciesManager.h"
#include "projectmodel/TInterfaceWithID.h"
#include "projectmodel/TSortedResourceRequirementList.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::testing {

// Apart from the status, task queries go to three stores: links to Manager_, requirements to
// Requirements_ and the hierarchy to Parents_. A test fills the first two through the public
// fields and the third through SetParent. Members outside that set throw rather than return a
// default, so a task that starts to depend on one is noticed at the call instead of working on a
// made-up value.
class TaskHostProject : public Implements<TInterfaceWithID, IProject> {
 public:
  // Each host carries the same ID, Int64 1, so two hosts in one test cannot be told apart by ID.
  TaskHostProject() : Implements(CObject(int64_t{1})) {}

  // Parents are held by plain pointer: the test keeps the tasks.
  void SetParent(ITask* child, ITask* parent) { Parents_[child] = parent; }

  StatusCode get_Status() override { return Status_; }
  void set_Status(StatusCode value) override { Status_ = value; }
  // Hands out the manager itself, not a copy, so links added through the returned list are the
  // ones the lookups below search.
  Ref<ITaskDependencyList> get_Dependencies() override { return Manager_; }
  Ref<ITaskDependencyList> FindPredecessors(const CObject& taskID) override {
    return Manager_->FindPredecessors(taskID);
  }
  Ref<IList> GetSuccessors(const CObject& taskID) override { return Manager_->GetSuccessors(taskID); }
  Ref<ITaskDependencyList> GetPredecessors(const CObject& taskID) override {
    return Manager_->GetPredecessors(taskID);
  }
  Ref<IResourceRequirementList> get_ResourceRequirements() override { return Requirements_; }
  Ref<IResourceRequirementList> TaskResourceRequirements(const CObject& taskID) override {
    return Requirements_->TaskResourceRequirements(taskID, true);
  }
  bool HasResourceRequirements(const CObject& taskID) override {
    return Requirements_->HasResourceRequirements(taskID);
  }
  // Looks the task up by address, not by ID. After SetParent(b, a), asking for b gives a, and
  // asking for a gives null because a has no entry.
  Ref<ITask> GetParentTask(const Ref<ITask>& task) override {
    auto found = Parents_.find(task.get());
    // The table holds no reference of its own, so Retain takes one for the caller; the returned
    // Ref releases it again.
    return found == Parents_.end() ? nullptr : Ref<ITask>::Retain(found->second);
  }
  // Children are not derived from the parent table: after SetParent(b, a) this still gives null
  // for a, and HasChildTasks gives false.
  Ref<ITaskList> GetChildTasks(const Ref<ITask>&) override { return nullptr; }
  bool HasChildTasks(const Ref<ITask>&) override { return false; }

  bool get_AllowPushOutStart() override { throw NotImplementedException(); }
  void set_AllowPushOutStart(bool) override { throw NotImplementedException(); }
  bool get_AllowPushOutEnd() override { throw NotImplementedException(); }
  void set_AllowPushOutEnd(bool) override { throw NotImplementedException(); }
  bool get_AllowTaskReschedule() override { throw NotImplementedException(); }
  void set_AllowTaskReschedule(bool) override { throw NotImplementedException(); }
  Ref<ICalendar> get_Calendar() override { throw NotImplementedException(); }
  void set_Calendar(const Ref<ICalendar>&) override { throw NotImplementedException(); }
  Ref<IScheduleApplication> get_Application() override { throw NotImplementedException(); }
  void set_Application(const Ref<IScheduleApplication>&) override { throw NotImplementedException(); }
  CString get_Description() override { throw NotImplementedException(); }
  CDateTime get_EstimatedFinish() override { throw NotImplementedException(); }
  void set_EstimatedFinish(const CDateTime&) override { throw NotImplementedException(); }
  void set_Description(const CString&) override { throw NotImplementedException(); }
  Ref<IAvailabilityProfile> get_Profile() override { throw NotImplementedException(); }
  CTimeSpan get_ProgressUpdateInterval() override { throw NotImplementedException(); }
  void set_ProgressUpdateInterval(const CTimeSpan&) override { throw NotImplementedException(); }
  CDateTime get_ReleaseDate() override { throw NotImplementedException(); }
  void set_ReleaseDate(const CDateTime&) override { throw NotImplementedException(); }
  ScheduleEngine get_ScheduleEngine() override { throw NotImplementedException(); }
  void set_ScheduleEngine(ScheduleEngine) override { throw NotImplementedException(); }
  SortDirection get_SortDirection() override { throw NotImplementedException(); }
  void set_SortDirection(SortDirection) override { throw NotImplementedException(); }
  // The host keeps no task list, so a test must hold its tasks itself.
  Ref<ITaskList> get_Tasks() override { throw NotImplementedException(); }
  TimeInterval get_ScheduleWindow() override { throw NotImplementedException(); }
  void set_ScheduleWindow(const TimeInterval&) override { throw NotImplementedException(); }
  TimeInterval get_Window() override { throw NotImplementedException(); }
  void set_Window(const TimeInterval&) override { throw NotImplementedException(); }
  Ref<ITask> AddNew(const Ref<ITask>&, InsertPosition) override { throw NotImplementedException(); }
  void EndEditTask(const Ref<ITask>&) override { throw NotImplementedException(); }
  Ref<ITask> Lookup(const CObject&) override { throw NotImplementedException(); }
  Ref<IProjectStatistics> GetStatistics() override { throw NotImplementedException(); }
  void DeleteTask(const Ref<ITask>&) override { throw NotImplementedException(); }
  void ClearScheduledIntervals(const Ref<IScheduler>&) override { throw NotImplementedException(); }

  // Public and of the concrete type, so that a test can fill it directly; created with the host,
  // before a task can ask.
  Ref<TDependenciesManager> Manager_ = MakeRef<TDependenciesManager>();
  Ref<TSortedResourceRequirementList> Requirements_ = MakeRef<TSortedResourceRequirementList>();

 private:
  StatusCode Status_;
  // A second SetParent for the same child replaces the first, and nothing removes an entry. Both
  // tasks must outlive the lookups, since a new task at a freed address would be found under the
  // old entry.
  std::map<ITask*, ITask*> Parents_;
};

}  // namespace zelqo::testing
