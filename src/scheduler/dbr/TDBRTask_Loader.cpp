/*
 * Turns the loaded tasks into loads on profiles keyed by resource or resource class. For each task
 * that passes the filters, the build estimates a window from the project, the constraint and the
 * chains of linked work, then divides each requirement's duration by the working time its resource
 * or class offers in that window. Requirements with a load factor above zero go onto the profile,
 * and the others put their task on a separate list. The load factor list is drawn afterwards from
 * the steps of those profiles, so it needs a build first. Windows and chain lengths are kept in
 * the task informations, where later walks find them again.
 */
#include "scheduler/dbr/TDBRTask_Loader.h"

#include <algorithm>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/ccr/TCCRProfile.h"
#include "scheduler/ccr/TCCRProfileCollections.h"
#include "scheduler/ccr/TTaskLoadFactor.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/internal/InterfaceAs.h"
#include "scheduler/dbr/TDBRTaskInformation.h"

namespace zelqo {

namespace {

using internal::As;

// The engine's own rule decides where the scheduler is a TScheduler. Another implementation of the
// interface is judged by the estimate alone, where zero length means milestone.
bool IsMileStone(const Ref<IScheduler>& scheduler, const Ref<ITaskScheduleInformation>& information) {
  if (auto* engine = dynamic_cast<TScheduler*>(scheduler.get())) return engine->IsMileStone(information);
  return information->get_EstimatedTaskDuration().Ticks() == 0;
}

// The longest chain of work that follows (forwards) or precedes the task, without the task
// itself; computed once per task and side and kept in its information.
class ChainLength {
 public:
  // The task count is taken once here and limits how deep a walk may go, so the schedule data must
  // not grow while this object is in use.
  ChainLength(const Ref<IScheduler>& scheduler, bool forwards)
      : Scheduler_(scheduler), Forwards_(forwards), TaskCount_(scheduler->get_ScheduleData()->Count()) {}

  // The task's estimate plus its stored or computed chain.
  CTimeSpan Of(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
               const Ref<IDBRTaskInformation>& dbr) {
    // A chain kept by an earlier walk answers at once, so links shared by many tasks are followed
    // once per side and not again for each task.
    if (IsSet(dbr)) return information->get_EstimatedTaskDuration() + Stored(dbr);
    // One frame per task whose chain is under way, as the recursive walk would nest them;
    // a frame's depth is its place in the stack.
    std::vector<Frame> stack;
    stack.push_back({task, information, dbr, Followed(information), 0, CTimeSpan::Zero()});
    for (;;) {
      // Fetched anew on each pass, because push_back may move the frames and pop_back removes the
      // last one; a reference must not be used after either.
      Frame& top = stack.back();
      if (top.Dependencies && top.Next < top.Dependencies->Count()) {
        // The index moves on before the walk goes deeper, so this frame resumes at its next link
        // once the linked task's frame is gone.
        Ref<ITaskDependency> dependency = top.Dependencies->get_Item_dependency(top.Next++);
        Ref<ITask> other = Forwards_ ? dependency->get_Successor() : dependency->get_Predecessor();
        // A link to a task that was not loaded binds nothing in this run.
        Ref<ITaskScheduleInformation> otherInformation = other ? Scheduler_->TaskInformation(other) : nullptr;
        Ref<IDBRTaskInformation> otherDbr = Query<IDBRTaskInformation>(otherInformation);
        if (!otherDbr) continue;
        if (IsSet(otherDbr)) {
          // A link counts the neighbour's own work plus the chain beyond it. With a of 8 hours, b
          // of 4 and c of 2 linked in that order, forwards, c keeps 0, b keeps 2 + 0 = 2 and a
          // keeps 4 + 2 = 6.
          top.Longest = std::max(top.Longest, otherInformation->get_EstimatedTaskDuration() + Stored(otherDbr));
          continue;
        }
        // A walk that meets no task twice can hold at most as many frames as there are tasks, so
        // going one deeper proves a repeat. With three tasks linked in a ring, the frames a, b and
        // c fill the stack and the link back to a raises. In a larger run, a small ring is walked
        // round several times before the count is reached.
        if (static_cast<int32_t>(stack.size()) >= TaskCount_) {
          // Deeper than the run has tasks: the walk runs in a circle.
          std::vector<Ref<ITask>> walked;
          walked.reserve(stack.size() + 1);
          for (const Frame& frame : stack) walked.push_back(frame.Task);
          // The task about to be entered is added as well, so the walk handed to the exception
          // holds one more entry than the run has tasks and must contain a repeat.
          walked.push_back(other);
          throw ECircularDependency::OfWalk(walked, Forwards_);
        }
        stack.push_back({other, otherInformation, otherDbr, Followed(otherInformation), 0, CTimeSpan::Zero()});
        continue;
      }
      // Reached when all links of the frame have been followed. A task without links stores zero
      // here, which is a computed result and not a missing one.
      Store(top.Dbr, top.Longest);
      // Taken before the pop, since top no longer exists afterwards. The length includes the
      // task's own work, because that is what the frame below compares with its other links.
      const CTimeSpan length = top.Information->get_EstimatedTaskDuration() + top.Longest;
      stack.pop_back();
      if (stack.empty()) return length;
      stack.back().Longest = std::max(stack.back().Longest, length);
    }
  }

 private:
  // Next is the index of the link to follow next, and Longest is the greatest length found over
  // the links followed so far. Dependencies may be null, which counts as having no links.
  struct Frame {
    Ref<ITask> Task;
    Ref<ITaskScheduleInformation> Information;
    Ref<IDBRTaskInformation> Dbr;
    Ref<ITaskDependencyList> Dependencies;
    int32_t Next;
    CTimeSpan Longest;
  };

  Ref<ITaskDependencyList> Followed(const Ref<ITaskScheduleInformation>& information) const {
    return Forwards_ ? information->get_Successors() : information->get_Predecessors();
  }
  bool IsSet(const Ref<IDBRTaskInformation>& dbr) const {
    return Forwards_ ? dbr->get_SuccessorLengthSet() : dbr->get_PredecessorLengthSet();
  }
  CTimeSpan Stored(const Ref<IDBRTaskInformation>& dbr) const {
    return Forwards_ ? dbr->get_SuccessorLength() : dbr->get_PredecessorLength();
  }
  // Length and flag are written together: the flag is what tells a chain of zero length from one
  // that was never walked.
  void Store(const Ref<IDBRTaskInformation>& dbr, const CTimeSpan& length) const {
    if (Forwards_) {
      dbr->set_SuccessorLength(length);
      dbr->set_SuccessorLengthSet(true);
    } else {
      dbr->set_PredecessorLength(length);
      dbr->set_PredecessorLengthSet(true);
    }
  }

  Ref<IScheduler> Scheduler_;
  bool Forwards_;
  int32_t TaskCount_;
};

// The working time the profile's resource or class offers in window; none in a window that
// does not run forwards.
CTimeSpan AvailableIn(const Ref<ICCRProfile>& profile, const TimeInterval& window) {
  // A late constraint date or long chains can move the start to or past the stop; this check keeps
  // such a window away from the calendar calculation.
  if (!(window.Start() < window.Stop())) return CTimeSpan::Zero();
  return profile->get_ResourceAvailability()->CalcWorkingHours(window);
}

}  // namespace

Ref<ITaskScheduleInformation> TDBRTask_Loader::CreateScheduleInformation(const Ref<IScheduler>& scheduler,
                                                                         const Ref<ITask>& task) {
  // BuildCCRProfiles casts the information of each task it profiles to IDBRTaskInformation, so the
  // tasks must enter the schedule data with this type.
  Ref<ITaskScheduleInformation> information = MakeRef<TDBRTaskInformation>(CObject(task));
  scheduler->get_ScheduleData()->Add(CObject(task), CObject(information));
  return information;
}

Ref<ICCRProfileDictionary> TDBRTask_Loader::BuildCCRProfiles(const Ref<IScheduler>& scheduler,
                                                             const Ref<IProject>& project, StatusCode& filter) {
  // Replaced and not emptied, so a dictionary returned by an earlier build keeps its contents for
  // whoever still holds it.
  CCRProfiles_ = MakeRef<TCCRProfileDictionary>();
  TasksWithoutLoadFactor_ = MakeRef<CArrayList>();
  Ref<IS95Application> application = Query<IS95Application>(scheduler->get_Application());

  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduler->get_ScheduleData()->GetEnumerator());
       e->MoveNext();) {
    Ref<ITask> task = As<ITask>(e->Key());
    Ref<ITaskScheduleInformation> information = As<ITaskScheduleInformation>(e->Value());
    Ref<IProject> taskProject = task->get_Project();
    if (project && !(taskProject && taskProject->Equals(CObject(project)))) continue;
    // A task without a project has no status to compare and is left out, even when no particular
    // project was asked for. A filter of 0 shares no bit with any status and leaves out
    // everything.
    if (!taskProject || (taskProject->get_Status() & filter).ToInteger() == 0) continue;
    if (information->get_Constraint() == Constraint(Constraint_Ignore) || IsMileStone(scheduler, information)) continue;

    Ref<IDBRTaskInformation> dbr = As<IDBRTaskInformation>(CObject(information));
    // A window estimated by an earlier build on the same information is used again, so a
    // constraint or link changed since then does not alter it. Newly created informations start
    // with the empty interval and are estimated here.
    if (dbr->get_EstimatedScheduleWindow().IsEmpty())
      dbr->set_EstimatedScheduleWindow(EstimateScheduleWindow(scheduler, task, information, dbr));
    const TimeInterval window = dbr->get_EstimatedScheduleWindow();

    Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
    for (int32_t k = 0; requirements && k < requirements->Count(); ++k) {
      Ref<IS95ResourceRequirementByClass> requirement = As<IS95ResourceRequirementByClass>(requirements->get_Item(k));
      Ref<IBaseInterface> key;
      Ref<IAvailabilityProfile> availability;
      // A named resource takes precedence: its class is looked at only when the requirement names
      // no resource.
      if (Ref<IResource> resource = requirement->get_Resource()) {
        key = resource;
        availability = resource->get_Profile();
      } else if (Ref<IS95ResourceClass> resourceClass = requirement->get_ResourceClass()) {
        key = resourceClass;
        if (application) availability = application->ResourceProfileForClass(resourceClass);
      }
      // Neither a resource nor a class, or a class outside an ISA-95 application: nothing
      // offers working time, so the requirement puts no load anywhere.
      if (!availability) continue;
      Ref<ICCRProfile> profile;
      // Requirements for the same resource or class share one profile. It is created before the
      // load factor is known, so a profile may end up in the dictionary without a task.
      if (!CCRProfiles_->TryGetValue(key, profile)) {
        profile = MakeRef<TCCRProfile>(key, availability);
        CCRProfiles_->set_Item_profile(key, profile);
      }
      const CTimeSpan available = AvailableIn(profile, window);
      const CTimeSpan duration = requirement->get_Duration();
      // Without working time in the window the quotient has no value: no load factor.
      const double loadFactor =
          available.Ticks() > 0 ? static_cast<double>(duration.Ticks()) / static_cast<double>(available.Ticks()) : 0.0;
      dbr->set_LoadFactor(loadFactor);
      // This also catches a requirement with a duration of zero, not only a window without working
      // time. Either way the task is listed and nothing is put on the profile.
      if (loadFactor == 0.0) {
        TasksWithoutLoadFactor_->Add(CObject(task));
        continue;
      }
      // On the profile, so the drum order and the load-factor list find the task.
      profile->AddTask(task, window, available, duration, information->get_Flags());
    }
  }
  return CCRProfiles_;
}

TimeInterval TDBRTask_Loader::EstimateScheduleWindow(const Ref<IScheduler>& scheduler, const Ref<ITask>& task,
                                                     const Ref<ITaskScheduleInformation>& information,
                                                     const Ref<IDBRTaskInformation>& dbr) {
  const Constraint constraint = information->get_Constraint();
  // These dates are fixed, so the method returns before the chain walks and both chain lengths
  // stay unset.
  if (constraint == Constraint(Constraint_DNL)) return TimeInterval::Create(task->get_Start(), task->get_Stop());

  Ref<IProject> project = task->get_Project();
  const TimeInterval w = project ? project->get_Window() : TimeInterval::Empty();
  CDateTime start = w.Start(), stop = w.Stop();
  switch (constraint.ToFlag()) {
    // The constraint moves one side only; the other keeps the project window's bound until the
    // chains are applied.
    case Constraint_MSO:
    case Constraint_SNET:
      start = information->get_ConstraintDate();
      break;
    case Constraint_MFO:
    case Constraint_FAB:
    case Constraint_FNLT:
      stop = information->get_ConstraintDate();
      break;
    case Constraint_SNLT:
      // The date limits the start, so the work itself is added to get the stop: a latest start of
      // 10:00 with 3 hours of work gives 13:00.
      stop = information->get_ConstraintDate() + information->get_EstimatedTaskDuration();
      break;
    default:
      break;
  }
  // Called for what they store in dbr, not for what they return: the lengths read below exclude
  // the task itself, while the returned ones include it.
  ChainLength(scheduler, true).Of(task, information, dbr);
  ChainLength(scheduler, false).Of(task, information, dbr);
  // Chain lengths are taken as plain elapsed time from the window's edges, not as working hours.
  // In a window from 2 March 0:00 to 3 March 16:00, 8 hours before and 2 hours after the task
  // leave 2 March 8:00 to 3 March 14:00.
  const CDateTime earliest = w.Start() + dbr->get_PredecessorLength();
  // A chain longer than the time before the window's end leaves no latest date to name.
  const CDateTime latest = dbr->get_SuccessorLength().Ticks() < w.Stop().Ticks()
                               ? w.Stop().Subtract(dbr->get_SuccessorLength())
                               : CDateTime();
  // The later start and the earlier stop win, so a constraint date outside the project's window
  // cannot widen the estimate.
  return TimeInterval::Create(std::max(start, earliest), std::min(stop, latest));
}

Ref<IEnumerable> TDBRTask_Loader::GetProfilesInWindow(const TimeInterval&) {
  Ref<CArrayList> profiles = MakeRef<CArrayList>();
  if (!CCRProfiles_) return profiles;
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(CCRProfiles_->GetEnumerator()); e->MoveNext();)
    profiles->Add(e->Value());
  return profiles;
}

Ref<ITaskLoadFactorList> TDBRTask_Loader::GetTaskLoadFactorList(const Ref<IScheduler>& scheduler) {
  if (!CCRProfiles_) throw CException(CString(u"Profiles are not loaded, you need to call BuildCCRProfiles first"));
  Ref<TTaskLoadFactorDictionary> found = MakeRef<TTaskLoadFactorDictionary>();
  // The dictionary's own order is by hash: the list is filled in the order tasks were met.
  std::vector<Ref<ITaskLoadFactor>> met;
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(CCRProfiles_->GetEnumerator()); e->MoveNext();) {
    Ref<IBaseInterface> resourceOrClass = As<IBaseInterface>(e->Key());
    Ref<IAvailabilityPointList> points = As<ICCRProfile>(e->Value())->get_Points();
    for (int32_t p = 0; p < points->Count(); ++p) {
      Ref<IAvailabilityPoint> point = points->get_Item_point(p);
      const double units = point->get_Units();
      Ref<ICCRPoint> ccrPoint = Query<ICCRPoint>(point);
      Ref<List<Ref<ICCRTask>>> tasks = ccrPoint ? ccrPoint->get_Tasks() : nullptr;
      // Steps without load or without tasks add nothing. Written as a negation, the test also
      // drops a value that is not a number.
      if (!(units > 0) || !tasks) continue;
      for (int32_t t = 0; t < tasks->Count(); ++t) {
        Ref<ITask> task = tasks->get_Item(t)->get_Task();
        Ref<ITaskLoadFactor> factor;
        if (!found->TryGetValue(task, factor)) {
          Ref<IDBRTaskInformation> dbr = Query<IDBRTaskInformation>(scheduler->TaskInformation(task));
          // The resource or class and the load factor are fixed when the task is first met; later
          // meetings can change only the point and the peak.
          factor = MakeRef<TTaskLoadFactor>(task, resourceOrClass, dbr ? dbr->get_LoadFactor() : 0.0, units, ccrPoint);
          found->Add(CObject(task), CObject(factor));
          met.push_back(factor);
        } else if (units > factor->get_PeakLoad()) {
          // Point and peak change together, so the point is the one where the peak was read. An
          // equal load later on keeps the earlier point.
          factor->set_Point(ccrPoint);
          factor->set_PeakLoad(units);
        }
      }
    }
  }
  Ref<ITaskLoadFactorList> list = MakeRef<TTaskLoadFactorList>();
  for (const Ref<ITaskLoadFactor>& factor : met) list->Add(CObject(factor));
  list->Sort(MakeRef<TTaskLoadFactorComparer>());
  return list;
}

}  // namespace zelqo
