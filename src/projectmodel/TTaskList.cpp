/*
 * Gives typed access to collections that hold untyped values: a task is wrapped in a CObject on
 * the way in and queried for ITask on the way out. In the dictionary, get_Item_task and
 * ContainsKey both rest on the typed TryGetValue.
 */
#include "projectmodel/TTaskList.h"

namespace zelqo {

Ref<ITask> TTaskList::get_Item_task(int32_t index) { return Query<ITask>(get_Item(index).ToInterface()); }

void TTaskList::set_Item_task(int32_t index, const Ref<ITask>& value) { set_Item(index, CObject(value)); }

Ref<ITask> TTaskDictionary::get_Item_task(const CObject& key) {
  Ref<ITask> task;
  TryGetValue(key, task);
  return task;
}

void TTaskDictionary::set_Item_task(const CObject& key, const Ref<ITask>& value) { set_Item(key, CObject(value)); }

bool TTaskDictionary::TryGetValue(const CObject& key, Ref<ITask>& value) {
  CObject stored;
  const bool found = CHashtable::TryGetValue(key, stored);
  // Overwrites value on a miss too. The result reports the key alone, so a stored value that is no
  // task gives true with a null task.
  value = found ? Query<ITask>(stored.ToInterface()) : nullptr;
  return found;
}

bool TTaskDictionary::ContainsKey(const CObject& key) {
  Ref<ITask> task;
  return TryGetValue(key, task);
}

}  // namespace zelqo
