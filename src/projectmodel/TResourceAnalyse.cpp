/*
 * Gathers for one resource the tasks that need it and the sum of their durations, and stores such
 * records in a hash table keyed by resource. The typed dictionary methods wrap keys and values in
 * CObject and unwrap them on reading; get_Item_analyse goes through TryGetValue and so shares its
 * null for a missing resource.
 */
#include "projectmodel/TResourceAnalyse.h"

#include "projectmodel/TTaskList.h"

namespace zelqo {

TResourceAnalyse::TResourceAnalyse(const Ref<IResource>& resource)
    : Resource_(resource), Tasks_(MakeRef<TTaskList>()) {}

void TResourceAnalyse::AddTask(const Ref<ITask>& task, const CTimeSpan& duration) {
  Tasks_->Add(CObject(task));
  TotalDuration_ = CTimeSpan(TotalDuration_.Ticks() + duration.Ticks());
}

Ref<IResourceAnalyse> TResourceAnalyseDictionary::get_Item_analyse(const Ref<IResource>& resource) {
  Ref<IResourceAnalyse> analyse;
  TryGetValue(resource, analyse);
  return analyse;
}

void TResourceAnalyseDictionary::set_Item_analyse(const Ref<IResource>& resource,
                                                  const Ref<IResourceAnalyse>& value) {
  set_Item(CObject(resource), CObject(value));
}

bool TResourceAnalyseDictionary::TryGetValue(const Ref<IResource>& resource, Ref<IResourceAnalyse>& value) {
  CObject stored;
  const bool found = CHashtable::TryGetValue(CObject(resource), stored);
  // A miss writes null into value, so a record the caller held there before is not mistaken for a
  // hit.
  value = found ? Query<IResourceAnalyse>(stored.ToInterface()) : nullptr;
  return found;
}

void TResourceAnalyseDictionary::Add(const Ref<IResource>& resource, const Ref<IResourceAnalyse>& value) {
  CHashtable::Add(CObject(resource), CObject(value));
}

}  // namespace zelqo
