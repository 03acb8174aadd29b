/*
 * Runs the engine up to three times over the same projects and turns the last run into load
 * profiles and totals. Initialize resets the engine, lets Reschedule load, sort and place the
 * tasks, then has BuildProfiles read the schedule data left behind. When tasks are late, their
 * speed factors are carried into a newly loaded schedule. Task windows need a further pass in the
 * other direction, which JoinWindows merges with the one before. ProfileList returns the stored
 * build, while the project figures are read from the engine.
 */
#include "scheduler/profiler/TLoadFactorProfiler.h"

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "scheduler/ccr/TCCRProfileCollections.h"
#include "scheduler/core/internal/InterfaceAs.h"
#include "scheduler/isa95/TS95TaskSorter.h"
#include "scheduler/profiler/LoadProfileBuild.h"
#include "scheduler/profiler/ProjectScheduleStatistics.h"
#include "scheduler/profiler/TLoadFactorLoader.h"
#include "scheduler/profiler/TLoadFactorScheduler.h"

namespace zelqo {

namespace {

using internal::As;

// The run's reference time: the current hour.
CDateTime CurrentHour() {
  // Drops the part of the hour that has passed: 14:37:12 becomes 14:00.
  const int64_t ticks = CDateTime::Now().Ticks();
  return CDateTime::Create(ticks - ticks % CTimeSpan::TicksPerHour);
}

}  // namespace

TLoadFactorProfiler::TLoadFactorProfiler(platform::TComponent* owner)
    : TS95SchedulerComponent(owner), StatusCodeFilter_(StatusCode::Released | StatusCode::Started) {}

Ref<IProjectList> TLoadFactorProfiler::get_Projects() {
  if (!Projects_) Projects_ = Factory::Instance()->CreateProjectList();
  return Projects_;
}

void TLoadFactorProfiler::Initialize() {
  // Reschedule does not reset before its first load, so what an earlier run left must be cleared
  // here.
  Scheduler_->Reset();
  Reschedule(nullptr);
  BuildProfiles();
}

void TLoadFactorProfiler::Reschedule(const Ref<IProject>&) {
  // Read once and set again after each Reset, so that all passes share one reference time even if
  // the hour turns during the run.
  const CDateTime start = CurrentHour();
  Scheduler_->set_Now(start);
  Ref<IProjectList> projects = get_Projects();
  const bool windows = ProfileType_ == ProfileType(ProfileType::TaskWindow);

  Ref<ITaskLoader> loader = MakeRef<TLoadFactorLoader>(StatusCodeFilter_);
  Scheduler_->Load(loader, projects);
  Scheduler_->Sort(MakeRef<TS95TaskSorter>(loader, DefaultDirection_), SortDirection());
  Ref<TLoadFactorScheduler> placement = MakeRef<TLoadFactorScheduler>(DefaultDirection_);
  // For task windows no resources are booked, so tasks do not push each other aside and each gets
  // the earliest place its own limits allow.
  placement->set_DoAllocateResources(!windows);
  Scheduler_->Schedule(placement);
  // Stays null when no task is late; CarrySpeedFactors then does nothing.
  Ref<ITaskScheduleInformationDictionary> crunched;
  if (placement->get_TasksAreLate()) {
    placement->CrunchTasks(Scheduler_);
    crunched = placement->get_CrunchedTasks();
    // Once more from new informations that carry the speed factors: reset in place they
    // would keep their result flags, and nothing would be placed again.
    Scheduler_->Reset();
    Scheduler_->set_Now(start);
    loader = MakeRef<TLoadFactorLoader>(StatusCodeFilter_);
    {
      // The loader checks the same tasks again: its messages were given by the first load.
      const MessagesHeldBack held(*this);
      Scheduler_->Load(loader, projects);
    }
    // Has to stand between Load and Schedule: the new informations exist only after the load, and
    // the placement needs their factors.
    CarrySpeedFactors(crunched);
    Scheduler_->Sort(MakeRef<TS95TaskSorter>(loader, DefaultDirection_), SortDirection());
    placement->set_IsRescheduling(true);
    Scheduler_->Schedule(placement);
  }
  if (!windows) return;

  // Taken before the Reset because JoinWindows still needs the results of this pass after the
  // engine has moved on to the next.
  Ref<ITaskScheduleInformationDictionary> firstPass = Scheduler_->get_ScheduleData();
  Scheduler_->Reset();
  Scheduler_->set_Now(start);
  const ScheduleDirection reverse(DefaultDirection_ == ScheduleDirection(Direction_Forwards) ? Direction_Backwards
                                                                                            : Direction_Forwards);
  // The flag is true only when this second pass runs backwards; with a backward default the second
  // pass runs forwards and the loader keeps its usual direction.
  loader = MakeRef<TLoadFactorLoader>(StatusCodeFilter_, reverse == ScheduleDirection(Direction_Backwards));
  Scheduler_->Load(loader, projects);
  // Both passes must work with the same speeds, or the two ends of a window would belong to tasks
  // of different length.
  CarrySpeedFactors(crunched);
  Scheduler_->Sort(MakeRef<TS95TaskSorter>(loader, reverse), SortDirection());
  Scheduler_->Schedule(MakeRef<TLoadFactorScheduler>(reverse));
  JoinWindows(firstPass, reverse);
}

void TLoadFactorProfiler::CarrySpeedFactors(const Ref<ITaskScheduleInformationDictionary>& crunched) {
  if (!crunched) return;
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(crunched->GetEnumerator()); e->MoveNext();) {
    // Looked up by task, since the crunched informations belong to the schedule before the Reset
    // and are not those now loaded.
    Ref<ITaskScheduleInformation> loaded = Scheduler_->get_ScheduleData()->get_Item_information(As<ITask>(e->Key()));
    if (!loaded) continue;
    loaded->set_SpeedFactor(As<ITaskScheduleInformation>(e->Value())->get_SpeedFactor());
    if (Ref<ILoadFactorTaskInformation> crunch = Query<ILoadFactorTaskInformation>(loaded))
      crunch->set_CrunchFactorIsSet(true);
  }
}

void TLoadFactorProfiler::JoinWindows(const Ref<ITaskScheduleInformationDictionary>& firstPass,
                                      ScheduleDirection reverse) {
  // The joined windows are written into these informations, which stay in the engine, so
  // BuildProfiles reads them without a further step.
  Ref<ITaskScheduleInformationDictionary> secondPass = Scheduler_->get_ScheduleData();
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(firstPass->GetEnumerator()); e->MoveNext();) {
    Ref<ITaskScheduleInformation> first = As<ITaskScheduleInformation>(e->Value());
    Ref<ITaskScheduleInformation> second = secondPass->get_Item_information(As<ITask>(e->Key()));
    if (!second) continue;
    const bool firstFromWindow = first->get_Direction() == DefaultDirection_;
    const bool secondFromWindow = second->get_Direction() == reverse;
    // A task that failed, or was never placed, in either pass stays as the second pass left it.
    if (first->get_Flags().Contains(ScheduleResult_Failed) || second->get_Flags().Contains(ScheduleResult_Failed) ||
        (!firstFromWindow && !first->IsScheduled()) || (!secondFromWindow && !second->IsScheduled()))
      continue;
    // A task that ran in its pass's own direction gives its window's bound, another the bound of
    // its make span. Two linked 4-hour tasks in a 24-hour window show the result: the first gets
    // 00:00 to 20:00, the second 04:00 to 24:00.
    const CDateTime start = firstFromWindow ? first->get_Window().Start() : first->get_MakeSpan().Start();
    const CDateTime stop = secondFromWindow ? second->get_Window().Stop() : second->get_MakeSpan().Stop();
    // The placed intervals go first, so that the scheduled span taken below is the joined window
    // and not the second pass's placement.
    second->get_ScheduledIntervals()->Clear();
    second->set_Window(TimeInterval::Create(start, stop));
    // The forward pass may start a task later than the backward pass lets it finish: it has
    // no window at all.
    if (stop < start)
      second->set_Flags(second->get_Flags() + ScheduleResult_Failed);
    else
      second->set_MakeSpan(second->GetScheduledSpan());
  }
}

void TLoadFactorProfiler::BuildProfiles() {
  // Class profiles are the summed availability of their members, which the ISA-95
  // application knows; another kind of application is the framework's cast error.
  Ref<IS95Application> application = As<IS95Application>(CObject(get_Application()));
  // Reached only with no application set, and only after the scheduling has run.
  if (!application) throw ArgumentNullException(CString(u"Application"));
  LoadProfileBuild build =
      BuildLoadProfiles(Scheduler_->get_ScheduleData(), application, ProfileType_, BuildProfilePerResource_);
  // Stored once the build is complete, so an exception above leaves the profiles and counts of the
  // previous build in place.
  CCRProfiles_ = build.Profiles;
  TotalTasks_ = build.TotalTasks;
  IgnoredTasks_ = build.IgnoredTasks;
  ResourceAssignments_ = build.ResourceAssignments;
  TotalWork_ = build.TotalWork;
}

Ref<ICCRProfileList> TLoadFactorProfiler::ProfileList(const TimeInterval&) {
  Ref<ICCRProfileList> list = MakeRef<TCCRProfileList>();
  // Before the first build there are no profiles, and the caller gets an empty list, not null.
  if (!CCRProfiles_) return list;
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(CCRProfiles_->GetEnumerator()); e->MoveNext();)
    list->Add(e->Value());
  return list;
}

TimeInterval TLoadFactorProfiler::ProjectMakeSpan(const Ref<IProject>& project) {
  // Reads the engine's present data: after a Reschedule called on its own it gives the new run,
  // while the profiles and counts are still those of the last build.
  return ProjectSpanInSchedule(Scheduler_->get_ScheduleData(), project);
}

Ref<IProjectStatistics> TLoadFactorProfiler::ProjectStatistics(const Ref<IProject>& project) {
  return ProjectStatisticsInSchedule(Scheduler_->get_ScheduleData(), project);
}

}  // namespace zelqo
