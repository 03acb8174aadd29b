/*
 * Keeps dependencies as plain values and stores beside each one a tag, the interface pointer that
 * TagOf finds, so that searches can read keys without casting at every probe. SearchPair and
 * SearchSuccessor both reach an item through DependencyOf, which uses the tag and falls back to
 * the throwing PeekDependency where there is none.
 */
#include "projectmodel/TTaskDependencyList.h"

#include "framework/system/CException.h"

namespace zelqo {

Ref<ITaskDependency> TTaskDependencyList::get_Item_dependency(int32_t index) { return ItemAs<ITaskDependency>(index); }

void TTaskDependencyList::set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) {
  set_Item(index, CObject(value));
}

int32_t TTaskDependencyList::Add(const Ref<ITaskDependency>& dependency) { return Add(CObject(dependency)); }

int32_t TTaskDependencyList::Add(const Ref<ITaskDependency>& dependency, bool) { return Add(CObject(dependency)); }

namespace {

// The interface where the item holds one, else null; a plain dynamic_cast across the
// dependency's virtual bases costs more than the whole comparison it serves.
ITaskDependency* CastDependency(const CObject& item) {
  if (item.GetKind() != System_Interface) return nullptr;
  IBaseInterface* held = item.GetReference().get();
  return held ? internal::CastAnswer<ITaskDependency>(held) : nullptr;
}

// The cast back from void* is valid only because TagOf returns exactly an ITaskDependency*; a tag
// made from another interface of the same object could be a different address.
ITaskDependency* DependencyOf(const CObject& item, const void* tag) {
  if (tag) return static_cast<ITaskDependency*>(const_cast<void*>(tag));
  return PeekDependency(item);
}

}  // namespace

ITaskDependency* PeekDependency(const CObject& item) {
  if (ITaskDependency* dependency = CastDependency(item)) return dependency;
  throw InvalidCastException(CString(u"Invalid class typecast"));
}

// Null for a value that is no dependency, so nothing is raised here; a search that visits such an
// item raises InvalidCastException instead.
const void* TTaskDependencyList::TagOf(const CObject& value) { return CastDependency(value); }

int32_t TTaskDependencyList::SearchPair(ITaskDependency* dependency) {
  const CObject successor = dependency->get_SuccessorID();
  const CObject predecessor = dependency->get_PredecessorID();
  return Items_.BinarySearchFrontFirst([&](const CObject& item, const void* tag) {
    ITaskDependency* d = DependencyOf(item, tag);
    // The predecessor only breaks ties. Seeking (5, 2), an item (4, 9) is lower by successor
    // alone, while (5, 3) ties on 5 and is then higher by predecessor.
    const int32_t bySuccessor = CObject::CompareTo(d->get_SuccessorID(), successor);
    return bySuccessor != 0 ? bySuccessor : CObject::CompareTo(d->get_PredecessorID(), predecessor);
  });
}

int32_t TTaskDependencyList::SearchSuccessor(const CObject& key) {
  // The comparison is 0 for the whole run of one successor, so it does not single out one of its
  // dependencies.
  return Items_.BinarySearch([&](const CObject& item, const void* tag) {
    return CObject::CompareTo(DependencyOf(item, tag)->get_SuccessorID(), key);
  });
}

Ref<ITaskDependency> TTaskDependencyList::FindByID(const CObject&) { throw NotImplementedException(); }

Ref<ITaskDependency> TTaskDependencyList::FindByPredecessorID(const CObject&) { throw NotImplementedException(); }

}  // namespace zelqo
