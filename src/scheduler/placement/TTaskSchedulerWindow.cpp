// Where a task may go: the walks that place the tasks it depends on first, its direction,
// and its window from its constraint and its placed neighbours.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/resources/ZelqoResources.h"
#include "projectmodel/DependencyInterfaces.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/placement/TTaskScheduler.h"
#include "scheduler/placement/internal/ClampedDates.h"
#include "scheduler/core/ScheduleMessageKeys.h"

namespace zelqo {

using placement_internal::ShiftClamped;

namespace {

bool IsSet(const CDateTime& date) { return date.Ticks() != 0; }

// Window edits that record which neighbour set the edge.
void RaiseStart(ITaskScheduleInformation* information, const CDateTime& t, const Ref<ITask>& by,
                ScheduleWindowBoundaryFlag type) {
  const TimeInterval w = information->get_Window();
  if (IsSet(w.Start()) && !(t > w.Start())) return;
  information->set_Window(TimeInterval::Create(t, w.Stop()));
  information->set_LeftTask(by);
  information->set_LeftBoundaryType(type);
}

void LowerEnd(ITaskScheduleInformation* information, const CDateTime& t, const Ref<ITask>& by,
              ScheduleWindowBoundaryFlag type) {
  const TimeInterval w = information->get_Window();
  if (IsSet(w.Stop()) && !(t < w.Stop())) return;
  information->set_Window(TimeInterval::Create(w.Start(), t));
  information->set_RightTask(by);
  information->set_RightBoundaryType(type);
}

// This task is the successor of a placed predecessor with make span m.
void NarrowByPredecessor(ITaskScheduleInformation* information, ITaskDependency* dependency,
                         const TimeInterval& m) {
  const CTimeSpan lag = dependency->get_Lag();
  const Ref<ITask> other = dependency->get_Predecessor();
  switch (dependency->get_Relation().ToFlag()) {
    case Relation_FinishStart:
      RaiseStart(information, ShiftClamped(m.Stop(), lag), other, Boundary_TaskEndDate);
      break;
    case Relation_StartFinish:
      LowerEnd(information, ShiftClamped(m.Start(), lag.Negate()), other, Boundary_TaskStartDate);
      break;
    case Relation_StartStart:
      RaiseStart(information, ShiftClamped(m.Start(), lag), other, Boundary_TaskStartDate);
      break;
    case Relation_FinishFinish:
      LowerEnd(information, ShiftClamped(m.Stop(), lag.Negate()), other, Boundary_TaskEndDate);
      break;
  }
}

// This task is the predecessor of a placed successor with make span m.
void NarrowBySuccessor(ITaskScheduleInformation* information, ITaskDependency* dependency,
                       const TimeInterval& m) {
  const CTimeSpan lag = dependency->get_Lag();
  const Ref<ITask> other = dependency->get_Successor();
  switch (dependency->get_Relation().ToFlag()) {
    case Relation_FinishStart:
      LowerEnd(information, ShiftClamped(m.Start(), lag.Negate()), other, Boundary_TaskStartDate);
      break;
    case Relation_StartFinish:
      RaiseStart(information, ShiftClamped(m.Stop(), lag), other, Boundary_TaskEndDate);
      break;
    case Relation_StartStart:
      LowerEnd(information, ShiftClamped(m.Start(), lag), other, Boundary_TaskStartDate);
      break;
    case Relation_FinishFinish:
      LowerEnd(information, ShiftClamped(m.Stop(), lag), other, Boundary_TaskEndDate);
      break;
  }
}

}  // namespace

void TTaskScheduler::SchedulePredecessorsFirst(const Ref<ITask>& task,
                                               const Ref<ITaskScheduleInformation>& information) {
  if (IsFixedPoint(information, Direction_Forwards) || IsFixedPoint(information, Direction_Backwards)) return;
  try {
    bool fixed = false;
    TrackPath(information.get(), true, fixed, PredecessorPath_);
    if (fixed) {
      PlacePath(PredecessorPath_, true);
      information->set_Direction(Direction_Forwards);
      return;
    }
    fixed = false;
    TrackPath(information.get(), false, fixed, SuccessorPath_);
    if (fixed) {
      PlacePath(SuccessorPath_, false);
      information->set_Direction(Direction_Backwards);
      return;
    }
  } catch (ECircularDependency& cycle) {
    // The fatal message ends the run with EScheduleException.
    Message(task, ScheduleMessageKey::CircularDependencies,
            ECircularDependency::FormatCircularDependencyMessage(task, cycle), Severity_Fatal);
    throw;
  }
  if (DefaultDirection_ == Direction_Forwards) {
    information->set_Direction(Direction_Forwards);
    PlacePath(PredecessorPath_, true);
  } else {
    information->set_Direction(Direction_Backwards);
    PlacePath(SuccessorPath_, false);
  }
}

const TTaskScheduler::NeighbourList& TTaskScheduler::Neighbours(ITaskScheduleInformation* information,
                                                                bool predecessors) {
  auto [entry, made] = Neighbours_.try_emplace(information);
  if (made) {
    auto collect = [&](const Ref<ITaskDependencyList>& links, bool fromPredecessor, NeighbourList& into) {
      for (int32_t i = 0; links && i < links->Count(); ++i) {
        Ref<ITaskDependency> link = links->get_Item_dependency(i);
        Ref<ITask> other = fromPredecessor ? link->get_Predecessor() : link->get_Successor();
        into.push_back({link.get(), InformationOf(other).get()});
      }
    };
    collect(information->get_Predecessors(), true, entry->second.Predecessors);
    collect(information->get_Successors(), false, entry->second.Successors);
  }
  return predecessors ? entry->second.Predecessors : entry->second.Successors;
}

const TTaskScheduler::NeighbourList& TTaskScheduler::CurrentNeighbours(ITaskScheduleInformation* information,
                                                                       bool predecessors, ITaskDependencyList* links) {
  // Links are only ever added to a task's lists (engines that insert tasks between runs).
  const NeighbourList& known = Neighbours(information, predecessors);
  if (known.size() == static_cast<size_t>(links->Count())) return known;
  Neighbours_.erase(information);
  return Neighbours(information, predecessors);
}

// A walk whose path is placed only when it meets a fixed point skips the tasks that an
// earlier walk found free of fixed points (the set stays true until one of the tasks beyond
// them is placed, see Placed); only when this walk meets a fixed point is it walked again in
// full for its path. Without this, every task that has no predecessors would walk all the
// tasks after it again.
void TTaskScheduler::TrackPath(ITaskScheduleInformation* information, bool predecessors, bool& fixed,
                               std::vector<ITaskScheduleInformation*>& path) {
  CleanSet& clean = predecessors ? CleanUpstream_ : CleanDownstream_;
  const bool pathAlwaysPlaced = predecessors == (DefaultDirection_ == Direction_Forwards);
  WalkPath(information, predecessors, fixed, path, pathAlwaysPlaced ? nullptr : &clean);
  if (fixed && !pathAlwaysPlaced) WalkPath(information, predecessors, fixed, path, nullptr);
  if (!fixed && !pathAlwaysPlaced) clean.insert(path.begin(), path.end());
}

void TTaskScheduler::Placed(ITaskScheduleInformation* information) {
  if (!information->get_Flags().Contains(ScheduleResult_OK)) return;
  // A placed task is a fixed point for the walks that reach it: the tasks before it are no
  // longer free of one downstream, the tasks after it no longer upstream.
  for (bool upstream : {false, true}) {
    CleanSet& clean = upstream ? CleanUpstream_ : CleanDownstream_;
    if (clean.empty()) continue;
    std::vector<ITaskScheduleInformation*> pending{information};
    while (!pending.empty()) {
      ITaskScheduleInformation* next = pending.back();
      pending.pop_back();
      for (const Neighbour& neighbour : Neighbours(next, !upstream))
        if (clean.erase(neighbour.Other)) pending.push_back(neighbour.Other);
    }
  }
}

// Depth first with a stack of its own, so that a chain of any length fits. A task met again
// while it is still on the stack closes a cycle: the recursive walk would go round it until
// its depth reached the number of tasks, and the trace is the one that walk would collect.
void TTaskScheduler::WalkPath(ITaskScheduleInformation* information, bool predecessors, bool& fixed,
                              std::vector<ITaskScheduleInformation*>& path, const CleanSet* prune) {
  struct Frame {
    ITaskScheduleInformation* Information;
    const NeighbourList* Others;
    size_t Next;
  };
  const ScheduleDirection fixedDirection = predecessors ? Direction_Forwards : Direction_Backwards;
  path.clear();
  std::vector<Frame> stack;
  std::unordered_map<ITaskScheduleInformation*, size_t> onStack;
  std::unordered_set<ITaskScheduleInformation*> inPath;
  stack.push_back({information, &Neighbours(information, predecessors), 0});
  onStack.emplace(information, 0);

  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.Next >= top.Others->size()) {
      ITaskScheduleInformation* done = top.Information;
      onStack.erase(done);
      if (stack.size() > 1) {
        path.push_back(done);
        inPath.insert(done);
      }
      stack.pop_back();
      continue;
    }
    ITaskScheduleInformation* other = (*top.Others)[top.Next++].Other;
    const ScheduleResult flags = other->get_Flags();
    if (flags.Contains(ScheduleResult_OK)) {
      fixed = true;
      continue;
    }
    if (flags.Contains(ScheduleResult_Failed) || inPath.count(other) || (prune && prune->count(other))) continue;
    fixed = fixed || IsFixedPoint(Ref<ITaskScheduleInformation>::Retain(other), fixedDirection);

    auto repeated = onStack.find(other);
    if (repeated != onStack.end()) {
      // The recursive walk's levels would be the stack so far, then the cycle again and
      // again, up to the depth limit; the exception takes the task at the limit and each
      // level adds its own task on the way back unless the trace has it.
      const size_t depthLimit = static_cast<size_t>(Scheduler_->get_ScheduleData()->Count());
      const size_t m = stack.size(), j = repeated->second, cycleLength = m - j;
      auto levelAt = [&](size_t depth) { return depth < m ? depth : j + (depth - j) % cycleLength; };
      auto taskAt = [&](size_t depth) { return TaskOf(Ref<ITaskScheduleInformation>::Retain(stack[levelAt(depth)].Information)); };
      const size_t limit = std::max(depthLimit, m);
      ECircularDependency cycle(taskAt(limit));
      std::unordered_set<size_t> traced{levelAt(limit)};
      for (size_t depth = limit; depth-- > 0;)
        if (traced.insert(levelAt(depth)).second) cycle.Trace()->Add(CObject(taskAt(depth)));
      throw cycle;
    }
    onStack.emplace(other, stack.size());
    stack.push_back({other, &Neighbours(other, predecessors), 0});
  }
}

void TTaskScheduler::PlacePath(const std::vector<ITaskScheduleInformation*>& path, bool forwards) {
  // Placing reaches no walk (no predecessors first), so the path stays as it is meanwhile.
  for (ITaskScheduleInformation* raw : path) {
    Ref<ITaskScheduleInformation> information = Ref<ITaskScheduleInformation>::Retain(raw);
    Ref<ITask> task = TaskOf(information);
    if (forwards) information->set_Direction(Direction_Forwards);
    ScheduleTask(task->get_ID().ToString(), task, information, false);
  }
}

bool TTaskScheduler::CalculateScheduleWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const Constraint constraint = information->get_Constraint();
  auto noEndDate = [&] {
    information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
    if (constraint != Constraint_Ignore)
      Message(task, ScheduleMessageKey::TaskHasNoEndDate, ZelqoResources::TaskHasNoEndDate(), Severity_Warning);
    return false;
  };
  if (information->get_Window().IsEmpty()) return noEndDate();

  UpdateTaskCanStart(task, information);
  NarrowBySuccessors(information);

  const CDateTime cd = information->get_ConstraintDate();
  const CTimeSpan estimate = information->get_EstimatedTaskDuration();
  const ScheduleDirection direction = information->get_Direction();
  const bool forwards = DefaultDirection_ == Direction_Forwards || direction == Direction_Forwards;
  const bool backwards = DefaultDirection_ == Direction_Backwards || direction == Direction_Backwards;
  const TimeInterval w = information->get_Window();
  auto left = [&](const CDateTime& start) {
    information->set_LeftTask(task);
    information->set_LeftBoundaryType(Boundary_ConstraintDate);
    information->set_Window(TimeInterval::Create(start, w.Stop()));
  };
  auto right = [&](const CDateTime& stop) {
    information->set_RightTask(task);
    information->set_RightBoundaryType(Boundary_ConstraintDate);
    information->set_Window(TimeInterval::Create(w.Start(), stop));
  };
  switch (constraint.ToFlag()) {
    case Constraint_MSO:
      left(cd);
      information->set_Direction(Direction_Forwards);
      break;
    case Constraint_MFO:
      right(cd);
      information->set_Direction(Direction_Backwards);
      break;
    case Constraint_SNET:
      if (forwards && cd > w.Start()) left(cd);
      break;
    case Constraint_FAB:
      if (!IsSet(w.Stop()) || cd < w.Stop()) {
        right(cd);
        information->set_Direction(Direction_Backwards);
      }
      break;
    case Constraint_SNLT:
      if (backwards && (!IsSet(w.Stop()) || cd < ShiftClamped(w.Stop(), estimate))) right(ShiftClamped(cd, estimate));
      break;
    case Constraint_FNLT:
      if (backwards && (!IsSet(w.Stop()) || cd < w.Stop())) right(cd);
      break;
    default:
      break;
  }

  if (information->get_Direction() == Direction_Undefined) information->set_Direction(DefaultDirection_);
  if (information->get_Direction() == Direction_Backwards && !IsSet(information->get_Window().Stop()))
    return noEndDate();
  return true;
}

void TTaskScheduler::UpdateTaskCanStart(const Ref<ITask>&, const Ref<ITaskScheduleInformation>& information) {
  const bool released = information->get_Status() == StatusCode(StatusCode::Released);
  Ref<ITaskDependencyList> predecessors = information->get_Predecessors();
  bool canStart = true;
  if (predecessors) {
    canStart = false;
    const StatusCode finished(StatusCode::Completed | StatusCode::Aborted);
    for (const Neighbour& link : CurrentNeighbours(information.get(), true, predecessors.get())) {
      ITaskScheduleInformation* other = link.Other;
      if (!released)
        canStart = false;
      else if (!canStart)
        canStart = (other->get_Status() & finished).ToInteger() != 0;
      if (other->get_Flags().Contains(ScheduleResult_OK))
        NarrowByPredecessor(information.get(), link.Dependency, other->get_MakeSpan());
    }
  }
  if (released && canStart) information->set_Flags(information->get_Flags() + ScheduleResult_TaskCanStart);
}

void TTaskScheduler::NarrowBySuccessors(const Ref<ITaskScheduleInformation>& information) {
  Ref<ITaskDependencyList> successors = information->get_Successors();
  if (!successors) return;
  for (const Neighbour& link : CurrentNeighbours(information.get(), false, successors.get()))
    if (link.Other->get_Flags().Contains(ScheduleResult_OK))
      NarrowBySuccessor(information.get(), link.Dependency, link.Other->get_MakeSpan());
}

}  // namespace zelqo
