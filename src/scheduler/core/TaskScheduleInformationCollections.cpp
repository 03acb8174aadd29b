/*
 * Wraps tasks as CObject keys and informations as CObject values on the way into the untyped list
 * and hash table, and casts them back on the way out. The dictionary's constructor hands its base
 * a comparer that reduces a key to its task's ID, so the typed accessors and the inherited untyped
 * ones find the same entry.
 */
#include "scheduler/core/TaskScheduleInformationCollections.h"

#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

namespace {

// keep is declared ahead of the call so that it lives until get_ID has returned.
CObject TaskID(const CObject& value) {
  Ref<ITask> keep;
  return internal::PeekItem<ITask>(value, keep)->get_ID();
}

}  // namespace

bool TTaskEqualityComparer::Equals(const CObject& x, const CObject& y) {
  // Most lookups find the very task object they were given.
  if (x.GetKind() == System_Interface && y.GetKind() == System_Interface && x.GetReference() == y.GetReference() &&
      !x.IsNull())
    return true;
  return TaskID(x) == TaskID(y);
}

// Has to agree with Equals: two null IDs are equal there, so both hash to 0 here.
int32_t TTaskEqualityComparer::GetHashCode(const CObject& obj) {
  const CObject id = TaskID(obj);
  return id.IsNull() ? 0 : id.GetHashCode();
}

Ref<ITaskScheduleInformation> TTaskScheduleInformationList::get_Item_information(int32_t index) {
  return internal::CastItem<ITaskScheduleInformation>(get_Item(index));
}

void TTaskScheduleInformationList::set_Item_information(int32_t index, const Ref<ITaskScheduleInformation>& value) {
  set_Item(index, CObject(value));
}

TTaskScheduleInformationDictionary::TTaskScheduleInformationDictionary()
    : Implements(Ref<IEqualityComparer>(MakeRef<TTaskEqualityComparer>())) {}

Ref<ITaskScheduleInformation> TTaskScheduleInformationDictionary::get_Item_information(const Ref<ITask>& task) {
  return internal::CastItem<ITaskScheduleInformation>(get_Item(CObject(task)));
}

void TTaskScheduleInformationDictionary::set_Item_information(const Ref<ITask>& task,
                                                             const Ref<ITaskScheduleInformation>& value) {
  set_Item(CObject(task), CObject(value));
}

bool TTaskScheduleInformationDictionary::TryGetValue(const Ref<ITask>& task, Ref<ITaskScheduleInformation>& value) {
  // The stored value is read in place: one reference counted, the one handed out.
  const int32_t at = FindEntry(CObject(task));
  // A negative index means no entry; value is cleared so the caller can't go on with what it held
  // before.
  if (at < 0) {
    value = nullptr;
    return false;
  }
  value = internal::CastItem<ITaskScheduleInformation>(entries[static_cast<size_t>(at)].val);
  return true;
}

}  // namespace zelqo
