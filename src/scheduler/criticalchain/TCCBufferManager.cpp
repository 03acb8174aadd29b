/*
 * Adds feeding and project buffers to the projects of a run whose critical chain is already
 * marked, and makes them known to that run. CreateBuffers walks the schedule data once, putting a
 * feeding buffer where a task from outside the chain leads into it and collecting each project's
 * chain; project buffers follow when the chains are complete. The helpers share the current
 * scheduler and the lists of buffers and links created, which CreateBuffers resets at the start.
 * Loading comes last, so that all new tasks have informations before their links are bound.
 */
#include "scheduler/criticalchain/TCCBufferManager.h"

#include "data/IDataModel.h"
#include "framework/resources/ZelqoResources.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TTaskList.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/ScheduleMessageKeys.h"
#include "scheduler/core/TTaskSorter.h"
#include "scheduler/core/internal/InterfaceAs.h"
#include "scheduler/criticalchain/internal/ProjectLinks.h"

namespace zelqo {

namespace {

using internal::As;

// Works in whole ticks, so an odd tick is dropped: 5 ticks give 2.
CTimeSpan Half(const CTimeSpan& span) { return CTimeSpan(span.Ticks() / 2); }

}  // namespace

TCCBufferManager::TCCBufferManager(const Ref<ITaskLoader>& taskLoader, const Ref<ITaskSorter>& taskSorter)
    : TaskLoader_(taskLoader), TaskSorter_(taskSorter) {}

// Needs the TaskType of the informations to be set already, as the chain is recognised by it. The
// three members set first are the state the helpers work on, so a second call starts afresh.
void TCCBufferManager::CreateBuffers(const Ref<IScheduler>& scheduler, BufferType bufferTypes) {
  Scheduler_ = scheduler;
  BuffersCreated_ = MakeRef<TTaskList>();
  LinksCreated_.clear();
  // Just these two bits are read here; with ResourceBuffers alone nothing is inserted.
  const bool feeding = (bufferTypes.value & BufferType::FeedingBuffers) != 0;
  const bool projectBuffer = (bufferTypes.value & BufferType::ProjectBuffers) != 0;
  // The chain of each project apart: one project's buffer follows its own chain, however much
  // later another project's chain ends.
  std::vector<ProjectChain> chains;

  // New buffers are merely noted during this walk and loaded after it, so the schedule data isn't
  // being filled while its enumerator is in use.
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduler->get_ScheduleData()->GetEnumerator());
       e->MoveNext();) {
    Ref<ITaskScheduleInformation> information = As<ITaskScheduleInformation>(e->Value());
    if (information->get_TaskType().ToInteger() != TaskType::CriticalChain) continue;
    Ref<ITask> task = As<ITask>(e->Key());
    if (feeding) {
      Ref<ITaskDependencyList> predecessors = information->get_Predecessors();
      for (int32_t i = 0; predecessors && i < predecessors->Count(); ++i) {
        Ref<ITaskDependency> dependency = predecessors->get_Item_dependency(i);
        Ref<ITask> feedingTask = dependency->get_Predecessor();
        Ref<ITaskScheduleInformation> feedingInformation =
            feedingTask ? scheduler->TaskInformation(feedingTask) : nullptr;
        // A predecessor that the run has no information for can't be measured, so it gets no
        // buffer.
        if (!feedingInformation) continue;
        const int32_t type = feedingInformation->get_TaskType().ToInteger();
        // A predecessor on the chain needs no feeding buffer, and one that is a feeding buffer
        // already does that job.
        if (type == TaskType::CriticalChain || type == TaskType::FeedingBuffer) continue;
        // Keeps a repeated run over the same projects from putting a second buffer between the
        // same two tasks.
        if (HasFeedingBuffer(feedingInformation, task)) continue;
        InsertFeedingBuffer(task, information, feedingTask, feedingInformation, dependency);
      }
    }
    if (projectBuffer) ChainOf(chains, task->get_Project()).Add(task, information);
  }
  // Waits for the end of the walk, because any later entry could still add work to a chain or move
  // its end.
  for (const ProjectChain& chain : chains) InsertProjectBuffer(chain);
  LoadCreatedBuffers();
}

// Work sums up all chain tasks, while Ends keeps just those that stop last. Stops of 12, 16 and 16
// o'clock leave Ends with the first task, then the second alone, then the second and third.
void TCCBufferManager::ProjectChain::Add(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  Work = Work + information->get_EstimatedTaskDuration();
  const CDateTime stop = information->get_MakeSpan().Stop();
  // The empty check makes the first task count whatever its stop is, as End holds no real date
  // before that.
  if (Ends.empty() || End < stop) {
    End = stop;
    Ends.clear();
    Ends.push_back({task, information});
  } else if (End == stop) {
    Ends.push_back({task, information});
  }
}

TCCBufferManager::ProjectChain& TCCBufferManager::ChainOf(std::vector<ProjectChain>& chains,
                                                        const Ref<IProject>& project) {
  for (ProjectChain& chain : chains)
    if (chain.Project->Equals(CObject(project))) return chain;
  chains.push_back({project, CDateTime(), {}, CTimeSpan()});
  // The reference is good only until the next push_back, which may move the elements; the caller
  // uses it at once.
  return chains.back();
}

// Puts a buffer of half the feeding chain's length between feedingTask and chainTask. If the
// projects differ or the link isn't finish-start, it reports a fatal message on the chain task and
// returns before changing the project. The direct link between the two tasks is left in place.
void TCCBufferManager::InsertFeedingBuffer(const Ref<ITask>& chainTask,
                                           const Ref<ITaskScheduleInformation>& chainInformation,
                                           const Ref<ITask>& feedingTask,
                                           const Ref<ITaskScheduleInformation>& feedingInformation,
                                           const Ref<ITaskDependency>& runDependency) {
  Ref<IProject> project = chainTask->get_Project();
  Ref<IProject> feedingProject = feedingTask->get_Project();
  if (!project || !feedingProject || !project->Equals(CObject(feedingProject))) {
    Scheduler_->AddScheduleMessage(
        chainTask, CObject(CString(u"ProjectsDoNotMatch")),
        CString::Format(ZelqoResources::ProjectsDoNotMatch(), CObject(feedingTask), CObject(chainTask)),
        Severity_Fatal);
    return;
  }
  // A link through a summary task has no dependency of the chain task's own: the run's
  // link carries the same relation and lag.
  Ref<ITaskDependency> link = internal::FindLink(project, feedingTask, chainTask);
  if (!link) link = runDependency;
  if (link->get_Relation() != DependencyType(Relation_FinishStart)) {
    Scheduler_->AddScheduleMessage(
        chainTask, CObject(CString(u"RelationMustBeFinishStart")),
        CString::Format(ZelqoResources::RelationMustBeFinishStart(), CObject(feedingTask), CObject(chainTask)),
        Severity_Fatal);
    return;
  }
  const CTimeSpan lag = link->get_Lag();

  const bool feedingFirst = feedingInformation->get_Index() < chainInformation->get_Index();
  Ref<ITask> buffer = project->AddNew(feedingTask, InsertPosition(feedingFirst ? 2 : 1));
  buffer->set_Description(ZelqoResources::FeedingBuffer());
  buffer->set_TaskType(TaskType(TaskType::FeedingBuffer));
  // A feeding chain of 10 hours gets a buffer of 5.
  buffer->set_Duration(Half(FeedingChainLength(feedingTask, feedingInformation)));
  project->EndEditTask(buffer);

  // The whole lag goes on the link behind the buffer and none on the one before it. A lag of 3
  // hours thus counts once along the path, and removing the buffer later sums 0 and 3 back to 3.
  project->GetPredecessors(CObject(chainTask))->Add(Link(buffer, chainTask, lag));
  project->GetPredecessors(CObject(buffer))->Add(Link(feedingTask, buffer, CTimeSpan()));
  BuffersCreated_->Add(CObject(buffer));
}

// Follows two links, from the feeding task to a feeding buffer and from there to chainTask. A
// buffer that leads to some other chain task doesn't count, so one task feeding two chain tasks
// can have a buffer for each.
bool TCCBufferManager::HasFeedingBuffer(const Ref<ITaskScheduleInformation>& feedingInformation,
                                        const Ref<ITask>& chainTask) {
  Ref<ITaskDependencyList> successors = feedingInformation->get_Successors();
  for (int32_t i = 0; successors && i < successors->Count(); ++i) {
    Ref<ITask> buffer = successors->get_Item_dependency(i)->get_Successor();
    Ref<ITaskScheduleInformation> bufferInformation = buffer ? Scheduler_->TaskInformation(buffer) : nullptr;
    if (!bufferInformation || bufferInformation->get_TaskType().ToInteger() != TaskType::FeedingBuffer) continue;
    Ref<ITaskDependencyList> fed = bufferInformation->get_Successors();
    for (int32_t j = 0; fed && j < fed->Count(); ++j) {
      Ref<ITask> successor = fed->get_Item_dependency(j)->get_Successor();
      if (successor && successor->Equals(CObject(chainTask))) return true;
    }
  }
  return false;
}

// Prefers the length already stored in the information and calculates one only if none has been
// set.
CTimeSpan TCCBufferManager::FeedingChainLength(const Ref<ITask>& task,
                                               const Ref<ITaskScheduleInformation>& information) {
  if (information->get_CriticalPathIsSet()) return information->get_CriticalPathLength();
  // The standard sort order computes no critical-path lengths; without them every feeding
  // buffer would be empty. The chain is the one feeding the task: its predecessors.
  auto* sorter = dynamic_cast<TTaskSorter*>(TaskSorter_.get());
  // A sorter of another class can't calculate the length, so the information's own value has to
  // do.
  if (!sorter) return information->get_CriticalPathLength();
  try {
    return sorter->CalculateCriticalPath(Scheduler_, task, information, ScheduleDirection(Direction_Backwards), 0);
  } catch (const ECircularDependency& e) {
    // The cycle is reported on the task for the user, and the exception then goes on to the caller
    // of CreateBuffers, since no length can be given.
    Scheduler_->AddScheduleMessage(task, CObject(CString(ScheduleMessageKey::CircularDependencies)),
                                   ECircularDependency::FormatCircularDependencyMessage(task, e), Severity_Fatal);
    throw;
  }
}

// Looks for a buffer in three steps: one linked behind the chain's ends, then any project buffer
// of the project, then a new one. A buffer that is found keeps its duration; only a new one is
// sized, at half the chain's work, so 40 hours of work give 20.
void TCCBufferManager::InsertProjectBuffer(const ProjectChain& chain) {
  Ref<ITask> buffer = LinkedProjectBuffer(chain);
  // The chain moved since the buffer was made (a task added behind it, a duration changed):
  // the project's buffer is still this chain's.
  if (!buffer) buffer = ProjectBufferOf(chain.Project);
  if (!buffer) {
    const Ref<ITask>& last = chain.Ends.back().Task;
    buffer = chain.Project->AddNew(last, InsertPosition(2));
    buffer->set_Description(ZelqoResources::ProjectBuffer());
    buffer->set_TaskType(TaskType(TaskType::ProjectBuffer));
    buffer->set_Duration(Half(chain.Work));
    chain.Project->EndEditTask(buffer);
    BuffersCreated_->Add(CObject(buffer));
  }
  // All tasks that end last must lead into the buffer, not just the one it was inserted at. A
  // reused buffer may have some of these links already, and those are skipped.
  for (const ChainEnd& end : chain.Ends) {
    if (internal::FindLink(chain.Project, end.Task, buffer)) continue;
    chain.Project->GetPredecessors(CObject(buffer))->Add(Link(end.Task, buffer, CTimeSpan()));
  }
}

Ref<ITask> TCCBufferManager::LinkedProjectBuffer(const ProjectChain& chain) {
  Ref<ITask> buffer;
  for (const ChainEnd& end : chain.Ends) {
    Ref<ITaskDependencyList> successors = end.Information->get_Successors();
    for (int32_t i = 0; successors && i < successors->Count(); ++i) {
      Ref<ITask> successor = successors->get_Item_dependency(i)->get_Successor();
      if (IsProjectBuffer(successor)) {
        buffer = successor;
        // Leaves the inner loop only: the remaining ends are still searched, and a buffer found at
        // a later end replaces this one.
        break;
      }
    }
  }
  return buffer;
}

// Takes the first project buffer in the order of the task list, whether or not it has links.
Ref<ITask> TCCBufferManager::ProjectBufferOf(const Ref<IProject>& project) {
  Ref<ITaskList> tasks = project->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i)
    if (IsProjectBuffer(tasks->get_Item_task(i))) return tasks->get_Item_task(i);
  return nullptr;
}

// Goes by the type in the run's information and not by the task's own, so a null task or one
// without an information gives false.
bool TCCBufferManager::IsProjectBuffer(const Ref<ITask>& task) {
  Ref<ITaskScheduleInformation> information = task ? Scheduler_->TaskInformation(task) : nullptr;
  return information && information->get_TaskType().ToInteger() == TaskType::ProjectBuffer;
}

// Works in two passes. A link's ends can be bound only when both have informations, and a link may
// join a buffer to a task at either side, so all buffers are loaded first.
void TCCBufferManager::LoadCreatedBuffers() {
  auto* sorter = dynamic_cast<TTaskSorter*>(TaskSorter_.get());
  for (int32_t i = 0; i < BuffersCreated_->Count(); ++i) {
    Ref<ITask> buffer = BuffersCreated_->get_Item_task(i);
    Ref<IProject> project = buffer->get_Project();
    const CObject id = buffer->get_ID();
    // A buffer without an ID is loaded under an empty string in place of its ID.
    TaskLoader_->LoadTask(id.IsNull() ? CString() : id.ToString(), Scheduler_, project, project->get_Window(), buffer,
                          -1);
    // Project buffers go to the front of the sorted list, each ahead of the one before: A and then
    // B leave B, A at the head. Feeding buffers are not inserted here.
    if (buffer->get_TaskType().ToInteger() == TaskType::ProjectBuffer && sorter && sorter->get_SortedList())
      sorter->get_SortedList()->Insert(0, CObject(buffer));
  }
  // The run resolved its links when it loaded the projects: the new ones bind the last
  // phase only once both ends know them.
  for (const Ref<ITaskDependency>& link : LinksCreated_) {
    Ref<ITaskScheduleInformation> before = Scheduler_->TaskInformation(link->get_Predecessor());
    Ref<ITaskScheduleInformation> after = Scheduler_->TaskInformation(link->get_Successor());
    // A link with an end that the run doesn't know is left unbound in the run; it stays in the
    // project.
    if (!before || !after) continue;
    before->AddSuccessor(link);
    after->AddPredecessor(link);
  }
}

// Makes a finish-start link and notes it for LoadCreatedBuffers, but doesn't add it to a project:
// that is up to the caller. Links made in any other way would not be bound in this run.
Ref<ITaskDependency> TCCBufferManager::Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor,
                                            const CTimeSpan& lag) {
  Ref<ITaskDependency> link = Factory::Instance()->CreateTaskDependency(CObject(), CObject(predecessor),
                                                                        CObject(successor), DependencyType(), lag);
  // The ends are set as task objects as well, because LoadCreatedBuffers reads them back from the
  // link to find their informations.
  link->set_Predecessor(predecessor);
  link->set_Successor(successor);
  LinksCreated_.push_back(link);
  return link;
}

}  // namespace zelqo
