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
  if (!LocalUpdates_) return false;
  for (int32_t i = 0; i < LocalUpdates_->get_Count(); ++i) {
    Ref<contract::UpdateableObject> queued = LocalUpdates_->get_Items(i);
    if (queued && queued->get_ID() == id && dynamic_cast<contract::ResourceRequirement*>(queued.get())) return true;
  }
  return false;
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
  if (ContainsResourceRequirement(ToWireID(requirement->get_ID()))) return;
  Append(WriteResourceRequirement(requirement), kind);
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
}

Ref<IList> LocalUpdateQueue::Exchange(const SendUpdates& send) {
  ServerUpdates_ = nullptr;
  if (!HasPending()) throw CException(CString(u"No updates pending"));
  ServerUpdates_ = send(LocalUpdates_);
  // Only an answer means the service has the updates; until then they stay queued.
  LocalUpdates_ = nullptr;
  if (!ServerUpdates_) return nullptr;
  Ref<IList> answer = MakeRef<CArrayList>();
  for (int32_t i = 0; i < ServerUpdates_->get_Count(); ++i) answer->Add(CObject(ServerUpdates_->get_Items(i)));
  return answer;
}

}  // namespace zelqo
