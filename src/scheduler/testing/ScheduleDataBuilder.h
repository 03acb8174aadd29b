// Test helper: an engine whose schedule data is filled by hand, with tasks named by text
// and links between their informations, for tests of what runs after loading.
//
//   ScheduleDataBuilder data;
//   Ref<ITask> a = data.Task(u"A", Hours(1)), b = data.Task(u"B", Hours(2));
//   data.Link(a, b);                    // a's successor, b's predecessor
//   sorter->Sort(data.Engine, SortDirection(1), order);
//
// Tasks belong to no project unless one is given; the builder holds the project.
#pragma once

#include <vector>

#include "framework/system/CTimeSpan.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo::testing {

class ScheduleDataBuilder {
 public:
  Ref<ITask> Task(const CObject& id, const CTimeSpan& estimate = CTimeSpan(), const Ref<IProject>& project = nullptr) {
    if (project) Projects_.push_back(project);
    Ref<ITask> task = Factory::Instance()->CreateTask(id, project);
    auto information = MakeRef<TTaskScheduleInformation>(CObject(task));
    information->set_EstimatedTaskDuration(estimate);
    information->set_Index(Engine->get_ScheduleData()->Count());
    Engine->get_ScheduleData()->Add(CObject(task), CObject(Ref<ITaskScheduleInformation>(information)));
    return task;
  }

  Ref<ITaskDependency> Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor) {
    Ref<ITaskDependency> d = Factory::Instance()->CreateTaskDependency(CObject(), CObject(predecessor),
                                                                       CObject(successor), DependencyType(), CTimeSpan());
    d->set_Predecessor(predecessor);
    d->set_Successor(successor);
    if (Ref<ITaskScheduleInformation> before = Engine->TaskInformation(predecessor)) before->AddSuccessor(d);
    if (Ref<ITaskScheduleInformation> after = Engine->TaskInformation(successor)) after->AddPredecessor(d);
    return d;
  }

  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& task) { return Engine->TaskInformation(task); }

 private:
  // Tasks do not hold their project: the projects go after the engine.
  std::vector<Ref<IProject>> Projects_;

 public:
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
};

}  // namespace zelqo::testing
