// The collections of task schedule informations: a plain list, and the dictionary task ->
// information that is an engine's schedule data. The dictionary compares tasks by ID
// (TTaskEqualityComparer), so two task objects of one task row find the same entry.
//
//   Ref<ITaskScheduleInformationDictionary> data = MakeRef<TTaskScheduleInformationDictionary>();
//   data->Add(CObject(task), CObject(information));
//   Ref<ITaskScheduleInformation> found;
//   data->TryGetValue(otherObjectOfTheSameTask, found);   // true
//
// Thread rules: none; a run uses its collections on its own thread.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "framework/system/IComparer.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

// Keys are values holding an ITask; they are equal when the tasks' IDs are (two null IDs
// are equal), and hash by the ID.
class TTaskEqualityComparer : public Implements<TBaseInterfacedObject, IEqualityComparer> {
 public:
  bool Equals(const CObject& x, const CObject& y) override;
  int32_t GetHashCode(const CObject& obj) override;
  using TBaseInterfacedObject::Equals;
  using TBaseInterfacedObject::GetHashCode;
};

class TTaskScheduleInformationList : public Implements<CArrayList, ITaskScheduleInformationList> {
 public:
  // An item of another interface raises InvalidCastException "Interface not supported".
  Ref<ITaskScheduleInformation> get_Item_information(int32_t index) override;
  void set_Item_information(int32_t index, const Ref<ITaskScheduleInformation>& value) override;
};

class TTaskScheduleInformationDictionary : public Implements<CHashtable, ITaskScheduleInformationDictionary> {
 public:
  TTaskScheduleInformationDictionary();

  // Null for a task without information.
  Ref<ITaskScheduleInformation> get_Item_information(const Ref<ITask>& task) override;
  void set_Item_information(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& value) override;
  using CHashtable::TryGetValue;
  // False with a null information for a task without one.
  bool TryGetValue(const Ref<ITask>& task, Ref<ITaskScheduleInformation>& value) override;

  // Calls f(key, value) for each entry in the enumerator's order, reading the entries in
  // place: no enumerator and no counted copy of each key and value. f must not change the
  // dictionary.
  template <class F>
  void ForEachEntry(F&& f) const {
    for (size_t i = buckets.size(); i-- > 0;)
      if (buckets[i].state == kUsed) f(entries[i].key, entries[i].val);
  }
};

// Calls f(key, value) for each entry of a schedule data in its enumerator's order: the
// engine's own dictionary in place, any other by its enumerator (whose copies of the key
// and value last for the call only).
template <class F>
void ForEachScheduleEntry(ITaskScheduleInformationDictionary& data, F&& f) {
  if (const auto* own = dynamic_cast<const TTaskScheduleInformationDictionary*>(&data)) {
    own->ForEachEntry(f);
    return;
  }
  Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(data.GetEnumerator());
  while (e->MoveNext()) f(e->Key(), e->Value());
}

}  // namespace zelqo
