// ChangeSender: turns the records of a project data module's change cache into the service
// client's queued updates, in the cache's order. A record is sent once for all later records
// of the same object: those are marked handled, up to and including a deletion of it.
//
//   ChangeSender sender(cache, project, remote);
//   sender.SendProjectRecord();
//   for (int32_t p = 0; p < sender.Count(); ++p) sender.Send(p);
//   sender.RetrySkipped();          // children of new parents queued after their parents
//   ... the exchange ...
//   sender.RecordsToKeep(refused);  // what the next save must send again
//   sender.ReleaseRecords();        // after the cache has dropped those not kept
//
// The records are indexed by class and key when the sender is made, so marking and the look
// for a later deletion visit only the records of that object. A stored task's deletion takes
// its links and requirements with it at the service: their own deletions are not sent (the
// service would refuse them as naming nothing stored).
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/modules/UpdateRecords.h"
#include "framework/collections/CArrayList.h"
#include "projectmodel/ProjectInterfaces.h"
#include "remote/RemoteData.h"

namespace zelqo::internal {

// The project's own task for a key of a dependency (the task itself, or an ID).
Ref<ITask> LiveTaskOf(const Ref<IProject>& project, const CObject& key);

class ChangeSender {
 public:
  ChangeSender(const Ref<CArrayList>& cache, const Ref<IProject>& project, const Ref<IRemoteData>& remote);

  int32_t Count() const noexcept { return static_cast<int32_t>(Records_.size()); }
  // Queues the first project record, if any: inserted for a new project, else changed.
  void SendProjectRecord();
  // Queues the record at position unless it is handled; a task whose new parent was not
  // sent yet is skipped.
  void Send(int32_t position);
  // Sends the skipped records again, in order; those still skipped stay skipped.
  void RetrySkipped();
  // The records to keep after an answered save, in their order: those skipped, and those of
  // an object the service refused, unless what went for it was its deletion (its newer
  // version comes back, and a deletion resent on the old version would be refused again).
  std::vector<CObject> RecordsToKeep(const std::set<UpdatedObject>& refused) const;
  // Lets the records go one by one, letting the windows' events through between them
  // (LetEventsThrough): those the cache no longer holds are freed, which takes a good part of
  // a second for a new project of tens of thousands of tasks. Count() is 0 afterwards.
  void ReleaseRecords();

 private:
  struct Key {
    UpdateKind Kind;
    int64_t ID;
    friend bool operator==(const Key& a, const Key& b) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const noexcept {
      return std::hash<int64_t>()(key.ID) * 31u + static_cast<size_t>(key.Kind);
    }
  };

  // Marks the records of the same object from position on; true when the walk met its
  // deletion (and stopped there).
  bool MarkLater(const Key& key, int32_t position);
  bool DeletedFrom(const Key& key, int32_t position) const;
  static Key KeyOf(DataUpdate& record);
  const std::vector<int32_t>& PositionsOf(const Key& key) const;
  // False when the record must wait for its task's parent.
  bool SendTask(TaskUpdate& record, int32_t position);
  void SendDependency(TaskDependencyUpdate& record, int32_t position);
  // The project's requirement of the same ID as requirement; null when it holds none.
  Ref<IResourceRequirement> LiveRequirement(const Ref<IResourceRequirement>& requirement) const;
  void SendRequirement(ResourceRequirementUpdate& record, int32_t position);
  void SendRequirementProperty(ResourceRequirementPropertyUpdate& record, int32_t position);
  static ListChangedType AddedOrChanged(const CObject& id);
  // The task (named by itself or by its ID) is a stored one whose deletion this save sends.
  bool GoesWithDeletedTask(const CObject& task) const;

  std::vector<Ref<DataUpdate>> Records_;
  std::unordered_map<Key, std::vector<int32_t>, KeyHash> Index_;
  std::unordered_set<int64_t> SentTaskIDs_;
  std::unordered_set<int64_t> DeletedTaskIDs_;
  std::vector<int32_t> Skipped_;
  Ref<IProject> Project_;
  Ref<IRemoteData> Remote_;
};

}  // namespace zelqo::internal
