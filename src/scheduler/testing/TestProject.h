// Test helper: a project of the model with tasks in an outline and links between them,
// built in a line each.
//
//   TestProject p(1);
//   Ref<ITask> summary = p.Task(), a = p.Task(summary), b = p.Task(summary);
//   p.Link(a, b);                                // finish-start, no lag
//   engine->Load(loader, p.Project);
//
//   p.ReadyToSchedule(window, model.Application);
//   p.Require(a, nullptr, press, Hours(4));    // a needs the press for four hours
//
// Tasks take the project's own negative IDs. The project holds its tasks; the test holds the
// project.
#pragma once

#include "framework/system/CTimeSpan.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo::testing {

class TestProject {
 public:
  // Task IDs count down from -1000 x id, so tasks of different projects never share one.
  explicit TestProject(int64_t id) {
    Model->set_ID(CObject(id));
    Model->set_NextID(static_cast<int32_t>(-1000 * id));
  }
  // An application holds its projects: the project lets go of it first.
  ~TestProject() { Project->set_Application(nullptr); }
  TestProject(const TestProject&) = delete;
  TestProject& operator=(const TestProject&) = delete;

  // In the Scheduling status over window, and of application where one is given.
  void ReadyToSchedule(const TimeInterval& window, const Ref<IScheduleApplication>& application = nullptr) {
    Project->set_Status(StatusCode(StatusCode::Scheduling));
    Project->set_Window(window);
    if (application) Project->set_Application(application);
  }

  // A committed task, last among the children of parent (top level without one), with the
  // given estimate.
  Ref<ITask> Task(const Ref<ITask>& parent = nullptr, const CTimeSpan& duration = CTimeSpan::Create(1, 0, 0)) {
    Ref<ITask> location = parent;
    InsertPosition position(parent ? 3 : 2);
    Ref<ITaskList> children = parent ? parent->GetChildren() : nullptr;
    if (children && children->Count() > 0) {
      location = children->get_Item_task(children->Count() - 1);
      position = InsertPosition(2);
    }
    Ref<ITask> t = Model->AddNew(location, position);
    Model->EndEditTask(t);
    t->set_Duration(duration);
    return t;
  }

  Ref<ITaskDependency> Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor,
                            DependencyType relation = DependencyType(), const CTimeSpan& lag = CTimeSpan()) {
    Ref<ITaskDependency> d = Factory::Instance()->CreateTaskDependency(CObject(--NextLinkID_), CObject(predecessor),
                                                                       CObject(successor), relation, lag);
    Model->get_DependencyManager()->Add(d);
    return d;
  }

  // A requirement of task for one unit of resource, or else of any capable one of cls, in the
  // project's list. IDs count up from 1 unless one is given.
  Ref<IS95ResourceRequirementByClass> Require(const Ref<ITask>& task, const Ref<IS95ResourceClass>& cls,
                                              const Ref<IS95Resource>& resource, const CTimeSpan& duration,
                                              int64_t id = 0) {
    Ref<IS95ResourceRequirementByClass> r =
        Query<IS95ResourceRequirementByClass>(Factory::Instance()->CreateS95ResourceRequirement(
            CObject(id ? id : ++LastRequirementID_), CObject(task), cls, resource));
    r->set_Units(1.0);
    r->set_Duration(duration);
    Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements())->Add(Ref<IResourceRequirement>(r));
    return r;
  }

  Ref<TProjectDataModel> Model = MakeRef<TProjectDataModel>();
  Ref<IProject> Project = Model;

 private:
  int64_t NextLinkID_ = 0;
  int64_t LastRequirementID_ = 0;
};

// The link predecessor -> successor of project, null when there is none. A link may know its
// predecessor by ID only.
inline Ref<ITaskDependency> LinkOf(const Ref<IProject>& project, const Ref<ITask>& predecessor,
                                   const Ref<ITask>& successor) {
  Ref<ITaskDependencyList> predecessors = project->FindPredecessors(CObject(successor));
  for (int32_t i = 0; predecessors && i < predecessors->Count(); ++i) {
    Ref<ITaskDependency> d = predecessors->get_Item_dependency(i);
    Ref<ITask> from = d->get_Predecessor();
    if (!from) from = Query<ITask>(d->get_PredecessorID().ToInterface());
    if (from && from->get_ID() == predecessor->get_ID()) return d;
  }
  return nullptr;
}

}  // namespace zelqo::testing
