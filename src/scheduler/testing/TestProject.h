// Test helper: a project of the model with tasks in an outline and links between them,
// built in a line each.
//
//   TestProject p(1);
//   Ref<ITask> summary = p.Task(), a = p.Task(summary), b = p.Task(summary);
//   p.Link(a, b);                                // finish-start, no lag
//   engine->Load(loader, p.Project);
//
// Tasks take the project's own negative IDs. The project holds its tasks; the test holds the
// project.
#pragma once

#include "framework/system/CTimeSpan.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::testing {

class TestProject {
 public:
  // Task IDs count down from -1000 x id, so tasks of different projects never share one.
  explicit TestProject(int64_t id) {
    Model->set_ID(CObject(id));
    Model->set_NextID(static_cast<int32_t>(-1000 * id));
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

  Ref<TProjectDataModel> Model = MakeRef<TProjectDataModel>();
  Ref<IProject> Project = Model;

 private:
  int64_t NextLinkID_ = 0;
};

}  // namespace zelqo::testing
