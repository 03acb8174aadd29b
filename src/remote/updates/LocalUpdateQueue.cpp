#include "remote/updates/LocalUpdateQueue.h"

#include <utility>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "framework/threading/EventPump.h"
#include "remote/mapping/StructWriters.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/RequireInterface.h"
#include "remote/updates/UpdateStates.h"

namespace zelqo {

namespace {

// The sent structs go one by one, the windows getting their events in between
// (LetEventsThrough): a new project's hundred thousand and more take a good part of a second
// to free. Structs that another holder still reads (an in-process service keeps what it
// received) stay as they are.
void ReleaseSent(Ref<contract::UpdateableObjectArray> sent) {
  if (sent->GetRefCount() != 1) return;
  for (int32_t i = sent->get_Count() - 1; i >= 0; --i) {
    sent->set_Items(i, nullptr);
    LetEventsThroughWhileFreeing();
  }
}

}  // namespace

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
  // A new set: an emptied one keeps a bucket for every requirement it held.
  QueuedRequirementIDs_ = {};
}

Ref<IList> LocalUpdateQueue::Exchange(const SendUpdates& send) {
  ServerUpdates_ = nullptr;
  if (!HasPending()) throw CException(CString(u"No updates pending"));
  ServerUpdates_ = send(LocalUpdates_);
  // Only an answer means the service has the updates; until then they stay queued.
  Ref<contract::UpdateableObjectArray> sent = std::exchange(LocalUpdates_, nullptr);
  QueuedRequirementIDs_ = {};
  Ref<IList> answer;
  if (ServerUpdates_) {
    answer = MakeRef<CArrayList>();
    for (int32_t i = 0; i < ServerUpdates_->get_Count(); ++i) answer->Add(CObject(ServerUpdates_->get_Items(i)));
  }
  ReleaseSent(std::move(sent));
  return answer;
}

}  // namespace zelqo
