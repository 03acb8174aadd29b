// TTaskScheduler: the third strategy of a run. It takes the tasks in the sorter's order and
// places each one: first the unplaced tasks it depends on, then its window (constraint and
// placed neighbours) and direction, then its work in the free time of its resources (or in
// the project's working time), then the checks against window and constraint, the booking
// on the resources, the engine's make span and the task-rescheduled event.
//
//   Ref<ITaskScheduler> placement = MakeRef<TTaskScheduler>(ScheduleDirection(Direction_Forwards));
//   engine->Schedule(placement);   // after engine->Load and engine->Sort
//
// The engines of the other strategies derive from it and replace the virtual operations.
// Walks along dependencies are iterative, so chains of any length fit on the stack, and pass
// over the tasks an earlier walk found to reach no fixed point; the free capacity of each
// resource is kept for the whole run and brought up to date at every booking
// (ResourceFreeCapacity), so no search rebuilds it.
//
// Lifetime: serves one run. The engine is held only while Schedule runs.
// Thread rules: the calling thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/system/CString.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "framework/collections/FlatIndex.h"
#include "scheduler/placement/internal/ResourceFreeCapacity.h"
#include "scheduler/placement/internal/RunArena.h"

namespace zelqo {

class TScheduler;

class TTaskScheduler : public Implements<TBaseInterfacedObject, ITaskScheduler> {
 public:
  explicit TTaskScheduler(ScheduleDirection defaultDirection);

  // ITaskScheduler. "Schedule direction not set in call to IsFixedPoint." for an undefined
  // direction.
  bool IsFixedPoint(const Ref<ITaskScheduleInformation>& information, ScheduleDirection direction) override;
  // Order must be the engine's schedule order. Ends without placing anything when a project
  // window is invalid; AbortException when a listener answers Continue = false.
  void Schedule(const Ref<IScheduler>& scheduler, const Ref<ITaskList>& order) override;

  virtual bool DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Books every scheduled interval on every required resource.
  virtual void AllocateResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Books the parts of interval in which each required resource is available.
  virtual void AllocateInterval(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                const TimeInterval& interval);
  virtual void ScheduleTaskWithResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // profiles[k] is the free capacity for requirements[k], lent for the call (the run fills the
  // same list again for the next task); false when the placement failed.
  virtual bool ScheduleTaskBackwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                     const Ref<IResourceRequirementList>& requirements,
                                     const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow);
  virtual bool ScheduleTaskForwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                    const Ref<IResourceRequirementList>& requirements,
                                    const Ref<IAvailabilityProfileList>& profiles, const TimeInterval& searchWindow);
  virtual void AddScheduledInterval(const Ref<ITaskScheduleInformation>& information, const TimeInterval& interval);
  // True when the task needs no placement: handled already, fixed on its dates, or ignored.
  virtual bool ScheduleUnleveledTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // The latest stretch of at most span inside window where profile offers the requirement's
  // units; the empty interval when there is none.
  virtual TimeInterval FindIntervalBackwards(const Ref<IResourceRequirement>& requirement,
                                             const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                             const CTimeSpan& span);
  // The earliest such stretch.
  virtual TimeInterval FindIntervalForwards(const Ref<IResourceRequirement>& requirement,
                                            const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                            const CTimeSpan& span);
  // How far the placement may search: the project window and max(365 days, 5 x estimate).
  virtual TimeInterval GetSearchWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Window and direction; false when the task cannot be placed.
  virtual bool CalculateScheduleWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // A task whose predecessor (backwards: successor) could not be placed is not placed either:
  // placed anyway it would break the link. Reported with the neighbour's name.
  bool FollowsAnUnplacedTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // Places the unplaced tasks the task depends on and decides its direction.
  virtual void SchedulePredecessorsFirst(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  virtual bool ValidateProjectWindow(const Ref<IProjectScheduleInformation>& projectInformation);
  // Make span, window and constraint checks; sets ScheduleResult_OK unless the task failed.
  // Where the project allows it, a task outside the project's window moves the run's project
  // window out instead of being reported (see CheckWindow).
  virtual void AfterTaskScheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // False when the task needed no placement or could not get a window.
  virtual bool ScheduleTask(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                            bool schedulePredecessors);
  // Counts a task placed; every ProgressStep placements the listeners hear how far the run is.
  void CountPlacement();

 protected:
  // The project's working time in place of resources.
  void ScheduleTaskWithoutResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // TaskCanStart of a released task; narrows the window by the placed predecessors.
  void UpdateTaskCanStart(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  void NarrowBySuccessors(const Ref<ITaskScheduleInformation>& information);
  // The free capacity of resource for this run: its availability less its bookings.
  Ref<IAvailabilityProfile> FreeCapacity(const Ref<IResource>& resource);
  // Adds units over interval to the resource's bookings and keeps its free capacity current.
  // Engines that book by other means call it too.
  void Book(const Ref<IResource>& resource, const TimeInterval& interval, double units) {
    Book(resource, std::span(&interval, 1), units);
  }
  // The same over each of intervals (ascending, apart), the free capacity kept current in one go.
  void Book(const Ref<IResource>& resource, std::span<const TimeInterval> intervals, double units);

  // Keeps the walks' knowledge of which tasks reach no fixed point true once information is
  // placed (ScheduleResult_OK); ScheduleTask calls it, and so must an override that places
  // tasks by other means during Schedule.
  void Placed(ITaskScheduleInformation* information);
  // The engine's information of task; the engine must have loaded it.
  Ref<ITaskScheduleInformation> InformationOf(const Ref<ITask>& task);
  // The engine's milestone test (a zero estimate for an engine of another kind).
  bool IsMileStone(const Ref<ITaskScheduleInformation>& information);
  // The engine's information of project; the one asked for last is kept for the run, as
  // the tasks of one project come one after the other.
  Ref<IProjectScheduleInformation> ProjectInformationOf(const Ref<IProject>& project);
  Ref<ITask> TaskOf(const Ref<ITaskScheduleInformation>& information);
  void Message(const Ref<ITask>& task, const char16_t* key, const CString& text, MessageSeverityFlag severity);
  // The window checks of a placed task with make span s. A span that begins before, or ends
  // after, the task's window is reported (TaskScheduledOutsideWindow, ScheduledOutsideWindow),
  // an end only in a project window with an end. Where the task's window is the project's
  // schedule window (as the project has it, so as the run began) and the project allows it
  // (AllowPushOutStart, AllowPushOutEnd), the run's project window moves out instead: its
  // start to the date of the span's start, its stop to the midnight at or after the span's
  // stop, never inwards. Each project's moves are reported once, when the run ends
  // (PushOutStart, PushOutEnd), by the task that moved the window last; the window reaches
  // the project when the run's results are written back.
  void CheckWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information, const TimeInterval& s);

  ScheduleDirection DefaultDirection_;
  Ref<IScheduler> Scheduler_;

 private:
  static constexpr uint32_t NotOnStack = UINT32_MAX;
  struct RunNode;
  // A link of a task and the task at its other end.
  struct Neighbour {
    ITaskDependency* Dependency;
    RunNode* Other;
  };
  // In the run's arena.
  using NeighbourList = std::span<const Neighbour>;
  // What the run knows of one task: its links with the tasks at their other ends, in list
  // order, gathered once (links and informations live in the engine's schedule data
  // meanwhile), and the marks of the walks. Without them the windows and walks of a large
  // project look every neighbour up in the schedule data, and in sets of their own, several
  // times per task.
  struct RunNode {
    ITaskScheduleInformation* Information = nullptr;
    bool Gathered = false;
    // No walk over predecessors (upstream) or successors (downstream) from this unplaced task
    // reaches a placed or fixed task.
    bool CleanUpstream = false, CleanDownstream = false;
    // During a walk: in its path, and its level on the walk's stack.
    bool InPath = false;
    uint32_t StackLevel = NotOnStack;
    NeighbourList Predecessors, Successors;
  };

  // The node of information (made on first request, kept for the run).
  RunNode& NodeOf(ITaskScheduleInformation* information);
  // The node of a task at the end of a link: the links of one task hold the same task object,
  // and it stays in the link (so at its address) for the run.
  RunNode& NodeOfLinked(const Ref<ITask>& task);
  // The engine's information of task: from the node the run knows the task by, asked of the
  // engine only for a task it does not know.
  Ref<ITaskScheduleInformation> LoadedInformation(const Ref<ITask>& task);
  const NeighbourList& Neighbours(RunNode& node, bool predecessors);
  // Makes the node of every loaded task and gathers its links, in the schedule data's order
  // (the order the loader made the informations, their lists and links in). Gathering each
  // task only when the placement first reaches it jumps across a whole layer of a large
  // project at every link; the pass walks the same objects in the order they lie in memory.
  // A task with a link to an object the schedule data does not hold as a key is left to be
  // gathered when reached, as before.
  void GatherLoadedTasks();
  // The links of information's list (its predecessors or successors), gathered anew when
  // links were added to it since.
  const NeighbourList& CurrentNeighbours(ITaskScheduleInformation* information, bool predecessors,
                                         ITaskDependencyList* links);
  void ForgetNodes();
  // Gathers links (a task's predecessors or successors) into a list of the run's arena, with
  // the node found answers for each link; stops with false at the first link it answers
  // null for.
  template <class Find>
  bool Gather(ITaskDependencyList* links, NeighbourList& into, Find&& found);

  // Follows predecessors (or successors) of node depth first and lists each unplaced,
  // unfailed task after its own; fixed tells whether the walk met a placed or fixed task.
  void TrackPath(RunNode& node, bool predecessors, bool& fixed, std::vector<RunNode*>& path);
  // One walk; with prune, tasks known to be clean in its direction are passed over.
  void WalkPath(RunNode& start, bool predecessors, bool& fixed, std::vector<RunNode*>& path, bool prune);
  // Starts the resource's bookings of this run unless the run did so already.
  void StartBookings(const Ref<IResource>& resource);
  void PlacePath(const std::vector<RunNode*>& path, bool forwards);

  // A project window this run moved out, and the tasks that moved its start and stop last.
  struct PushOut {
    Ref<IProjectScheduleInformation> Project;
    Ref<ITask> StartBy, StopBy;
  };
  PushOut& PushOutOf(const Ref<IProjectScheduleInformation>& project);
  bool PushOutStart(const Ref<ITask>& task, const Ref<IProject>& project,
                    const Ref<IProjectScheduleInformation>& projectInformation, const TimeInterval& w,
                    const TimeInterval& s);
  bool PushOutEnd(const Ref<ITask>& task, const Ref<IProject>& project,
                  const Ref<IProjectScheduleInformation>& projectInformation, const TimeInterval& w,
                  const TimeInterval& s);
  void ReportPushOuts();

  // Each requirement with the profile it is searched in and, for a resource that may not
  // multitask, its bookings (else null): asked once per task instead of once per piece of
  // work. Nothing books during a task's search.
  struct SearchedProfile {
    Ref<IResourceRequirement> Requirement;
    Ref<IAvailabilityProfile> Profile, Booked;
  };
  // Fills searched for the requirements and profiles of one search.
  static void SearchedProfiles(IResourceRequirementList* requirements, IAvailabilityProfileList* profiles,
                               std::vector<SearchedProfile>& searched);

  // Unplaced predecessors and successors found by the last walks, in placing order.
  std::vector<RunNode*> PredecessorPath_, SuccessorPath_;
  // Containers one task's steps fill and empty, kept for the next task instead of made anew
  // for each; a step that finds its spare taken (a search inside a search) makes its own.
  Ref<IAvailabilityProfileList> SpareProfiles_;
  std::vector<SearchedProfile> SpareSearched_;
  std::vector<TimeInterval> SparePieces_;
  std::vector<RunNode*> SparePending_;
  // A level of a walk's stack: its task and the next of its neighbours to follow.
  struct WalkFrame {
    RunNode* Node;
    const NeighbourList* Others;
    size_t Next;
  };
  std::vector<WalkFrame> SpareWalkStack_;
  // The run's nodes in the order they were made, found by information and by linked task.
  std::deque<RunNode> Nodes_;
  placement_internal::RunArena<Neighbour> NeighbourArena_;
  FlatIndex<const void*, RunNode*> NodesByInformation_, NodesByLinkedTask_;
  // The node NodeOf answered last: the steps of one task ask for it one after the other.
  RunNode* LastNode_ = nullptr;
  // How many nodes are clean upstream and downstream.
  size_t CleanUpstreamCount_ = 0, CleanDownstreamCount_ = 0;
  // Resources whose bookings the last run started anew (compared only, never followed: the
  // run's requirements hold them). Kept after the run for engines that go on booking.
  std::unordered_set<IResource*> ResetResources_;
  internal::ResourceFreeCapacity FreeCapacity_;
  std::vector<PushOut> PushOuts_;
  // Tasks placed in this run and how many the run places. The progress counts placements, not
  // the place in the order: a task's predecessors are placed before it, and the first task of
  // a long chain placed all of them (at 50,000 tasks the bar stood at 0 for seconds).
  int32_t Placements_ = 0, PlacementsDue_ = 0;
  // What ProjectInformationOf answered last, for which engine (compared only) and project
  // (held, so that no other project takes its address).
  const IScheduler* LastProjectEngine_ = nullptr;
  Ref<IProject> LastProject_;
  Ref<IProjectScheduleInformation> LastProjectInformation_;
  // Scheduler_ as the engine class when it is one, found once per run for IsMileStone.
  const IScheduler* CastEngine_ = nullptr;
  TScheduler* Engine_ = nullptr;
  // Empties the two above.
  void ForgetEngine();
};

}  // namespace zelqo
