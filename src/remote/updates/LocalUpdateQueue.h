// The queue of pending local updates and the answer of the last exchange, as the service
// client keeps them: each queued change becomes an update struct (the writers of mapping/),
// and Exchange sends them all at once.
//
//   queue.AddTask(task, ListChangedType::ItemChanged);      // a Task struct, state Modified
//   Ref<IList> answer = queue.Exchange([&](auto& updates) { return zelqo->ApplyUpdates(updates); });
//
// A requirement is queued once per ID, whatever the kinds: its conditions travel inside its
// struct. The queue is dropped only once an answer has arrived, so a failed send keeps the
// user's edits for the next one. The answer is kept until the next exchange or Clear, and the
// list Exchange gives refers to its structs. GUI thread.
#pragma once

#include <functional>
#include <unordered_set>

#include "framework/collections/IList.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo {

class LocalUpdateQueue {
 public:
  using SendUpdates =
      std::function<Ref<contract::UpdateableObjectArray>(const Ref<contract::UpdateableObjectArray>& updates)>;

  void AddCalendar(const Ref<ICalendar>& calendar, ListChangedType kind);
  void AddProject(const Ref<IProject>& project, ListChangedType kind);
  void AddTask(const Ref<ITask>& task, ListChangedType kind);
  void AddDependency(const Ref<ITaskDependency>& dependency, ListChangedType kind);
  void AddResourceClass(const Ref<IS95ResourceClass>& resourceClass, ListChangedType kind);
  void AddResource(const Ref<IResource>& resource, ListChangedType kind);
  // Nothing when a requirement with its ID is queued already.
  void AddResourceRequirement(const Ref<IResourceRequirement>& requirement, ListChangedType kind);
  // A condition changed: the requirement as changed, unless it is queued already.
  void AddResourceRequirementProperty(const Ref<IResourceRequirement>& requirement);
  void AddUnitOfMeasure(const Ref<IUnitOfMeasure>& unit, ListChangedType kind);

  bool HasPending() const;
  // Frees the queue and the held answer.
  void Clear();
  // Frees the previous answer, then sends the queue through send: "No updates pending" when
  // nothing is queued. The answer's structs as a new list of CObject in its order, or none
  // without an answer. Whatever send raises passes on with the queue kept.
  Ref<IList> Exchange(const SendUpdates& send);

  // The queued structs, none before the first queueing.
  const Ref<contract::UpdateableObjectArray>& Pending() const { return LocalUpdates_; }
  // The held answer of the last exchange; none after Clear.
  const Ref<contract::UpdateableObjectArray>& Answer() const { return ServerUpdates_; }

 private:
  void Append(const Ref<contract::UpdateableObject>& wire, ListChangedType kind);
  bool ContainsResourceRequirement(int64_t id) const;

  Ref<contract::UpdateableObjectArray> LocalUpdates_;
  Ref<contract::UpdateableObjectArray> ServerUpdates_;
  // The IDs of the queued requirements, so a save of thousands of them never scans the queue.
  std::unordered_set<int64_t> QueuedRequirementIDs_;
};

}  // namespace zelqo
