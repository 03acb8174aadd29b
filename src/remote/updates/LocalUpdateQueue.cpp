#include "remote/updates/LocalUpdateQueue.h"

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "remote/mapping/StructWriters.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/RequireInterface.h"
#include "remote/updates/UpdateStates.h"

namespace zelqo {

void LocalUpdateQueue::Append(const Ref<contract::UpdateableObject>& wire, ListChangedType kind) {
  wire->set_State(ChangeKindToWireState(kind));
  if (!LocalUpdates_) LocalUpdates_ = MakeRef<contract::UpdateableObjectArray>();
  LocalUpdates_->Add(wire);
}

bool LocalUpdateQueue::ContainsResourceRequirement(int64_t id) const {
  return QueuedRequirementIDs_.contains(id);
}

void LocalUpdateQueue::AddCalendar(const Ref<ICalendar>& calendar, ListChangedType kind) {
  Append(WriteCalendar(calendar), kind);
}

void LocalUpdateQueue::AddProject(const Ref<IProject>& project, ListChangedType kind) {
  Append(WriteProject(project), kind);
}

void LocalUpdateQueue::AddTask(const Ref<ITask>& task, ListChangedType kind) { Append(WriteTask(task), kind); }

void LocalUpdateQueue::AddDependency(const Ref<ITaskDependency>& dependency, ListChangedType kind) {
  Append(WriteDependency(dependency), kind);
}

void LocalUpdateQueue::AddResourceClass(const Ref<IS95ResourceClass>& resourceClass, ListChangedType kind) {
  Append(WriteResourceClass(resourceClass), kind);
}

void LocalUpdateQueue::AddResource(const Ref<IResource>& resource, ListChangedType kind) {
  Append(WriteResource(internal::RequireInterface<IS95Resource>(resource)), kind);
}

void LocalUpdateQueue::AddResourceRequirement(const Ref<IResourceRequirement>& requirement, ListChangedType kind) {
  const int64_t id = ToWireID(requirement->get_ID());
  if (ContainsResourceRequirement(id)) return;
  Append(WriteResourceRequirement(requirement), kind);
  QueuedRequirementIDs_.insert(id);
}

void LocalUpdateQueue::AddResourceRequirementProperty(const Ref<IResourceRequirement>& requirement) {
  AddResourceRequirement(requirement, ListChangedType::ItemChanged);
}

void LocalUpdateQueue::AddUnitOfMeasure(const Ref<IUnitOfMeasure>& unit, ListChangedType kind) {
  Append(WriteUnitOfMeasure(unit), kind);
}

bool LocalUpdateQueue::HasPending() const { return LocalUpdates_ && LocalUpdates_->get_Count() > 0; }

void LocalUpdateQueue::Clear() {
  LocalUpdates_ = nullptr;
  ServerUpdates_ = nullptr;
  QueuedRequirementIDs_.clear();
}

Ref<IList> LocalUpdateQueue::Exchange(const SendUpdates& send) {
  ServerUpdates_ = nullptr;
  if (!HasPending()) throw CException(CString(u"No updates pending"));
  ServerUpdates_ = send(LocalUpdates_);
  // Only an answer means the service has the updates; until then they stay queued.
  LocalUpdates_ = nullptr;
  QueuedRequirementIDs_.clear();
  if (!ServerUpdates_) return nullptr;
  Ref<IList> answer = MakeRef<CArrayList>();
  for (int32_t i = 0; i < ServerUpdates_->get_Count(); ++i) answer->Add(CObject(ServerUpdates_->get_Items(i)));
  return answer;
}

}  // namespace zelqo
