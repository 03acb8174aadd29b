/*
 * Places tasks through the base scheduler and, as each one finishes, records its span and collects
 * those ending after their window. CrunchTasks later takes that list, measures the chain of linked
 * work behind each late task, walks the longest branch and gives its members one shared speed
 * factor. Chain lengths and crunch marks live on the task informations, so work done for one late
 * task carries over to the next. The collecting run must come before CrunchTasks, and a placement
 * run with IsRescheduling set collects nothing.
 */
#include "scheduler/profiler/TLoadFactorScheduler.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "scheduler/core/TaskScheduleInformationCollections.h"

namespace zelqo {

namespace {

// Zero ticks stand for "no date", so an open window end is never compared as a real time.
bool IsSet(const CDateTime& date) { return date.Ticks() != 0; }

// An information that doesn't implement ILoadFactorTaskInformation, or a null one, counts as not
// crunched.
bool Crunched(ITaskScheduleInformation* information) {
  auto* crunch = dynamic_cast<ILoadFactorTaskInformation*>(information);
  return crunch && crunch->get_CrunchFactorIsSet();
}

bool Forwards(ITaskScheduleInformation* information) {
  return information->get_Direction() == ScheduleDirection(Direction_Forwards);
}

}  // namespace

// The list exists from the start because get_TasksAreLate counts it without a null check;
// CrunchedTasks_ stays null until there is something to crunch.
TLoadFactorScheduler::TLoadFactorScheduler(ScheduleDirection defaultDirection)
    : TS95Scheduler(defaultDirection), CrunchTasks_(MakeRef<TTaskScheduleInformationList>()) {}

void TLoadFactorScheduler::AllocateResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  if (DoAllocateResources_) TS95Scheduler::AllocateResources(task, information);
}

void TLoadFactorScheduler::AfterTaskScheduled(const Ref<ITask>& task,
                                              const Ref<ITaskScheduleInformation>& information) {
  // A failed information must leave before the end of the method, which would add the OK flag to
  // it.
  if (information->get_Flags().Contains(ScheduleResult_Failed)) return;
  // Both runs store the make span: the second run starts from new informations, and a task
  // without one would not be written back.
  if (!information->IsScheduled()) {
    TimeInterval span = information->GetScheduledSpan();
    const CDateTime ranUntil = information->get_CurrentMakeSpan().Stop();
    // Only the stop of a started task is adjusted, and only if it has a current make span to
    // measure from; the start stays as placed.
    if (task->get_Status().Value == StatusCode::Started && ranUntil.Ticks() != 0) {
      const CTimeSpan grid = task->get_Project()->get_ProgressUpdateInterval();
      span = TimeInterval::Create(span.Start(), Scheduler_->RoundDate(span.Stop(), ranUntil, grid));
    }
    information->set_MakeSpan(span);
  }
  if (!IsRescheduling_) {
    // The comparison is strict: with a window stop of 12:00, a task ending at 12:00 is on time and
    // one ending at 12:01 is late. Without a window stop a task can't be late.
    const CDateTime stop = information->get_Window().Stop();
    if (IsSet(stop) && information->get_MakeSpan().Stop() > stop && !Crunched(information.get()))
      CrunchTasks_->Add(CObject(information));
  }
  information->set_Flags(information->get_Flags() + ScheduleResult_OK);
}

// Gives null when the link has no task on the asked side, so callers must test the result.
Ref<ITaskScheduleInformation> TLoadFactorScheduler::NeighbourOf(ITaskDependency* link, bool predecessor) {
  Ref<ITask> other = predecessor ? link->get_Predecessor() : link->get_Successor();
  return other ? Scheduler_->TaskInformation(other) : nullptr;
}

CTimeSpan TLoadFactorScheduler::ChainLength(ITaskScheduleInformation* start, bool forwards) {
  // Depth first with a stack of its own, so that chains of any length fit; the sorter has
  // refused cycles already, and a task met again on the stack adds nothing.
  struct Frame {
    Ref<ITaskScheduleInformation> Information;
    bool Expanded;
  };
  // Returning false separates "not computed yet" from a computed length of zero.
  auto lengthOf = [](ITaskScheduleInformation* information, CTimeSpan& length) {
    auto* crunch = dynamic_cast<ILoadFactorTaskInformation*>(information);
    if (!crunch || !crunch->get_CrunchPathIsSet()) return false;
    length = crunch->get_CrunchPathLength();
    return true;
  };
  CTimeSpan known;
  if (lengthOf(start, known)) return known;
  std::vector<Frame> stack{{Ref<ITaskScheduleInformation>::Retain(start), false}};
  std::unordered_set<ITaskScheduleInformation*> onStack{start};
  while (!stack.empty()) {
    Frame& top = stack.back();
    // Holds its own reference, because push_back below may reallocate the stack and leave top
    // dangling, and pop_back destroys the frame.
    Ref<ITaskScheduleInformation> information = top.Information;
    Ref<ITaskDependencyList> links = forwards ? information->get_Predecessors() : information->get_Successors();
    const int32_t count = links ? links->Count() : 0;
    // Each frame is visited twice: first to push the neighbours whose length is unknown, then,
    // once those are popped, to add up its own length.
    if (!top.Expanded) {
      top.Expanded = true;
      for (int32_t i = 0; i < count; ++i) {
        Ref<ITaskScheduleInformation> other = NeighbourOf(links->get_Item_dependency(i).get(), forwards);
        CTimeSpan length;
        if (other && !lengthOf(other.get(), length) && onStack.insert(other.get()).second)
          stack.push_back({other, false});
      }
      continue;
    }
    CTimeSpan longest;
    for (int32_t i = 0; i < count; ++i) {
      Ref<ITaskScheduleInformation> other = NeighbourOf(links->get_Item_dependency(i).get(), forwards);
      CTimeSpan length;
      if (other && lengthOf(other.get(), length) && length > longest) longest = length;
    }
    // With an own estimate of 2 h and neighbours of 3 h and 5 h, the total is 7 h; without
    // neighbours it is the estimate alone.
    const CTimeSpan total = information->get_EstimatedTaskDuration() + longest;
    if (auto* crunch = dynamic_cast<ILoadFactorTaskInformation*>(information.get()))
      crunch->set_CrunchPathLength(total);
    onStack.erase(information.get());
    stack.pop_back();
    // start lies at the bottom of the stack, so its total is the last one computed.
    if (information.get() == start) return total;
  }
  return known;
}

// Follows the lengths ChainLength has memoised, so that must run first. work is added to and not
// reset, so the caller passes zero. The met set ends the walk if a task turns up twice.
std::vector<Ref<ITaskScheduleInformation>> TLoadFactorScheduler::CrunchPath(
    const Ref<ITaskScheduleInformation>& information, CTimeSpan& work) {
  std::vector<Ref<ITaskScheduleInformation>> path;
  std::unordered_set<ITaskScheduleInformation*> met;
  for (Ref<ITaskScheduleInformation> current = information; current && met.insert(current.get()).second;) {
    path.push_back(current);
    work = work + current->get_EstimatedTaskDuration();
    const bool forwards = Forwards(current.get());
    Ref<ITaskDependencyList> links = forwards ? current->get_Predecessors() : current->get_Successors();
    const int32_t count = links ? links->Count() : 0;
    // The neighbour with the longest chain, among those before the first crunched one; a
    // crunched neighbour bounds the path's window instead.
    Ref<ITaskScheduleInformation> best;
    CTimeSpan bestLength;
    bool crunchedMet = false;
    for (int32_t i = 0; i < count; ++i) {
      Ref<ITaskScheduleInformation> other = NeighbourOf(links->get_Item_dependency(i).get(), forwards);
      if (!other) continue;
      if (Crunched(other.get())) {
        // Forwards, an own window of 8:00 to 16:00 behind a crunched predecessor whose window
        // stops at 11:00 becomes 11:00 to 16:00. It is stored on the information, where
        // CrunchTasks reads it back.
        const TimeInterval own = current->get_Window(), theirs = other->get_Window();
        if (forwards && theirs.Stop() > own.Start())
          current->set_Window(TimeInterval::Create(theirs.Stop(), own.Stop()));
        else if (!forwards && theirs.Start() > own.Stop())
          current->set_Window(TimeInterval::Create(own.Start(), theirs.Start()));
        crunchedMet = true;
      }
      if (crunchedMet) continue;
      auto* crunch = dynamic_cast<ILoadFactorTaskInformation*>(other.get());
      const CTimeSpan length = crunch ? crunch->get_CrunchPathLength() : CTimeSpan();
      // The strict comparison keeps the first neighbour on a tie, and the test for no best yet
      // lets a neighbour of zero length be chosen.
      if (!best || bestLength < length) {
        best = other;
        bestLength = length;
      }
    }
    current = best;
  }
  // From the far end of the chain to the late task.
  std::reverse(path.begin(), path.end());
  return path;
}

// An open or empty window yields zero, as does a missing profile, and CrunchTasks then leaves the
// path alone. Only the first requirement's resource is looked at.
CTimeSpan TLoadFactorScheduler::Available(const Ref<ITaskScheduleInformation>& information,
                                          const TimeInterval& window) {
  if (!IsSet(window.Start()) || !IsSet(window.Stop()) || !(window.Start() < window.Stop())) return CTimeSpan();
  Ref<IAvailabilityProfile> profile;
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  if (requirements && requirements->Count() > 0)
    if (Ref<IResource> resource = requirements->get_Item_requirement(0)->get_Resource())
      profile = resource->get_Profile();
  if (!profile) {
    // A requirement by class names no resource: the project's working time stands in, as
    // for a task placed without resources.
    Ref<ITask> task = Query<ITask>(information->get_ID().ToInterface());
    if (task && task->get_Project()) profile = task->get_Project()->get_Profile();
  }
  return profile ? profile->CalcWorkingHours(window) : CTimeSpan();
}

void TLoadFactorScheduler::CrunchTasks(const Ref<IScheduler>& scheduler) {
  if (CrunchTasks_->Count() == 0) return;
  // Clears Scheduler_ on every way out, exceptions included; NeighbourOf needs it set while the
  // chains are walked.
  struct Held {
    Ref<IScheduler>& Field;
    ~Held() { Field = nullptr; }
  } held{Scheduler_};
  Scheduler_ = scheduler;
  CrunchTasks_->Sort(Ref<IComparer>(MakeRef<TScheduleInformationEndDateSorter>()));
  CrunchedTasks_ = MakeRef<TTaskScheduleInformationDictionary>();
  for (int32_t i = 0; i < CrunchTasks_->Count(); ++i) {
    Ref<ITaskScheduleInformation> late = CrunchTasks_->get_Item_information(i);
    // A task may have been crunched as part of a later-ending task's path earlier in this loop;
    // skipping it keeps its factor from being overwritten.
    if (Crunched(late.get())) continue;
    // Called for the lengths it stores, which CrunchPath reads; the result itself isn't needed.
    ChainLength(late.get(), Forwards(late.get()));
    CTimeSpan work;
    const std::vector<Ref<ITaskScheduleInformation>> path = CrunchPath(late, work);
    // The path holds at least the late task, which is its last member; the first is the far end of
    // the chain.
    const TimeInterval first = path.front()->get_Window(), last = path.back()->get_Window();
    const TimeInterval window = Forwards(late.get()) ? TimeInterval::Create(first.Start(), last.Stop())
                                                     : TimeInterval::Create(last.Start(), first.Stop());
    const double available = static_cast<double>(Available(late, window).Ticks());
    // Members of 3 h and 5 h in a window with 4 working hours give 8 / 4 = 2.0. Dividing as
    // doubles lets zero hours produce infinity or NaN, which the next test rejects.
    const double factor = static_cast<double>(work.Ticks()) / available;
    // No working time, no work, or work that fits: nothing to gain, the task stays late.
    if (!(available > 0) || !std::isfinite(factor) || !(factor > 1.0)) continue;
    for (const Ref<ITaskScheduleInformation>& member : path) {
      member->set_SpeedFactor(factor);
      if (auto* crunch = dynamic_cast<ILoadFactorTaskInformation*>(member.get())) crunch->set_CrunchFactorIsSet(true);
      CrunchedTasks_->set_Item_information(Query<ITask>(member->get_ID().ToInterface()), member);
    }
  }
  // Paths that were skipped are dropped too, so get_TasksAreLate is false afterwards even if tasks
  // remain late.
  CrunchTasks_->Clear();
}

int32_t TScheduleInformationEndDateSorter::Compare(const CObject& x, const CObject& y) {
  Ref<ITaskScheduleInformation> a = Query<ITaskScheduleInformation>(x.ToInterface());
  Ref<ITaskScheduleInformation> b = Query<ITaskScheduleInformation>(y.ToInterface());
  auto order = [](const CDateTime& p, const CDateTime& q) { return p < q ? -1 : q < p ? 1 : 0; };
  // The operands are swapped to sort descending: stops of 14:00 for a and 10:00 for b give -1, so
  // a comes first. The direction is taken from a alone, so both informations should share it.
  if (Forwards(a.get())) return order(b->get_MakeSpan().Stop(), a->get_MakeSpan().Stop());
  return order(a->get_MakeSpan().Start(), b->get_MakeSpan().Start());
}

}  // namespace zelqo
