// Finding a task's links among its project's dependencies, whose keys hold either a task's
// ID or the task itself.
#pragma once

#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::internal {

// The task a dependency key names in project; null when it names none.
Ref<ITask> TaskOfKey(const Ref<IProject>& project, const CObject& key);

// The link predecessor -> task of project; null when there is none.
Ref<ITaskDependency> FindLink(const Ref<IProject>& project, const Ref<ITask>& predecessor, const Ref<ITask>& task);

}  // namespace zelqo::internal
