// TLoadFactorProfiler: how heavily each resource class (or resource) is loaded over time by a
// set of released and started projects. It schedules them with the ISA-95 engine from the
// current hour on, then turns every scheduled task into load on one capacity-constrained-
// resource profile per class or per resource, and counts tasks, assignments and work. It
// writes nothing to the projects. Tasks that end after their windows are crunched (their
// chains of work sped up to fit, see TLoadFactorScheduler) and the projects scheduled once
// more; what is still late then stays where it falls, and the loader's messages are given
// once, by the first load.
//
//   TLoadFactorProfiler profiler(nullptr);
//   profiler.set_Application(application);
//   profiler.get_Projects()->Add(CObject(project));
//   profiler.Initialize();
//   Ref<ICCRProfileList> profiles = profiler.ProfileList(horizon);
//
// ProfileType 0 loads each requirement over the intervals the engine placed it in, with
// every task booking its resources; ProfileType 1 over the task's window, from the earliest
// start of a forward pass to the latest finish of a backward pass, with nothing booked.
//
// Lifetime: a component, as TSchedulerComponent; the results stay valid until the next
// Initialize. Thread rules: no locks; callers keep reads out of a running Initialize.
#pragma once

#include "projectmodel/CCRInterfaces.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"
#include "scheduler/profiler/ProfileType.h"

namespace zelqo {

class TLoadFactorProfiler : public TS95SchedulerComponent {
 public:
  // Profiles released and started projects (StatusCodeFilter 6), per class, ProfileType 0.
  explicit TLoadFactorProfiler(platform::TComponent* owner);

  // Resets the engine, runs Reschedule and builds the profiles. A fatal schedule message
  // (EScheduleException) or a cancelled progress (AbortException) ends it before the build.
  void Initialize();
  // The profiling run over Projects; project is not used.
  void Reschedule(const Ref<IProject>& project) override;

  // Every profile of the last build, in the dictionary's order; window does not restrict it.
  Ref<ICCRProfileList> ProfileList(const TimeInterval& window);
  // The earliest start to the latest stop of the project's scheduled tasks in the last run;
  // from the largest date to the empty date when it has none.
  TimeInterval ProjectMakeSpan(const Ref<IProject>& project);
  // Null when the last run scheduled nothing.
  Ref<IProjectStatistics> ProjectStatistics(const Ref<IProject>& project);

  // The projects to profile, created empty on first read; an empty list profiles nothing.
  Ref<IProjectList> get_Projects();
  // False: a requirement by class loads its class; true: the resource placed for it.
  bool get_BuildProfilePerResource() const { return BuildProfilePerResource_; }
  void set_BuildProfilePerResource(bool value) { BuildProfilePerResource_ = value; }
  ProfileType get_ProfileType() const { return ProfileType_; }
  void set_ProfileType(ProfileType value) { ProfileType_ = value; }
  // Tasks whose status shares no bit with it are loaded ignored.
  StatusCode get_StatusCodeFilter() const { return StatusCodeFilter_; }
  void set_StatusCodeFilter(StatusCode value) { StatusCodeFilter_ = value; }
  // Counts of the last build: tasks that loaded a profile, tasks that did not, the
  // requirements of the former and the work they put on the profiles.
  int32_t get_TotalTasks() const { return TotalTasks_; }
  int32_t get_IgnoredTasks() const { return IgnoredTasks_; }
  int32_t get_ResourceAssignments() const { return ResourceAssignments_; }
  CTimeSpan get_TotalWork() const { return TotalWork_; }

 private:
  // Holds the message handler back for its scope (and puts it back also on an exception); a
  // fatal message still ends the run.
  class MessagesHeldBack {
   public:
    explicit MessagesHeldBack(TLoadFactorProfiler& profiler)
        : Profiler_(profiler), Held_(profiler.get_OnScheduleMessage()) {
      Profiler_.set_OnScheduleMessage(ScheduleMessageEventHandler());
    }
    ~MessagesHeldBack() { Profiler_.set_OnScheduleMessage(Held_); }
    MessagesHeldBack(const MessagesHeldBack&) = delete;
    MessagesHeldBack& operator=(const MessagesHeldBack&) = delete;

   private:
    TLoadFactorProfiler& Profiler_;
    ScheduleMessageEventHandler Held_;
  };

  void BuildProfiles();
  // The speed factors of the crunched tasks (none: nothing) into the loaded informations.
  void CarrySpeedFactors(const Ref<ITaskScheduleInformationDictionary>& crunched);
  // ProfileType 1: each task's window from the forward pass's earliest start to the backward
  // pass's latest finish.
  void JoinWindows(const Ref<ITaskScheduleInformationDictionary>& firstPass, ScheduleDirection reverse);

  Ref<ICCRProfileDictionary> CCRProfiles_;
  Ref<IProjectList> Projects_;
  ProfileType ProfileType_;
  bool BuildProfilePerResource_ = false;
  StatusCode StatusCodeFilter_;
  int32_t TotalTasks_ = 0;
  int32_t IgnoredTasks_ = 0;
  int32_t ResourceAssignments_ = 0;
  CTimeSpan TotalWork_;
};

}  // namespace zelqo
