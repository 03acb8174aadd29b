// TDBRTask_Loader: the loader of the drum-buffer-rope engine. It loads like the ISA-95
// loader, with drum-buffer-rope informations, and afterwards estimates for every task the
// window in which it can run (its project's window narrowed by its constraint and by the
// longest chains of work before and after it) and its load factor on each resource or
// resource class it requires, which it puts on the capacity-constrained-resource profiles.
//
//   auto loader = MakeRef<TDBRTask_Loader>();
//   engine->Load(loader, project);
//   StatusCode filter(StatusCode::Scheduling);
//   Ref<ICCRProfileDictionary> profiles = loader->BuildCCRProfiles(engine, project, filter);
//   Ref<ITaskLoadFactorList> factors = loader->GetTaskLoadFactorList(engine);
//
// Chain walks keep their own stack, so chains of any length are safe; a cycle raises
// ECircularDependency with the cycle in its trace.
//
// Lifetime: holds the profiles and the tasks without load factor of its last
// BuildCCRProfiles until released. Thread rules: the calling thread only.
#pragma once

#include "projectmodel/DBRInterfaces.h"
#include "scheduler/isa95/TS95TaskLoader.h"

namespace zelqo {

class TDBRTask_Loader : public Implements<TS95TaskLoader, IDBRTask_Loader> {
 public:
  // A TDBRTaskInformation.
  Ref<ITaskScheduleInformation> CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                          const Ref<ITask>& task) override;

  // Null before the first BuildCCRProfiles.
  Ref<ICCRProfileDictionary> get_CCRProfiles() override { return CCRProfiles_; }
  // New profiles for the tasks of the schedule data (of project only, when given) whose
  // project's status shares a bit with filter; ignored tasks and milestones load nothing.
  Ref<ICCRProfileDictionary> BuildCCRProfiles(const Ref<IScheduler>& scheduler, const Ref<IProject>& project,
                                              StatusCode& filter) override;
  // Every profile of the last build, in the dictionary's order; the window does not narrow
  // them. Empty before a build.
  Ref<IEnumerable> GetProfilesInWindow(const TimeInterval& window) override;
  // One entry per task met on a loaded step of a profile: the resource or class of the first
  // profile it was met in and its highest step; highest peak load first. Before a build,
  // CException "Profiles are not loaded, you need to call BuildCCRProfiles first".
  Ref<ITaskLoadFactorList> GetTaskLoadFactorList(const Ref<IScheduler>& scheduler) override;
  // The tasks with a requirement of load factor 0, once per such requirement; null before a
  // build.
  Ref<IList> get_TasksWithoutLoadFactor() override { return TasksWithoutLoadFactor_; }

 private:
  // The task's estimated window, with its chain lengths filled in.
  TimeInterval EstimateScheduleWindow(const Ref<IScheduler>& scheduler, const Ref<ITask>& task,
                                      const Ref<ITaskScheduleInformation>& information,
                                      const Ref<IDBRTaskInformation>& dbr);

  Ref<ICCRProfileDictionary> CCRProfiles_;
  Ref<IList> TasksWithoutLoadFactor_;
};

}  // namespace zelqo
