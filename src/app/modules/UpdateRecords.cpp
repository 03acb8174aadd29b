/*
 * Compares change records by class and key, and maps a record to the object whose struct a save
 * must send.
 */
#include "app/modules/UpdateRecords.h"

#include "projectmodel/TaskInterfaces.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {

bool DataUpdate::Equals(const CObject& other) {
  DataUpdate* record = AsDataUpdate(other);
  if (record == this) return true;
  // Kinds are compared before keys because IDs of different classes may coincide. Project records
  // are ruled out here, since their null keys would not tell two of them apart.
  if (!record || record->Kind() != Kind() || Kind() == UpdateKind::Project) return false;
  return Key() == record->Key();
}

Ref<ITask> TaskUpdate::Task() { return Query<ITask>(DataRow_->get_Data().ToInterface()); }

CObject TaskUpdate::Key() {
  Ref<ITask> task = Task();
  return task ? task->get_ID() : CObject();
}

DataUpdate* AsDataUpdate(const CObject& element) {
  if (element.GetKind() != System_Interface) return nullptr;
  return dynamic_cast<DataUpdate*>(element.ToInterface().get());
}

UpdatedObject SentObjectOf(DataUpdate& record, const CObject& projectID) {
  if (record.Kind() == UpdateKind::Project) return {UpdateKind::Project, ToWireID(projectID)};
  // A condition on requirement 3 yields {Requirement, 3}, the same pair as a record of that
  // requirement itself.
  if (auto* property = dynamic_cast<ResourceRequirementPropertyUpdate*>(&record))
    return {UpdateKind::Requirement, ToWireID(property->get_ResourceRequirement()->get_ID())};
  return {record.Kind(), ToWireID(record.Key())};
}

}  // namespace zelqo
