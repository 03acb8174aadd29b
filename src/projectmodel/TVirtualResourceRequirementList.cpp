/*
 * Shows one task's slice of a shared sorted list without storing any requirement itself. A call
 * that takes a position adds the run's current start to it and lets the list do the work, so a
 * write here is a write to the project's list. Operations that would need an order or a bulk
 * insert of the window's own are refused or do nothing.
 */
#include "projectmodel/TVirtualResourceRequirementList.h"

#include "framework/system/CException.h"
#include "projectmodel/TSortedResourceRequirementList.h"
#include "projectmodel/internal/WindowEnumerator.h"

namespace zelqo {

// The version the window was made at is not kept: the run follows the list's own stamp.
TVirtualResourceRequirementList::TVirtualResourceRequirementList(Ref<TSortedResourceRequirementList> owner,
                                                                 const CObject& taskID, int32_t top, int32_t count,
                                                                 int32_t)
    : Run_(std::move(owner), taskID, top, count) {}

int32_t TVirtualResourceRequirementList::Count() { return Run_.Count(); }

TObject* TVirtualResourceRequirementList::SyncRoot() { throw NotImplementedException(); }

// With a run that starts at list position 7, window index 2 reads list item 9. The start is asked
// for on each call because changes elsewhere in the list can shift the run.
CObject TVirtualResourceRequirementList::get_Item(int32_t index) { return Run_.List().get_Item(Run_.Start() + index); }

void TVirtualResourceRequirementList::set_Item(int32_t index, const CObject& value) {
  // A value that is no requirement reaches the typed setter as null.
  set_Item_requirement(index, Query<IResourceRequirement>(value.ToInterface()));
}

Ref<IResourceRequirement> TVirtualResourceRequirementList::get_Item_requirement(int32_t index) {
  return Query<IResourceRequirement>(get_Item(index).ToInterface());
}

void TVirtualResourceRequirementList::set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) {
  // The position is worked out before the list is touched, since the change itself may move the
  // run.
  const int32_t at = Run_.Start() + index;
  Run_.List().set_Item_requirement(at, value);
}

// Hands back the list's own result without subtracting the run's start, so it is not a window
// index.
int32_t TVirtualResourceRequirementList::Add(const CObject& value) { return Run_.List().Add(value); }

void TVirtualResourceRequirementList::Insert(int32_t, const CObject& value) { Run_.List().Add(value); }

// Acts on the whole list and does not first look for the value in this task's run, unlike the
// dependency window's Remove.
void TVirtualResourceRequirementList::Remove(const CObject& value) { Run_.List().Remove(value); }

void TVirtualResourceRequirementList::RemoveAt(int32_t index) {
  const int32_t at = Run_.Start() + index;
  Run_.List().RemoveAt(at);
}

void TVirtualResourceRequirementList::RemoveRange(int32_t index, int32_t count) { Run_.RemoveFrom(index, count); }

int32_t TVirtualResourceRequirementList::IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
  return Run_.IndexOf(value, startIndex, searchCount);
}

Ref<IResourceRequirement> TVirtualResourceRequirementList::Lookup(const CObject& id) {
  // The getter is passed as a member pointer because the run template serves lists with
  // differently named typed getters.
  return Run_.FindByID(id, &TSortedResourceRequirementList::get_Item_requirement);
}

Ref<NotifyCollectionChangedEventHandler> TVirtualResourceRequirementList::get_CollectionChanged() {
  // Subscribers therefore also hear of changes to other tasks' requirements.
  return Run_.List().get_CollectionChanged();
}

Ref<IEnumerator> TVirtualResourceRequirementList::InternalGetEnumerator() {
  return MakeRef<internal::WindowEnumerator>(Ref<IList>::Retain(static_cast<IList*>(this)));
}

// These raise, while Sort, InsertRange and CopyTo silently do nothing, so a caller cannot treat
// the unsupported operations alike.
void TVirtualResourceRequirementList::AddRange(const Ref<ICollection>&) { throw NotImplementedException(); }
int32_t TVirtualResourceRequirementList::BinarySearch(const CObject&) { throw NotImplementedException(); }
int32_t TVirtualResourceRequirementList::BinarySearch(const CObject&, const Ref<IComparer>&) {
  throw NotImplementedException();
}
int32_t TVirtualResourceRequirementList::BinarySearch(int32_t, int32_t, const CObject&, const Ref<IComparer>&) {
  throw NotImplementedException();
}
void TVirtualResourceRequirementList::Reverse() { throw NotImplementedException(); }
void TVirtualResourceRequirementList::Reverse(int32_t, int32_t) { throw NotImplementedException(); }

}  // namespace zelqo
