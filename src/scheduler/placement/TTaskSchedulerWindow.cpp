// Where a task may go: the walks that place the tasks it depends on first, its direction,
// and its window from its constraint and its placed neighbours.
#include <unordered_map>
#include <vector>

#include "framework/resources/ZelqoResources.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/internal/ItemCast.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TaskScheduleInformationCollections.h"
#include "scheduler/placement/TTaskScheduler.h"
#include "scheduler/placement/internal/Borrowed.h"
#include "scheduler/placement/internal/ClampedDates.h"
#include "scheduler/core/ScheduleMessageKeys.h"

namespace zelqo {

using placement_internal::Borrowed;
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
    RunNode& node = NodeOf(information.get());
    bool fixed = false;
    TrackPath(node, true, fixed, PredecessorPath_);
    if (fixed) {
      PlacePath(PredecessorPath_, true);
      information->set_Direction(Direction_Forwards);
      return;
    }
    fixed = false;
    TrackPath(node, false, fixed, SuccessorPath_);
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

TTaskScheduler::RunNode& TTaskScheduler::NodeOf(ITaskScheduleInformation* information) {
  if (LastNode_ && LastNode_->Information == information) return *LastNode_;
  RunNode* node = NodesByInformation_.ValueOr(information, nullptr);
  if (!node) {
    node = &Nodes_.emplace_back();
    node->Information = information;
    NodesByInformation_.Insert(information, node);
  }
  LastNode_ = node;
  return *node;
}

TTaskScheduler::RunNode& TTaskScheduler::NodeOfLinked(const Ref<ITask>& task) {
  if (RunNode* known = NodesByLinkedTask_.ValueOr(task.get(), nullptr)) return *known;
  RunNode& node = NodeOf(InformationOf(task).get());
  NodesByLinkedTask_.Insert(task.get(), &node);
  return node;
}

Ref<ITaskScheduleInformation> TTaskScheduler::LoadedInformation(const Ref<ITask>& task) {
  if (RunNode* known = NodesByLinkedTask_.ValueOr(task.get(), nullptr))
    return Ref<ITaskScheduleInformation>::Retain(known->Information);
  return Scheduler_->TaskInformation(task);
}

template <class Find>
bool TTaskScheduler::Gather(ITaskDependencyList* links, NeighbourList& into, Find&& found) {
  into = {};
  const int32_t count = links ? links->Count() : 0;
  if (count <= 0) return true;
  Neighbour* list = NeighbourArena_.Allocate(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Ref<ITaskDependency> link = links->get_Item_dependency(i);
    RunNode* other = found(link);
    if (!other) return false;
    list[i] = {link.get(), other};
    into = NeighbourList(list, static_cast<size_t>(i) + 1);
  }
  return true;
}

const TTaskScheduler::NeighbourList& TTaskScheduler::Neighbours(RunNode& node, bool predecessors) {
  if (!node.Gathered) {
    node.Gathered = true;
    auto collect = [&](const Ref<ITaskDependencyList>& links, bool fromPredecessor, NeighbourList& into) {
      Gather(links.get(), into, [&](const Ref<ITaskDependency>& link) {
        return &NodeOfLinked(fromPredecessor ? link->get_Predecessor() : link->get_Successor());
      });
    };
    collect(node.Information->get_Predecessors(), true, node.Predecessors);
    collect(node.Information->get_Successors(), false, node.Successors);
  }
  return predecessors ? node.Predecessors : node.Successors;
}

const TTaskScheduler::NeighbourList& TTaskScheduler::CurrentNeighbours(ITaskScheduleInformation* information,
                                                                       bool predecessors, ITaskDependencyList* links) {
  // Links are only ever added to a task's lists (engines that insert tasks between runs).
  RunNode& node = NodeOf(information);
  const NeighbourList& known = Neighbours(node, predecessors);
  if (known.size() == static_cast<size_t>(links->Count())) return known;
  node.Gathered = false;
  return Neighbours(node, predecessors);
}

void TTaskScheduler::GatherLoadedTasks() {
  const Ref<ITaskScheduleInformationDictionary> data = Scheduler_->get_ScheduleData();
  std::vector<RunNode*> loaded;
  loaded.reserve(static_cast<size_t>(data->Count()));
  // The entries are read where they lie, and the tasks and informations are not counted:
  // the schedule data holds them for the run.
  ForEachScheduleEntry(*data, [&](const CObject& key, const CObject& value) {
    Ref<ITask> keptTask;
    Ref<ITaskScheduleInformation> keptInformation;
    ITask* const task = internal::PeekItemOrNull<ITask>(key, keptTask);
    ITaskScheduleInformation* const information =
        internal::PeekItemOrNull<ITaskScheduleInformation>(value, keptInformation);
    if (!task || !information) return;
    // The key is the task the schedule data finds for itself, so for a link that holds it.
    RunNode& node = NodeOf(information);
    if (!NodesByLinkedTask_.Find(task)) NodesByLinkedTask_.Insert(task, &node);
    loaded.push_back(&node);
  });
  auto known = [&](bool fromPredecessor) {
    return [&, fromPredecessor](const Ref<ITaskDependency>& link) -> RunNode* {
      auto find = [&](ITask* other) { return other ? NodesByLinkedTask_.ValueOr(other, nullptr) : nullptr; };
      // A link of the model's class lends its task: this pass only needs the address, and
      // counting a reference would touch every task at the other end of every link.
      if (TTaskDependency* own = TTaskDependency::Of(link.get()))
        return find(fromPredecessor ? own->PredecessorTask() : own->SuccessorTask());
      Ref<ITask> other = !link ? nullptr : fromPredecessor ? link->get_Predecessor() : link->get_Successor();
      return find(other.get());
    };
  };
  for (RunNode* node : loaded) {
    if (node->Gathered) continue;
    node->Gathered =
        Gather(node->Information->get_Predecessors().get(), node->Predecessors, known(true)) &&
        Gather(node->Information->get_Successors().get(), node->Successors, known(false));
    if (node->Gathered) continue;
    node->Predecessors = {};
    node->Successors = {};
  }
}

void TTaskScheduler::ForgetNodes() {
  PredecessorPath_.clear();
  SuccessorPath_.clear();
  NodesByInformation_.Clear();
  NodesByLinkedTask_.Clear();
  Nodes_.clear();
  NeighbourArena_.Clear();
  LastNode_ = nullptr;
  CleanUpstreamCount_ = CleanDownstreamCount_ = 0;
}

// A walk whose path is placed only when it meets a fixed point skips the tasks that an
// earlier walk found free of fixed points (they stay clean until one of the tasks beyond
// them is placed, see Placed); only when this walk meets a fixed point is it walked again in
// full for its path. Without this, every task that has no predecessors would walk all the
// tasks after it again.
void TTaskScheduler::TrackPath(RunNode& node, bool predecessors, bool& fixed, std::vector<RunNode*>& path) {
  const bool pathAlwaysPlaced = predecessors == (DefaultDirection_ == Direction_Forwards);
  WalkPath(node, predecessors, fixed, path, !pathAlwaysPlaced);
  if (fixed && !pathAlwaysPlaced) WalkPath(node, predecessors, fixed, path, false);
  if (fixed || pathAlwaysPlaced) return;
  size_t& count = predecessors ? CleanUpstreamCount_ : CleanDownstreamCount_;
  for (RunNode* walked : path) {
    bool& clean = predecessors ? walked->CleanUpstream : walked->CleanDownstream;
    if (!clean) ++count;
    clean = true;
  }
}

void TTaskScheduler::Placed(ITaskScheduleInformation* information) {
  if (!information->get_Flags().Contains(ScheduleResult_OK)) return;
  // A placed task is a fixed point for the walks that reach it: the tasks before it are no
  // longer free of one downstream, the tasks after it no longer upstream.
  for (bool upstream : {false, true}) {
    size_t& count = upstream ? CleanUpstreamCount_ : CleanDownstreamCount_;
    if (count == 0) continue;
    Borrowed pending(SparePending_);
    pending->push_back(&NodeOf(information));
    while (!pending->empty()) {
      RunNode* next = pending->back();
      pending->pop_back();
      for (const Neighbour& neighbour : Neighbours(*next, !upstream)) {
        bool& clean = upstream ? neighbour.Other->CleanUpstream : neighbour.Other->CleanDownstream;
        if (!clean) continue;
        clean = false;
        --count;
        pending->push_back(neighbour.Other);
      }
    }
  }
}

// Depth first with a stack of its own, so that a chain of any length fits. A task met again
// while it is still on the stack closes a cycle, which the exception's trace names.
void TTaskScheduler::WalkPath(RunNode& start, bool predecessors, bool& fixed, std::vector<RunNode*>& path,
                              bool prune) {
  // The walk's marks go with it, however it ends (before its stack goes back to the spare).
  struct Marks {
    std::vector<WalkFrame>& Stack;
    std::vector<RunNode*>& Path;
    ~Marks() {
      for (const WalkFrame& frame : Stack) frame.Node->StackLevel = NotOnStack;
      for (RunNode* node : Path) node->InPath = false;
    }
  };
  const ScheduleDirection fixedDirection = predecessors ? Direction_Forwards : Direction_Backwards;
  path.clear();
  Borrowed borrowed(SpareWalkStack_);
  Marks marks{*borrowed, path};
  std::vector<WalkFrame>& stack = marks.Stack;
  stack.push_back({&start, &Neighbours(start, predecessors), 0});
  start.StackLevel = 0;

  while (!stack.empty()) {
    WalkFrame& top = stack.back();
    if (top.Next >= top.Others->size()) {
      RunNode* done = top.Node;
      done->StackLevel = NotOnStack;
      if (stack.size() > 1) {
        path.push_back(done);
        done->InPath = true;
      }
      stack.pop_back();
      continue;
    }
    RunNode* other = (*top.Others)[top.Next++].Other;
    const ScheduleResult flags = other->Information->get_Flags();
    if (flags.Contains(ScheduleResult_OK)) {
      fixed = true;
      continue;
    }
    const bool clean = predecessors ? other->CleanUpstream : other->CleanDownstream;
    if (flags.Contains(ScheduleResult_Failed) || other->InPath || (prune && clean)) continue;
    fixed = fixed || IsFixedPoint(Ref<ITaskScheduleInformation>::Retain(other->Information), fixedDirection);

    if (other->StackLevel != NotOnStack) {
      // The walk came back to a task it is still under: the stack from there is the cycle.
      std::vector<Ref<ITask>> walked;
      walked.reserve(stack.size() - other->StackLevel + 1);
      for (size_t level = other->StackLevel; level < stack.size(); ++level)
        walked.push_back(TaskOf(Ref<ITaskScheduleInformation>::Retain(stack[level].Node->Information)));
      walked.push_back(walked.front());
      throw ECircularDependency::OfWalk(walked, !predecessors);
    }
    other->StackLevel = static_cast<uint32_t>(stack.size());
    stack.push_back({other, &Neighbours(*other, predecessors), 0});
  }
}

void TTaskScheduler::PlacePath(const std::vector<RunNode*>& path, bool forwards) {
  // Placing reaches no walk (no predecessors first), so the path stays as it is meanwhile.
  for (RunNode* node : path) {
    Ref<ITaskScheduleInformation> information = Ref<ITaskScheduleInformation>::Retain(node->Information);
    Ref<ITask> task = TaskOf(information);
    if (forwards) information->set_Direction(Direction_Forwards);
    ScheduleTask(task, information, false);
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
      ITaskScheduleInformation* other = link.Other->Information;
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
    if (link.Other->Information->get_Flags().Contains(ScheduleResult_OK))
      NarrowBySuccessor(information.get(), link.Dependency, link.Other->Information->get_MakeSpan());
}

}  // namespace zelqo
