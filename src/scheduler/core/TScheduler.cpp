#include "scheduler/core/TScheduler.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "framework/collections/FlatIndex.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TProjectList.h"
#include "projectmodel/internal/ItemCast.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/ScheduleMessage.h"
#include "scheduler/core/TProjectScheduleInformation.h"
#include "scheduler/core/TaskScheduleInformationCollections.h"

namespace zelqo {

namespace {

// A dependency end as a task: null is an internal error, a value that is no interface the
// value's cast error, an interface that is no task InvalidCastException.
Ref<ITask> EndTask(const CObject& key) {
  Ref<ITask> task = internal::CastItem<ITask>(key);
  ZELQO_ASSERT(task);
  return task;
}

// -1 tick is the no-interval value; a zero interval, which nothing could be divided by, is
// taken as none too.
bool HasNoInterval(const CTimeSpan& interval) { return interval.Ticks() == -1 || interval.Ticks() == 0; }

}  // namespace

TScheduler::TScheduler()
    : ScheduleData_(MakeRef<TTaskScheduleInformationDictionary>()),
      Now_(CDateTime::Now()),
      ScheduleMessageList_(MakeRef<TScheduleMessages>()) {}

Ref<IProjectScheduleInformation> TScheduler::ProjectInformation(const Ref<IProject>& project) {
  return Projects_ ? Projects_->get_Item_information(project) : nullptr;
}

Ref<ITaskScheduleInformation> TScheduler::TaskInformation(const Ref<ITask>& task) {
  Ref<ITaskScheduleInformation> information;
  ScheduleData_->TryGetValue(task, information);
  return information;
}

Ref<IScheduleMessageDelegate> TScheduler::get_ScheduleMessages() {
  if (!ScheduleMessages_) ScheduleMessages_ = MakeRef<ScheduleMessagesDelegate>();
  return ScheduleMessages_;
}

Ref<IScheduleProgressDelegate> TScheduler::get_ScheduleProgress() {
  if (!ScheduleProgress_) ScheduleProgress_ = MakeRef<ScheduleProgressDelegate>();
  return ScheduleProgress_;
}

Ref<ITaskRescheduledDelegate> TScheduler::get_TaskRescheduled() {
  if (!TaskRescheduled_) TaskRescheduled_ = MakeRef<TaskRescheduledDelegate>();
  return TaskRescheduled_;
}

bool TScheduler::DoScheduleProgress(int32_t phase, int32_t position, int32_t maxPos) {
  // The engine's loops report here every few tasks: the window that runs it repaints.
  LetEventsThrough();
  if (!ScheduleProgress_) return true;
  ScheduleProgressEventArgs args(phase, position, maxPos);
  ScheduleProgress_->Invoke(this, &args);
  return args.GetContinue();
}

bool TScheduler::DoTaskRescheduled(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  if (!TaskRescheduled_) return true;
  TaskRescheduledEventArgs args(task, information);
  TaskRescheduled_->Invoke(this, &args);
  return args.GetContinue();
}

void TScheduler::DoScheduleMessage(const Ref<IScheduleMessage>& message) {
  if (ScheduleMessages_) {
    ScheduleMessageEventArgs args(message);
    ScheduleMessages_->Invoke(this, &args);
  }
  if (message->get_Severity() == Severity_Fatal) throw EScheduleException(message->get_MessageText());
}

void TScheduler::AddScheduleMessage(const Ref<ITask>& task, const CObject& id, const CString& messageText,
                                    MessageSeverityFlag severity) {
  if (!ScheduleMessages_ && severity != Severity_Fatal) return;
  auto message = MakeRef<TScheduleMessage>(id);
  message->set_Task(task);
  message->set_MessageText(messageText);
  message->set_Severity(severity);
  DoScheduleMessage(message);
}

void TScheduler::Load(const Ref<ITaskLoader>& loader, const Ref<IProject>& project) {
  if (!project) throw ArgumentNullException(u"Project");
  Ref<IProjectList> projects = MakeRef<TProjectList>();
  projects->Add(CObject(project));
  Load(loader, projects);
}

void TScheduler::Load(const Ref<ITaskLoader>& loader, const Ref<IProjectList>& projects) {
  if (!loader) throw ArgumentNullException(u"Loader");
  Projects_ = MakeRef<TProjectScheduleInformationDictionary>();
  Ref<IProjectList> toLoad = projects;
  if (!toLoad) {
    if (!Application_) throw ArgumentNullException(u"Projects");
    toLoad = Application_->get_Projects();
  }
  for (int32_t i = 0; i < toLoad->Count(); ++i) {
    Ref<IProject> project = toLoad->get_Item_project(i);
    if (!project) throw ArgumentNullException(u"Projects");
    Projects_->set_Item_information(project, MakeRef<TProjectScheduleInformation>(project));
  }
  // Taken out first: the dictionary's enumerator must not outlive a change made meanwhile.
  std::vector<Ref<IProjectScheduleInformation>> informations;
  for (Ref<IEnumerator> e = Projects_->Values()->GetEnumerator(); e->MoveNext();)
    informations.push_back(internal::CastItem<IProjectScheduleInformation>(e->Current()));
  for (const auto& information : informations) loader->Load(Self(), information);
  for (const auto& information : informations) ResolveDependencies(information->get_Project());
}

void TScheduler::ResolveDependencies(const Ref<IProject>& project) {
  // What resolving asks of a link's end task, asked once per task object (found by the
  // end's key object): a task is at the end of several links, and resolving changes neither
  // a task's children nor the schedule data. Each answer is asked when first needed, as
  // the links ask for them one by one.
  struct End {
    Ref<ITask> Task;
    Ref<ITaskScheduleInformation> Information;
    int8_t HasChildren = -1;  // not asked yet
    bool InformationAsked = false;
  };
  std::deque<End> ends;
  FlatIndex<const void*, End*> byKey;
  auto endOf = [&](const CObject& key) -> End& {
    const void* object = key.GetKind() == System_Interface ? key.GetReference().get() : nullptr;
    if (object)
      if (End* const* found = byKey.Find(object)) return **found;
    End& end = ends.emplace_back(End{EndTask(key), nullptr, -1, false});
    if (object) byKey.Insert(object, &end);
    return end;
  };
  auto hasChildren = [](End& end) {
    if (end.HasChildren < 0) end.HasChildren = end.Task->HasChildren() ? 1 : 0;
    return end.HasChildren == 1;
  };
  auto information = [&](End& end) -> const Ref<ITaskScheduleInformation>& {
    if (!end.InformationAsked) {
      end.Information = TaskInformation(end.Task);
      end.InformationAsked = true;
    }
    return end.Information;
  };

  Ref<ITaskDependencyList> dependencies = project->get_Dependencies();
  for (int32_t i = 0; i < dependencies->Count(); ++i) {
    LetEventsThrough();
    Ref<ITaskDependency> dependency = dependencies->get_Item_dependency(i);
    End& predecessor = endOf(dependency->get_PredecessorID());
    End& successor = endOf(dependency->get_SuccessorID());
    if (hasChildren(predecessor) || hasChildren(successor)) {
      ExpandDependency(dependency, predecessor.Task, successor.Task);
      continue;
    }
    // A link to a task of a project that was not loaded binds nothing in this run.
    const Ref<ITaskScheduleInformation>& before = information(predecessor);
    const Ref<ITaskScheduleInformation>& after = information(successor);
    if (!before || !after) continue;
    dependency->set_Predecessor(predecessor.Task);
    dependency->set_Successor(successor.Task);
    before->AddSuccessor(dependency);
    after->AddPredecessor(dependency);
  }
}

void TScheduler::ExpandDependency(const Ref<ITaskDependency>& dependency, const Ref<ITask>& predecessor,
                                  const Ref<ITask>& successor) {
  // Depth first over both subtrees, predecessor side first, children in list order; an
  // explicit stack, so deep outlines cannot exhaust the call stack.
  std::vector<std::pair<Ref<ITask>, Ref<ITask>>> pending{{predecessor, successor}};
  while (!pending.empty()) {
    auto [p, s] = std::move(pending.back());
    pending.pop_back();
    const bool splitPredecessor = p->HasChildren();
    if (splitPredecessor || s->HasChildren()) {
      Ref<ITaskList> children = splitPredecessor ? p->GetChildren() : s->GetChildren();
      for (int32_t k = children->Count() - 1; k >= 0; --k) {
        Ref<ITask> child = children->get_Item_task(k);
        if (splitPredecessor)
          pending.emplace_back(child, s);
        else
          pending.emplace_back(p, child);
      }
      continue;
    }
    Ref<ITaskScheduleInformation> before = TaskInformation(p);
    Ref<ITaskScheduleInformation> after = TaskInformation(s);
    if (!before || !after) continue;
    Ref<ITaskDependency> link = Factory::Instance()->CreateTaskDependency(
        CObject(), CObject(p), CObject(s), dependency->get_Relation(), dependency->get_Lag());
    link->set_Predecessor(p);
    link->set_Successor(s);
    Ref<ITaskDependencyList> known = before->get_Successors();
    if (known && known->Contains(CObject(link))) continue;
    before->AddSuccessor(link);
    after->AddPredecessor(link);
  }
}

void TScheduler::Reset() {
  Results_ = ScheduleResult();
  MakeSpan_ = TimeInterval::Empty();
  Now_ = CDateTime::Now();
  ScheduleData_ = MakeRef<TTaskScheduleInformationDictionary>();
  ScheduleMessageList_ = MakeRef<TScheduleMessages>();
  Projects_ = nullptr;
  ScheduleOrder_ = nullptr;
}

CDateTime TScheduler::RoundStartDate(const CDateTime& value, const CTimeSpan& interval) {
  if (!(value < Now_)) return value;
  if (HasNoInterval(interval)) return Now_;
  const int64_t n = (Now_ - value).Ticks() / interval.Ticks();
  return n != 0 ? value + CTimeSpan::Create(n * interval.Ticks()) : value;
}

CDateTime TScheduler::RoundDate(const CDateTime& value, const CDateTime& midPoint, const CTimeSpan& interval) {
  if (HasNoInterval(interval)) return value;
  const auto n = static_cast<int32_t>((value - midPoint).Ticks() / interval.Ticks());
  return n != 0 ? midPoint + CTimeSpan::Create(int64_t{n} * interval.Ticks()) : midPoint;
}

void TScheduler::Sort(const Ref<ITaskSorter>& sorter, SortDirection mode) {
  if (!sorter) throw ArgumentNullException(u"Sorter");
  ScheduleOrder_ = nullptr;
  sorter->Sort(Self(), mode, ScheduleOrder_);
}

void TScheduler::Schedule(const Ref<ITaskScheduler>& taskScheduler) {
  if (!taskScheduler) throw ArgumentNullException(u"TaskScheduler");
  ZELQO_ASSERT(ScheduleOrder_);
  taskScheduler->Schedule(Self(), ScheduleOrder_);
}

bool TScheduler::IsMileStone(const Ref<ITaskScheduleInformation>& information) {
  return information->get_EstimatedTaskDuration().Ticks() == 0;
}

}  // namespace zelqo
