// The run and one task's placement: project checks, the order loop, the unleveled cases,
// the checks after placement and the bookings. Windows and walks are in
// TTaskSchedulerWindow.cpp, the searches in free time in TTaskSchedulerSearch.cpp.
#include "scheduler/placement/TTaskScheduler.h"
#include "scheduler/core/ScheduleMessageKeys.h"

#include <algorithm>
#include <utility>

#include "framework/resources/ZelqoResources.h"
#include "framework/system/Exception.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TimeIntervalList.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/placement/internal/Borrowed.h"
#include "scheduler/placement/internal/ClampedDates.h"

namespace zelqo {

using placement_internal::Borrowed;
using placement_internal::ShiftClamped;

namespace {

// Listeners hear of progress once per this many tasks.
constexpr int32_t ProgressStep = 20;

// Lets go of the engine however Schedule ends.
template <class Release>
class SchedulerScope {
 public:
  explicit SchedulerScope(Release release) : Release_(std::move(release)) {}
  // Runs on a normal return, an early return and an exception alike.
  ~SchedulerScope() { Release_(); }
  // A copy would call Release_ a second time.
  SchedulerScope(const SchedulerScope&) = delete;
  SchedulerScope& operator=(const SchedulerScope&) = delete;

 private:
  Release Release_;
};

// A date of zero ticks counts as not set.
bool IsSet(const CDateTime& date) { return date.Ticks() != 0; }

}  // namespace

TTaskScheduler::TTaskScheduler(ScheduleDirection defaultDirection) : DefaultDirection_(defaultDirection) {}

Ref<ITaskScheduleInformation> TTaskScheduler::InformationOf(const Ref<ITask>& task) {
  Ref<ITaskScheduleInformation> information = Scheduler_->TaskInformation(task);
  // Every dependency end of a loaded project is a loaded task.
  ZELQO_ASSERT(information);
  return information;
}

// The information's ID is the task object itself, so no lookup is needed.
Ref<ITask> TTaskScheduler::TaskOf(const Ref<ITaskScheduleInformation>& information) {
  return Query<ITask>(information->get_ID().ToInterface());
}

// The task is null for messages that concern a whole project.
void TTaskScheduler::Message(const Ref<ITask>& task, const char16_t* key, const CString& text,
                             MessageSeverityFlag severity) {
  Scheduler_->AddScheduleMessage(task, CObject(CString(key)), text, severity);
}

// The cast to TScheduler is made once per engine and its result kept, even when it is null. An
// engine of another type has no IsMileStone to ask, so there an estimate of zero work decides.
bool TTaskScheduler::IsMileStone(const Ref<ITaskScheduleInformation>& information) {
  if (CastEngine_ != Scheduler_.get()) {
    CastEngine_ = Scheduler_.get();
    Engine_ = dynamic_cast<TScheduler*>(Scheduler_.get());
  }
  if (Engine_) return Engine_->IsMileStone(information);
  return information->get_EstimatedTaskDuration() == CTimeSpan::Zero();
}

// Remembers the last answer, which serves runs of tasks from the same project. Engine and project
// must both match, and a null answer is not kept as a hit but asked for again.
Ref<IProjectScheduleInformation> TTaskScheduler::ProjectInformationOf(const Ref<IProject>& project) {
  if (LastProjectEngine_ == Scheduler_.get() && LastProject_.get() == project.get() && LastProjectInformation_)
    return LastProjectInformation_;
  LastProjectInformation_ = Scheduler_->ProjectInformation(project);
  LastProjectEngine_ = Scheduler_.get();
  LastProject_ = project;
  return LastProjectInformation_;
}

// The cached engines are plain pointers compared by address. They must be cleared between runs, as
// a new engine could sit at the address of an old one and be given its answers.
void TTaskScheduler::ForgetEngine() {
  LastProjectEngine_ = CastEngine_ = nullptr;
  LastProject_ = nullptr;
  LastProjectInformation_ = nullptr;
  Engine_ = nullptr;
}

bool TTaskScheduler::DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  return Scheduler_->DoTaskRescheduled(task, information);
}

// One whole run: check the project windows, clear the resources' bookings, then place the tasks in
// the given order. Any progress call that returns false stops the run with an AbortException.
// Bookings made up to then are not undone here.
void TTaskScheduler::Schedule(const Ref<IScheduler>& scheduler, const Ref<ITaskList>& order) {
  Scheduler_ = scheduler;
  ForgetEngine();
  // Set up directly after Scheduler_ is assigned, so each later return or throw lets go of the
  // engine.
  SchedulerScope scope([this] {
    Scheduler_ = nullptr;
    ForgetEngine();
  });
  // Cleared here as well as at the end, because a run that threw or returned early never reached
  // the end.
  FreeCapacity_.Clear();
  ForgetNodes();
  const auto loaded = static_cast<size_t>(Scheduler_->get_ScheduleData()->Count());
  NodesByInformation_.Reserve(loaded);
  NodesByLinkedTask_.Reserve(loaded);
  ResetResources_.clear();
  if (!Scheduler_->DoScheduleProgress(1, 0, -1)) throw AbortException();

  // The first project with an invalid window ends the run before any booking is reset. The caller
  // gets the error message, not an exception.
  for (Ref<IEnumerator> e = Scheduler_->get_Projects()->Values()->GetEnumerator(); e->MoveNext();)
    if (!ValidateProjectWindow(Query<IProjectScheduleInformation>(e->Current().ToInterface()))) return;

  Ref<IScheduleApplication> application = Scheduler_->get_Application();
  Ref<IResourceList> resources = application ? application->get_Resources() : nullptr;
  for (int32_t i = 0; resources && i < resources->Count(); ++i) {
    Ref<IResource> resource = resources->get_Item_resource(i);
    resource->ResetAllocatedProfile();
    // Noted as reset, so that StartBookings does not wipe the bookings this run is about to make.
    ResetResources_.insert(resource.get());
  }

  GatherLoadedTasks();
  PushOuts_.clear();
  const int32_t count = order->Count();
  Placements_ = 0;
  PlacementsDue_ = count;
  for (int32_t i = 0; i < count; ++i) {
    // Placements_ can run ahead of i, since predecessors are placed before their turn, and placing
    // a task again counts once more. The larger of the two is reported, capped at count: with i =
    // 20, 33 placements and 30 tasks it reports 30 of 30.
    if (i % ProgressStep == 0 && !Scheduler_->DoScheduleProgress(1, std::min(std::max(i, Placements_), count), count))
      throw AbortException();
    Ref<ITask> task = order->get_Item_task(i);
    // A task already placed as another's predecessor comes up here again; its result flags make
    // ScheduleTask return without placing it twice.
    ScheduleTask(task, LoadedInformation(task), true);
  }
  // Reported after the last task, when the windows can no longer move.
  ReportPushOuts();
  FreeCapacity_.Clear();
  ForgetNodes();
}

// Unset dates leave a window open. A missing start is an error when the default direction is
// forwards; a missing stop is accepted in both directions.
bool TTaskScheduler::ValidateProjectWindow(const Ref<IProjectScheduleInformation>& projectInformation) {
  const TimeInterval w = projectInformation->get_Window();
  bool valid = true;
  if (DefaultDirection_ == Direction_Forwards && !IsSet(w.Start())) {
    Message(nullptr, ScheduleMessageKey::ProjectStartDateInvalid,
            CString::Format(ZelqoResources::ProjectStartDateInvalid(), CObject(projectInformation->get_Project())),
            Severity_Error);
    valid = false;
  }
  // Without this an unset stop, being zero ticks, would compare as earlier than the start and be
  // reported as invalid.
  if (!IsSet(w.Start()) || !IsSet(w.Stop())) return valid;
  // An empty window, with start equal to stop, is refused too.
  if (w.Start() >= w.Stop()) {
    Message(nullptr, ScheduleMessageKey::ProjectDatesAreInvalid,
            CString::Format(ZelqoResources::ProjectDatesAreInvalid(), CObject(projectInformation->get_Project())),
            Severity_Error);
    return false;
  }
  return valid;
}

// Places one task and returns true when it went through a placement attempt, even a failed one.
// False means it was settled without one: already done, not levelled, without a usable window, or
// behind a task that failed.
bool TTaskScheduler::ScheduleTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                  bool schedulePredecessors) {
  if (ScheduleUnleveledTask(task, information)) {
    Placed(information.get());
    return false;
  }
  // Predecessors go first, because the window calculated next is bounded by where the neighbours
  // ended up.
  if (schedulePredecessors) SchedulePredecessorsFirst(task, information);
  if (!CalculateScheduleWindow(task, information)) return false;
  if (FollowsAnUnplacedTask(task, information)) {
    Placed(information.get());
    return false;
  }

  if (IsMileStone(information)) {
    const TimeInterval w = information->get_Window();
    // A milestone shrinks to a single moment: the earliest of its window forwards, the latest
    // backwards. It books no resource.
    const CDateTime at = information->get_Direction() == Direction_Forwards ? w.Start() : w.Stop();
    information->set_Window(TimeInterval::Create(at, at));
    AfterTaskScheduled(task, information);
    information->set_Flags(information->get_Flags() + ScheduleResult_OK);
  } else if (information->get_ResourceRequirements()) {
    ScheduleTaskWithResources(task, information);
    AfterTaskScheduled(task, information);
    // AfterTaskScheduled withholds OK from a failed task, so a failed placement leaves the
    // resources' profiles as they were.
    if (information->get_Flags().Contains(ScheduleResult_OK)) AllocateResources(task, information);
  } else {
    ScheduleTaskWithoutResources(task, information);
    AfterTaskScheduled(task, information);
  }

  // The engine's span grows to cover each task placed here; failed tasks do not stretch it.
  if (information->get_Flags().Contains(ScheduleResult_OK))
    Scheduler_->set_MakeSpan(TimeInterval::Union(Scheduler_->get_MakeSpan(), information->get_MakeSpan()));
  Placed(information.get());
  if (!DoTaskRescheduled(task, information)) throw AbortException();
  CountPlacement();
  return true;
}

// Reports at each 20th placement. With 30 tasks due, the 20th reports 20 of 30 and the 40th
// reports 30 of 30.
void TTaskScheduler::CountPlacement() {
  if (++Placements_ % ProgressStep != 0) return;
  // A task placed again (a push-out) counts again: the bar never passes its end.
  if (!Scheduler_->DoScheduleProgress(1, std::min(Placements_, PlacementsDue_), PlacementsDue_)) throw AbortException();
}

// Returns true when the task needs no search: it already has a result, or its constraint exempts
// it from levelling.
bool TTaskScheduler::ScheduleUnleveledTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const ScheduleResult flags = information->get_Flags();
  // This is what keeps a task from being placed twice when the order loop meets it after a
  // successor pulled it forward.
  if (flags.Contains(ScheduleResult_OK) || flags.Contains(ScheduleResult_Failed)) return true;
  switch (information->get_Constraint().ToFlag()) {
    case Constraint_DNL:
      information->set_Window(TimeInterval::Create(task->get_Start(), task->get_Stop()));
      // Takes the task's own dates and books them without asking whether the resources are free,
      // so they can become overbooked.
      AllocateInterval(task, information, information->get_Window());
      AfterTaskScheduled(task, information);
      return true;
    case Constraint_Ignore: {
      // The returned bool is not needed: the task shrinks to one edge of whatever window it has,
      // and books nothing.
      CalculateScheduleWindow(task, information);
      const TimeInterval w = information->get_Window();
      const CDateTime at = information->get_Direction() == Direction_Backwards ? w.Stop() : w.Start();
      information->set_Window(TimeInterval::Create(at, at));
      AfterTaskScheduled(task, information);
      return true;
    }
    default:
      return false;
  }
}

bool TTaskScheduler::FollowsAnUnplacedTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  // The neighbours that bound the task in its direction: predecessors forwards, successors
  // backwards.
  const bool forwards = information->get_Direction() == Direction_Forwards;
  Ref<ITaskDependencyList> links = forwards ? information->get_Predecessors() : information->get_Successors();
  if (!links) return false;
  for (const Neighbour& link : CurrentNeighbours(information.get(), forwards, links.get())) {
    const ScheduleResult flags = link.Other->Information->get_Flags();
    // A neighbour blocks this task when it is marked Failed without OK. One that carries both
    // flags counts as placed.
    if (!flags.Contains(ScheduleResult_Failed) || flags.Contains(ScheduleResult_OK)) continue;
    Ref<ITask> other = forwards ? link.Dependency->get_Predecessor() : link.Dependency->get_Successor();
    // Marking this task as failed passes the failure along the chain. If A fails, its successor B
    // fails in a forwards run, and then C behind B, each with its own message.
    information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
    Message(task, forwards ? ScheduleMessageKey::PredecessorNotScheduled : ScheduleMessageKey::SuccessorNotScheduled,
            CString::Format(forwards ? ZelqoResources::PredecessorNotScheduled() : ZelqoResources::SuccessorNotScheduled(),
                            CObject(task), CObject(other)),
            Severity_Error);
    // One failed neighbour is enough, so a task gets a single message however many of them failed.
    return true;
  }
  return false;
}

// Tells whether the constraint pins the task in the given direction. DNL pins it both ways, MSO
// forwards, MFO and FAB backwards. An ignored task is never pinned and returns before the
// direction is looked at, so an unset direction throws for the other constraints but not for it.
bool TTaskScheduler::IsFixedPoint(const Ref<ITaskScheduleInformation>& information, ScheduleDirection direction) {
  const ConstraintFlag c = information->get_Constraint().ToFlag();
  if (c == Constraint_Ignore) return false;
  switch (direction.ToFlag()) {
    case Direction_Forwards:
      return c == Constraint_DNL || c == Constraint_MSO;
    case Direction_Backwards:
      return c == Constraint_DNL || c == Constraint_MFO || c == Constraint_FAB;
    default:
      throw Exception(CString(u"Schedule direction not set in call to IsFixedPoint."));
  }
}

// Settles the task's span, checks it against window and constraint, and grants OK. It is the
// common end of all placement paths, and a task already marked Failed passes through unchanged.
void TTaskScheduler::AfterTaskScheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  if (information->get_Flags().Contains(ScheduleResult_Failed)) return;
  TimeInterval s;
  if (information->IsScheduled()) {
    s = information->get_MakeSpan();
  } else {
    s = information->GetScheduledSpan();
    const TimeInterval current = information->get_CurrentMakeSpan();
    // Only the end of a started task with a known current end goes through RoundDate. The start
    // stays as placed, and the result becomes the stored span.
    if (information->get_Status() == StatusCode(StatusCode::Started) && IsSet(current.Stop())) {
      const CDateTime end =
          Scheduler_->RoundDate(s.Stop(), current.Stop(), task->get_Project()->get_ProgressUpdateInterval());
      s = TimeInterval::Create(s.Start(), end);
    }
    information->set_MakeSpan(s);
  }

  CheckWindow(task, information, s);
  // A start exactly on the constraint date is in order. A later one brings a warning, but the task
  // still counts as placed.
  if (information->get_Constraint() == Constraint_SNLT && s.Start() > information->get_ConstraintDate())
    Message(task, ScheduleMessageKey::ConstraintViolation,
            CString::Format(ZelqoResources::ConstraintViolation(), information->get_Constraint().Box(),
                            CObject(information->get_ConstraintDate())),
            Severity_Warning);
  information->set_Flags(information->get_Flags() + ScheduleResult_OK);
}

// Compares the span with the window; touching an edge is still inside. The start and the end are
// handled separately, so a task that sticks out on both sides can push out both ends of the
// project or be warned about twice.
void TTaskScheduler::CheckWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                 const TimeInterval& s) {
  const TimeInterval w = information->get_Window();
  const bool early = s.Start() < w.Start(), late = s.Stop() > w.Stop();
  if (!early && !late) return;
  auto outside = [&] {
    Message(task, ScheduleMessageKey::TaskScheduledOutsideWindow,
            CString::Format(ZelqoResources::TaskScheduledOutsideWindow(), CObject(w.Start()), CObject(w.Stop())),
            Severity_Warning);
    information->set_Flags(information->get_Flags() + ScheduleResult_ScheduledOutsideWindow);
  };
  Ref<IProject> project = task->get_Project();
  Ref<IProjectScheduleInformation> projectInformation = ProjectInformationOf(project);
  // The push-out is tried first, and the warning follows when the project does not take the
  // overrun.
  if (early && !PushOutStart(task, project, projectInformation, w, s)) outside();
  // An open-ended project window never reports a late end.
  if (late && IsSet(projectInformation->get_Window().Stop()) && !PushOutEnd(task, project, projectInformation, w, s))
    outside();
}

// Finds the project's entry or adds one. Use the returned reference at once, as a later call may
// add an entry and move the others.
TTaskScheduler::PushOut& TTaskScheduler::PushOutOf(const Ref<IProjectScheduleInformation>& project) {
  for (PushOut& known : PushOuts_)
    if (known.Project.get() == project.get()) return known;
  return PushOuts_.emplace_back(PushOut{project, nullptr, nullptr});
}

// Returns true when the project takes the early start, so that no warning is due. That needs the
// project's permission and a task window starting exactly at the project's own start; a window
// bounded by something else is not the project's to widen.
bool TTaskScheduler::PushOutStart(const Ref<ITask>& task, const Ref<IProject>& project,
                                  const Ref<IProjectScheduleInformation>& projectInformation, const TimeInterval& w,
                                  const TimeInterval& s) {
  if (!project->get_AllowPushOutStart() || w.Start() != project->get_ScheduleWindow().Start()) return false;
  const TimeInterval now = projectInformation->get_Window();
  // The project start moves back to midnight of that day. A task starting at 22:00 on the 1st,
  // against a window from 08:00 on the 2nd, moves it to 00:00 on the 1st.
  const CDateTime start = s.Start().Date();
  // The window is only ever widened. Another task starting later on the 1st changes nothing, yet
  // still returns true, and StartBy stays with the task that moved the start furthest.
  if (start < now.Start()) {
    PushOutOf(projectInformation).StartBy = task;
    projectInformation->set_Window(TimeInterval::Create(start, now.Stop()));
  }
  return true;
}

// The counterpart for the end, under the same two conditions on permission and on the project's
// own stop.
bool TTaskScheduler::PushOutEnd(const Ref<ITask>& task, const Ref<IProject>& project,
                                const Ref<IProjectScheduleInformation>& projectInformation, const TimeInterval& w,
                                const TimeInterval& s) {
  if (!project->get_AllowPushOutEnd() || w.Stop() != project->get_ScheduleWindow().Stop()) return false;
  const TimeInterval now = projectInformation->get_Window();
  // The stop moves to the midnight that closes the day: an end at 17:30 on the 5th gives 00:00 on
  // the 6th. An end exactly at midnight already closes a day and is kept, or it would add an empty
  // one.
  const CDateTime stop =
      s.Stop().TimeOfDay().Ticks() == 0 ? s.Stop() : ShiftClamped(s.Stop().Date(), CTimeSpan(CTimeSpan::TicksPerDay));
  if (stop > now.Stop()) {
    PushOutOf(projectInformation).StopBy = task;
    projectInformation->set_Window(TimeInterval::Create(now.Start(), stop));
  }
  return true;
}

// Gives at most one warning per project and side, however many tasks moved it. It names the last
// task to do so and the window as it finally stands.
void TTaskScheduler::ReportPushOuts() {
  for (const PushOut& moved : PushOuts_) {
    const TimeInterval now = moved.Project->get_Window();
    if (moved.StartBy)
      Message(moved.StartBy, ScheduleMessageKey::PushOutStart,
              CString::Format(ZelqoResources::PushOutStart(), CObject(now.Start())), Severity_Warning);
    if (moved.StopBy)
      Message(moved.StopBy, ScheduleMessageKey::PushOutEnd,
              CString::Format(ZelqoResources::PushOutEnd(), CObject(now.Stop())), Severity_Warning);
  }
  PushOuts_.clear();
}

// Books each placed piece on the resource of each requirement, with that requirement's units: two
// pieces and three requirements make six bookings. Every requirement must have its resource by
// now, as Book uses it without a check for null.
void TTaskScheduler::AllocateResources(const Ref<ITask>&, const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  if (!requirements) return;
  Ref<IScheduledIntervalList> intervals = information->get_ScheduledIntervals();
  Borrowed pieces(SparePieces_);
  const int32_t count = intervals->Count();
  pieces->reserve(static_cast<size_t>(count));
  // The pieces are read out once and then reused for all requirements.
  for (int32_t i = 0; i < count; ++i) pieces->push_back(intervals->get_Item_interval(i)->get_Interval());
  for (int32_t r = 0; r < requirements->Count(); ++r) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(r);
    Book(requirement->get_Resource(), *pieces, requirement->get_Units());
  }
}

void TTaskScheduler::AllocateInterval(const Ref<ITask>&, const Ref<ITaskScheduleInformation>& information,
                                      const TimeInterval& interval) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  // A task without dates books nothing (a profile cannot be read over an empty stretch).
  if (!requirements || !(interval.Start() < interval.Stop())) return;
  for (int32_t r = 0; r < requirements->Count(); ++r) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(r);
    Ref<IResource> resource = requirement->get_Resource();
    // A class requirement of a task that is not levelled has no resource chosen: nothing to book.
    if (!resource) continue;
    Ref<ITimeIntervalList> parts = MakeRef<TimeIntervalList>();
    // Books the parts that the resource's own profile gives for the interval, rather than the
    // interval as one block.
    resource->get_Profile()->CopyTo(interval, parts);
    std::vector<TimeInterval> pieces;
    pieces.reserve(static_cast<size_t>(parts->Count()));
    for (int32_t i = 0; i < parts->Count(); ++i) pieces.push_back(parts->get_Item_interval(i));
    Book(resource, pieces, requirement->get_Units());
  }
}

void TTaskScheduler::AddScheduledInterval(const Ref<ITaskScheduleInformation>& information,
                                          const TimeInterval& interval) {
  information->get_ScheduledIntervals()->Add(interval);
}

// The insert succeeds the first time a resource is met in a run, so its profile is reset once,
// before its first booking. Resources of the application were entered by Schedule and are left
// alone.
void TTaskScheduler::StartBookings(const Ref<IResource>& resource) {
  // A resource outside the application's list (or a run without application) would keep no
  // profile, or the bookings of an earlier run.
  if (ResetResources_.insert(resource.get()).second) resource->ResetAllocatedProfile();
}

Ref<IAvailabilityProfile> TTaskScheduler::FreeCapacity(const Ref<IResource>& resource) {
  // Must come before the lookup, or the free time would be worked out from bookings of an earlier
  // run.
  StartBookings(resource);
  return FreeCapacity_.For(resource);
}

// Adds the units over each interval to the resource's allocated profile, on top of what is booked
// there already.
void TTaskScheduler::Book(const Ref<IResource>& resource, std::span<const TimeInterval> intervals, double units) {
  StartBookings(resource);
  Ref<IAvailabilityProfile> allocated = resource->get_AllocatedProfile();
  for (const TimeInterval& interval : intervals) allocated->SumInterval(interval.Start(), interval.Stop(), units, true);
  // Told after the profile has changed, and with the same intervals, so that free time asked for
  // from here on reflects these bookings.
  FreeCapacity_.Booked(resource, intervals);
}

}  // namespace zelqo
