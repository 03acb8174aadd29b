// The service client's pending local updates, their exchange through "ApplyUpdates" and the
// merge of answered, loaded and pushed update structs (updates/).
#include "framework/system/CException.h"
#include "remote/contract/ZelqoServiceException.h"
#include "remote/client/TRemoteData.h"
#include "remote/updates/ServerUpdateMerge.h"

namespace zelqo {

Ref<IList> TRemoteData::ApplyLocalUpdates() {
  OperationHold hold(*this);
  try {
    return Updates_.Exchange(
        [&](const Ref<contract::UpdateableObjectArray>& updates) {
          return WithSession([&] { return Zelqo()->ApplyUpdates(updates); });
        });
  } catch (const EROException& error) {
    // The queue stays for the next save: the user's edits are not lost with the box. Once the
    // service answers again, the receiver says so, and what waited can go.
    if (!dynamic_cast<const contract::ZelqoServiceException*>(&error)) ServerUpdates.NoteUnansweredCall();
    ShowServerError(error);
    return nullptr;
  }
}

void TRemoteData::MergeServerUpdates(const Ref<IServerUpdateHandler>& handler, const Ref<IList>& updates) {
  if (!handler) throw ArgumentNullException(CString(u"handler"));
  OperationHold hold(*this);
  zelqo::MergeServerUpdates(*handler, updates);
}

void TRemoteData::ClearUpdates() { Updates_.Clear(); }

bool TRemoteData::HasPendingUpdates() { return Updates_.HasPending(); }

void TRemoteData::AddCalendarUpdate(const Ref<ICalendar>& calendar, ListChangedType kind) {
  Updates_.AddCalendar(calendar, kind);
}

void TRemoteData::AddProjectUpdate(const Ref<IProject>& project, ListChangedType kind) {
  Updates_.AddProject(project, kind);
}

void TRemoteData::AddTaskUpdate(const Ref<ITask>& task, ListChangedType kind) { Updates_.AddTask(task, kind); }

void TRemoteData::AddDependencyUpdate(const Ref<ITaskDependency>& dependency, ListChangedType kind) {
  Updates_.AddDependency(dependency, kind);
}

void TRemoteData::AddResourceClassUpdate(const Ref<IS95ResourceClass>& resourceClass, ListChangedType kind) {
  Updates_.AddResourceClass(resourceClass, kind);
}

void TRemoteData::AddResourceUpdate(const Ref<IResource>& resource, ListChangedType kind) {
  Updates_.AddResource(resource, kind);
}

void TRemoteData::AddResourceRequirementUpdate(const Ref<IResourceRequirement>& requirement, ListChangedType kind) {
  Updates_.AddResourceRequirement(requirement, kind);
}

void TRemoteData::AddResourceRequirementPropertyUpdate(const Ref<IResourceRequirement>& requirement,
                                                       const Ref<IS95ResourceRequirementProperty>&, ListChangedType) {
  // The conditions travel inside the requirement's struct.
  Updates_.AddResourceRequirementProperty(requirement);
}

void TRemoteData::AddUnitOfMeasureUpdate(const Ref<IUnitOfMeasure>& unit, ListChangedType kind) {
  Updates_.AddUnitOfMeasure(unit, kind);
}

}  // namespace zelqo
