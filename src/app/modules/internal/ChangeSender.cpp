/*
 * Turns cached change records into updates queued on the remote client. The constructor copies the
 * cache into Records_ and indexes the positions by kind and ID; Send then routes a record to the
 * handler for its class, which marks the object's later records and queues either the project's
 * present object or a deletion. A task whose new parent is still unsent lands in Skipped_ for
 * RetrySkipped. RecordsToKeep reads those marks and Skipped_, so it has to run after the sending
 * and before ReleaseRecords empties Records_.
 */
#include "app/modules/internal/ChangeSender.h"

#include <algorithm>

#include "framework/threading/EventPump.h"
#include "remote/mapping/WireValues.h"

namespace zelqo::internal {

namespace {

const std::vector<int32_t> NoPositions;

}  // namespace

Ref<ITask> LiveTaskOf(const Ref<IProject>& project, const CObject& key) {
  if (key.GetKind() != System_Interface) return project->Lookup(key);
  Ref<ITask> task = Query<ITask>(key.ToInterface());
  return task ? project->Lookup(task->get_ID()) : nullptr;
}

ChangeSender::ChangeSender(const Ref<CArrayList>& cache, const Ref<IProject>& project, const Ref<IRemoteData>& remote)
    : Project_(project), Remote_(remote) {
  const int32_t count = cache->Count();
  Records_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    LetEventsThrough();
    Ref<DataUpdate> record = Ref<DataUpdate>::Retain(AsDataUpdate(cache->get_Item(i)));
    // Null and project records are stored too, so that a position here equals the index in the
    // cache; they stay out of Index_.
    Records_.push_back(record);
    if (!record || record->Kind() == UpdateKind::Project) continue;
    const Key key = KeyOf(*record);
    // Positions are appended in ascending order, which the binary searches in MarkLater and
    // DeletedFrom depend on.
    Index_[key].push_back(i);
    // Collected before anything is sent, so a link's deletion at position 3 is recognised even
    // when its task's deletion stands at 8. Negative IDs are left out, as the service has not
    // stored such a task.
    if (key.Kind == UpdateKind::Task && key.ID >= 0 && record->get_ChangedType() == ListChangedType::ItemDeleted)
      DeletedTaskIDs_.insert(key.ID);
  }
}

bool ChangeSender::GoesWithDeletedTask(const CObject& task) const {
  if (task.IsNull()) return false;
  if (task.GetKind() != System_Interface) return DeletedTaskIDs_.contains(ToWireID(task));
  Ref<ITask> named = Query<ITask>(task.ToInterface());
  return named && DeletedTaskIDs_.contains(ToWireID(named->get_ID()));
}

void ChangeSender::ReleaseRecords() {
  Index_.clear();
  while (!Records_.empty()) {
    Records_.pop_back();
    LetEventsThroughWhileFreeing();
  }
}

ChangeSender::Key ChangeSender::KeyOf(DataUpdate& record) { return Key{record.Kind(), ToWireID(record.Key())}; }

ListChangedType ChangeSender::AddedOrChanged(const CObject& id) {
  // A negative ID marks an object the service has not stored: -3 gives ItemAdded, 0 and 12 give
  // ItemChanged.
  return ToWireID(id) < 0 ? ListChangedType::ItemAdded : ListChangedType::ItemChanged;
}

const std::vector<int32_t>& ChangeSender::PositionsOf(const Key& key) const {
  auto found = Index_.find(key);
  return found == Index_.end() ? NoPositions : found->second;
}

bool ChangeSender::MarkLater(const Key& key, int32_t position) {
  const std::vector<int32_t>& positions = PositionsOf(key);
  // The walk starts at position itself, so the caller's record is marked as well. With positions
  // 2, 5 and 9 and a deletion at 5, a call for 2 marks 2 and 5 and returns true; 9 stays open for
  // its own Send.
  for (auto it = std::lower_bound(positions.begin(), positions.end(), position); it != positions.end(); ++it) {
    DataUpdate& record = *Records_[static_cast<size_t>(*it)];
    record.set_IsHandled(true);
    if (record.get_ChangedType() == ListChangedType::ItemDeleted) return true;
  }
  return false;
}

// Looks without marking, so SendTask can still put the record off and RecordsToKeep can ask
// without altering a record.
bool ChangeSender::DeletedFrom(const Key& key, int32_t position) const {
  const std::vector<int32_t>& positions = PositionsOf(key);
  for (auto it = std::lower_bound(positions.begin(), positions.end(), position); it != positions.end(); ++it)
    if (Records_[static_cast<size_t>(*it)]->get_ChangedType() == ListChangedType::ItemDeleted) return true;
  return false;
}

void ChangeSender::SendProjectRecord() {
  for (const Ref<DataUpdate>& record : Records_) {
    if (!record || record->Kind() != UpdateKind::Project) continue;
    Remote_->AddProjectUpdate(Project_, AddedOrChanged(Project_->get_ID()));
    return;
  }
}

void ChangeSender::Send(int32_t position) {
  DataUpdate* record = Records_[static_cast<size_t>(position)].get();
  if (!record || record->get_IsHandled()) return;
  if (auto* task = dynamic_cast<TaskUpdate*>(record)) {
    if (!SendTask(*task, position)) Skipped_.push_back(position);
  } else if (auto* dependency = dynamic_cast<TaskDependencyUpdate*>(record)) {
    SendDependency(*dependency, position);
  } else if (auto* requirement = dynamic_cast<ResourceRequirementUpdate*>(record)) {
    SendRequirement(*requirement, position);
  } else if (auto* property = dynamic_cast<ResourceRequirementPropertyUpdate*>(record)) {
    SendRequirementProperty(*property, position);
  }
}

void ChangeSender::RetrySkipped() {
  std::vector<int32_t> skipped;
  // Send appends to Skipped_ again when a parent is still unsent, so the loop runs over a list of
  // its own.
  skipped.swap(Skipped_);
  for (int32_t position : skipped) {
    // A later record of the same task may have sent it meanwhile.
    DataUpdate& record = *Records_[static_cast<size_t>(position)];
    // With the task's records at 4 and 7 and its new parent's at 6, 4 is skipped and 7 sends the
    // task, marking from 7 on; 4 is closed here instead of being sent a second time.
    if (SentTaskIDs_.contains(KeyOf(record).ID)) {
      record.set_IsHandled(true);
      continue;
    }
    Send(position);
  }
}

std::vector<CObject> ChangeSender::RecordsToKeep(const std::set<UpdatedObject>& refused) const {
  std::vector<bool> keep(Records_.size(), false);
  for (int32_t position : Skipped_)
    keep[static_cast<size_t>(position)] = !Records_[static_cast<size_t>(position)]->get_IsHandled();
  if (!refused.empty()) {
    for (size_t i = 0; i < Records_.size(); ++i) {
      DataUpdate* record = Records_[i].get();
      if (!record || !refused.contains(SentObjectOf(*record, Project_->get_ID()))) continue;
      // A condition's or the project's record is never a deletion of what was refused.
      const bool deletion = record->Kind() != UpdateKind::Project && record->Kind() != UpdateKind::RequirementProperty &&
                            DeletedFrom(KeyOf(*record), 0);
      // The look for a deletion began at position 0, so with an edit at 1 and the deletion at 5 of
      // a refused task, neither is kept.
      if (!deletion) keep[i] = true;
    }
  }
  std::vector<CObject> kept;
  for (size_t i = 0; i < Records_.size(); ++i)
    if (keep[i]) kept.push_back(CObject(Ref<IDataUpdate>(Records_[i])));
  return kept;
}

bool ChangeSender::SendTask(TaskUpdate& record, int32_t position) {
  const Key key = KeyOf(record);
  if (DeletedFrom(key, position)) {
    // The ID is entered for a deletion too, so that RetrySkipped closes earlier records of the
    // task that were skipped.
    SentTaskIDs_.insert(key.ID);
    MarkLater(key, position);
    // A task created and deleted between two saves has a negative ID and queues nothing.
    if (key.ID >= 0) Remote_->AddTaskUpdate(record.Task(), ListChangedType::ItemDeleted);
    return true;
  }
  Ref<ITask> live = Project_->Lookup(record.Key());
  if (!live) {
    // Gone from the project without a deletion record: nothing left to send.
    MarkLater(key, position);
    return true;
  }
  if (Ref<ITask> parent = Project_->GetParentTask(live)) {
    const CObject parentID = parent->get_ID();
    // A parent with a positive ID is known to the service and needs no wait. With a new parent -2
    // unsent, false is returned before any record of the child is marked, so the retry still finds
    // it open.
    if (!parentID.IsNull() && ToWireID(parentID) <= 0 && !SentTaskIDs_.contains(ToWireID(parentID))) return false;
  }
  // Has to follow the parent check: RetrySkipped takes an ID in this set as sent and would close
  // the record with nothing queued.
  SentTaskIDs_.insert(key.ID);
  MarkLater(key, position);
  Remote_->AddTaskUpdate(live, AddedOrChanged(live->get_ID()));
  return true;
}

void ChangeSender::SendDependency(TaskDependencyUpdate& record, int32_t position) {
  const Key key = KeyOf(record);
  Ref<ITaskDependency> dependency = record.get_TaskDependency();
  if (MarkLater(key, position)) {
    if (key.ID >= 0 && !GoesWithDeletedTask(dependency->get_SuccessorID()) &&
        !GoesWithDeletedTask(dependency->get_PredecessorID()))
      Remote_->AddDependencyUpdate(dependency, ListChangedType::ItemDeleted);
    return;
  }
  // The dependency lists are keyed by the successor task itself.
  Ref<ITask> successor = LiveTaskOf(Project_, dependency->get_SuccessorID());
  Ref<ITaskDependencyList> predecessors = successor ? Project_->FindPredecessors(CObject(successor)) : nullptr;
  for (int32_t i = 0; predecessors && i < predecessors->Count(); ++i) {
    Ref<ITaskDependency> live = predecessors->get_Item_dependency(i);
    // The project's own link is sent, so its present values go rather than the record's; a link no
    // longer in the list ends the loop with nothing queued.
    if (ToWireID(live->get_ID()) != key.ID) continue;
    Remote_->AddDependencyUpdate(live, AddedOrChanged(live->get_ID()));
    return;
  }
}

Ref<IResourceRequirement> ChangeSender::LiveRequirement(const Ref<IResourceRequirement>& requirement) const {
  // Its task's few requirements, not the project's whole list: one search per record over
  // tens of thousands of requirements made a save quadratic.
  Ref<IResourceRequirementList> requirements = Project_->TaskResourceRequirements(requirement->get_TaskID());
  const int32_t index = requirements ? requirements->IndexOf(CObject(requirement)) : -1;
  return index < 0 ? nullptr : requirements->get_Item_requirement(index);
}

void ChangeSender::SendRequirement(ResourceRequirementUpdate& record, int32_t position) {
  const Key key = KeyOf(record);
  Ref<IResourceRequirement> requirement = record.get_ResourceRequirement();
  if (MarkLater(key, position)) {
    if (key.ID >= 0 && !GoesWithDeletedTask(requirement->get_TaskID()))
      Remote_->AddResourceRequirementUpdate(requirement, ListChangedType::ItemDeleted);
    return;
  }
  if (Ref<IResourceRequirement> live = LiveRequirement(requirement))
    Remote_->AddResourceRequirementUpdate(live, AddedOrChanged(live->get_ID()));
}

void ChangeSender::SendRequirementProperty(ResourceRequirementPropertyUpdate& record, int32_t position) {
  // Marking comes before the early returns, so the condition's later records count as handled even
  // when nothing is queued.
  const bool deleted = MarkLater(KeyOf(record), position);
  // The conditions travel in the struct of the requirement as the project holds it now (an
  // edit in a grid puts a copy in its place). A requirement that went, here or at the other
  // client, sends nothing: its own deletion record goes alone, and one the service deleted
  // would be refused.
  Ref<IS95ResourceRequirementByClass> live =
      Query<IS95ResourceRequirementByClass>(LiveRequirement(record.get_ResourceRequirement()));
  if (!live) return;
  Ref<IS95ResourceRequirementProperty> property = record.get_ResourceRequirementProperty();
  if (deleted) {
    if (ToWireID(live->get_ID()) >= 0)
      Remote_->AddResourceRequirementPropertyUpdate(live, property, ListChangedType::ItemDeleted);
    return;
  }
  Ref<IS95ResourceRequirementPropertyList> properties = live->get_RequirementProperties();
  Ref<IS95ResourceRequirementProperty> liveProperty = properties ? properties->FindByID(property->get_ID()) : nullptr;
  // The requirement's ID picks the change type, not the condition's: a condition of requirement -4
  // goes as ItemAdded, one of requirement 15 as ItemChanged.
  if (liveProperty) Remote_->AddResourceRequirementPropertyUpdate(live, liveProperty, AddedOrChanged(live->get_ID()));
}

}  // namespace zelqo::internal
