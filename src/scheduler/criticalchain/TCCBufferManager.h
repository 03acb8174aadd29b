// TCCBufferManager: the phase of a critical-chain run that protects the chain with buffer
// tasks. Where a task off the chain feeds a chain task, a feeding buffer of half the feeding
// chain's length goes between them; behind the chain tasks that end last, one project buffer
// of half the chain's work. Buffers of an earlier run are reused, so rescheduling does not
// pile them up. The buffers and their links are
// written into the projects and loaded into the run, so the last phase places them.
//
//   auto buffers = MakeRef<TCCBufferManager>(loader, sorter);
//   buffers->CreateBuffers(engine, BufferType(BufferType::AllBuffers));
//
// A feeding link across projects or with another relation than finish-start is a fatal
// schedule message; buffers made before it stay in the projects.
//
// Lifetime: made for one phase of one run; holds the run's loader, sorter and engine.
#pragma once

#include <vector>

#include "projectmodel/CriticalChainInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TCCBufferManager : public Implements<TBaseInterfacedObject, ICCBufferManager> {
 public:
  TCCBufferManager(const Ref<ITaskLoader>& taskLoader, const Ref<ITaskSorter>& taskSorter);

  // bufferTypes: 2 feeding buffers, 4 the project buffer; 1 (resource buffers) makes none.
  void CreateBuffers(const Ref<IScheduler>& scheduler, BufferType bufferTypes) override;

  // The buffer tasks of the last CreateBuffers, in the order they were made.
  const Ref<ITaskList>& get_BuffersCreated() const noexcept { return BuffersCreated_; }

 private:
  struct ChainEnd {
    Ref<ITask> Task;
    Ref<ITaskScheduleInformation> Information;
  };
  // The chain tasks of one project: their work, and those that end last.
  struct ProjectChain {
    Ref<IProject> Project;
    CDateTime End;
    std::vector<ChainEnd> Ends;
    CTimeSpan Work;
    void Add(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  };
  // The chain of project among chains, begun when it is not there yet.
  static ProjectChain& ChainOf(std::vector<ProjectChain>& chains, const Ref<IProject>& project);

  void InsertFeedingBuffer(const Ref<ITask>& chainTask, const Ref<ITaskScheduleInformation>& chainInformation,
                           const Ref<ITask>& feedingTask, const Ref<ITaskScheduleInformation>& feedingInformation,
                           const Ref<ITaskDependency>& runDependency);
  // A feeding buffer of an earlier run already stands between the feeding task and the chain
  // task (the feeding task's own link to the chain task stays beside it).
  bool HasFeedingBuffer(const Ref<ITaskScheduleInformation>& feedingInformation, const Ref<ITask>& chainTask);
  // Reuses the project's buffer, else makes one after the last chain end, and links every
  // chain end to it.
  void InsertProjectBuffer(const ProjectChain& chain);
  // The project buffer that a chain end is linked to already; null when none is.
  Ref<ITask> LinkedProjectBuffer(const ProjectChain& chain);
  // The first project buffer among the project's tasks that the run knows; null when none.
  Ref<ITask> ProjectBufferOf(const Ref<IProject>& project);
  bool IsProjectBuffer(const Ref<ITask>& task);
  void LoadCreatedBuffers();
  // The feeding task's critical-path length, computed when the run's sort did not.
  CTimeSpan FeedingChainLength(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information);
  // A new finish-start link, kept to be made known to the run once the buffers are loaded.
  Ref<ITaskDependency> Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor, const CTimeSpan& lag);

  Ref<IScheduler> Scheduler_;
  Ref<ITaskLoader> TaskLoader_;
  Ref<ITaskSorter> TaskSorter_;
  Ref<ITaskList> BuffersCreated_;
  std::vector<Ref<ITaskDependency>> LinksCreated_;
};

}  // namespace zelqo
