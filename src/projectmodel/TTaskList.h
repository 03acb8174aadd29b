// TTaskList: a plain growable list of tasks (CObject values holding ITask), as the engines,
// a project's child-task query and the resource analysis create it.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TTaskList : public Implements<CArrayList, ITaskList> {
 public:
  // Null when the item is no task; the list's index check applies.
  Ref<ITask> get_Item_task(int32_t index) override;
  void set_Item_task(int32_t index, const Ref<ITask>& value) override;
  void AddRange(const Ref<ICollection>& c) override { CArrayList::AddRange(c); }
  void Sort(const Ref<IComparer>& comparer) override { CArrayList::Sort(comparer); }
  using CArrayList::Sort;
};

// TTaskDictionary: tasks by key (the engines use task IDs).
class TTaskDictionary : public Implements<CHashtable, ITaskDictionary> {
 public:
  using CHashtable::Add;
  using CHashtable::TryGetValue;
  // Null for a missing key.
  virtual Ref<ITask> get_Item_task(const CObject& key) override;
  // Adds or replaces.
  virtual void set_Item_task(const CObject& key, const Ref<ITask>& value) override;
  virtual bool TryGetValue(const CObject& key, Ref<ITask>& value) override;
  bool ContainsKey(const CObject& key) override;
  // A key already present raises ArgumentException "Argument_AddingDuplicate__".
  void Add(const CObject& key, const Ref<ITask>& value) override { CHashtable::Add(key, CObject(value)); }
};

}  // namespace zelqo
