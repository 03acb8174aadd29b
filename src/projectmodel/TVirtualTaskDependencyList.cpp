/*
 * Shows the dependencies that lead into one task as a window over the manager's sorted list.
 * Reads, replacements and removals by position shift the index by the run's start, while additions
 * go straight to the manager, which decides where they belong. Within the run the successor is the
 * same throughout, so the order is by predecessor key, which FindByPredecessorID relies on.
 * AddingNew only prepares a dependency for this task; it becomes part of the list through a
 * separate Add.
 */
#include "projectmodel/TVirtualTaskDependencyList.h"

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TDependenciesManager.h"
#include "projectmodel/internal/WindowEnumerator.h"

namespace zelqo {

// The version the window was made at is not kept: the run follows the manager's own stamp.
TVirtualTaskDependencyList::TVirtualTaskDependencyList(Ref<TDependenciesManager> owner, const CObject& taskID,
                                                       int32_t top, int32_t count, int32_t)
    : Run_(std::move(owner), taskID, top, count) {}

int32_t TVirtualTaskDependencyList::Count() { return Run_.Count(); }

TObject* TVirtualTaskDependencyList::SyncRoot() { throw NotImplementedException(); }

// For a run that starts at list position 4, window index 1 is list item 5. The index is not
// checked against Count here, so one beyond the run can reach another task's dependency.
CObject TVirtualTaskDependencyList::get_Item(int32_t index) { return Run_.List().get_Item(Run_.Start() + index); }

void TVirtualTaskDependencyList::set_Item(int32_t index, const CObject& value) {
  // Read before the replacement, which may itself move the run.
  const int32_t at = Run_.Start() + index;
  Run_.List().set_Item(at, value);
}

// The value is not checked against this window's task: a dependency with another successor is
// passed on too, but belongs to that other task's run.
int32_t TVirtualTaskDependencyList::Add(const CObject& value) { return Run_.List().Add(value); }

int32_t TVirtualTaskDependencyList::Add(const Ref<ITaskDependency>& dependency) { return Run_.List().Add(dependency); }

// Here notify is passed on to the manager, whereas TTaskDependencyList ignores it.
int32_t TVirtualTaskDependencyList::Add(const Ref<ITaskDependency>& dependency, bool notify) {
  return Run_.List().Add(dependency, notify);
}

// The index is dropped because a chosen position could break the manager's sort order.
void TVirtualTaskDependencyList::Insert(int32_t, const CObject& value) { Run_.List().Add(value); }

void TVirtualTaskDependencyList::AddRange(const Ref<ICollection>& c) { Run_.List().AddRange(c); }

// Goes to the run directly, since this class's own RemoveRange raises. Dependencies of other tasks
// stay in the manager.
void TVirtualTaskDependencyList::Clear() { Run_.RemoveFrom(0, Run_.Count()); }

int32_t TVirtualTaskDependencyList::IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
  return Run_.IndexOf(value, startIndex, searchCount);
}

void TVirtualTaskDependencyList::RemoveAt(int32_t index) {
  const int32_t at = Run_.Start() + index;
  Run_.List().RemoveAt(at);
}

void TVirtualTaskDependencyList::Remove(const CObject& value) {
  // The result is relative to the window, so it must go to this class's RemoveAt, which adds the
  // start; given to the manager directly, it could remove another task's dependency. A value that
  // is not found is ignored.
  const int32_t at = IndexOf(value);
  if (at >= 0) RemoveAt(at);
}

Ref<ITaskDependency> TVirtualTaskDependencyList::get_Item_dependency(int32_t index) {
  return Query<ITaskDependency>(get_Item(index).ToInterface());
}

// Only the typed replace is refused; the untyped set_Item still replaces through the manager.
void TVirtualTaskDependencyList::set_Item_dependency(int32_t, const Ref<ITaskDependency>&) {
  throw NotImplementedException();
}

Ref<ITaskDependency> TVirtualTaskDependencyList::FindByID(const CObject& id) {
  return Run_.FindByID(id, &TDependenciesManager::get_Item_dependency);
}

Ref<ITaskDependency> TVirtualTaskDependencyList::FindByPredecessorID(const CObject& predecessorID) {
  // The run is sorted by predecessor key: the first greater key ends the search.
  const int32_t start = Run_.Start(), count = Run_.Count();
  // With predecessors 2, 5 and 9, seeking 5 returns the second item, while seeking 6 passes 2 and
  // 5, stops at 9 and gives null. If several share the key, the first is returned. Start and count
  // can be read once because the loop changes nothing.
  for (int32_t i = 0; i < count; ++i) {
    Ref<ITaskDependency> dependency = Run_.List().get_Item_dependency(start + i);
    const int32_t c = CObject::CompareTo(dependency->get_PredecessorID(), predecessorID);
    if (c == 0) return dependency;
    if (c > 0) break;
  }
  return nullptr;
}

CObject TVirtualTaskDependencyList::AddingNew() {
  // The ID and the predecessor are left null for the caller to fill in. This task becomes the
  // successor, with a finish-to-start relation and a zero time span.
  return CObject(Factory::Instance()->CreateTaskDependency(CObject(), CObject(), Run_.TaskID(),
                                                              DependencyType(Relation_FinishStart), CTimeSpan()));
}

Ref<NotifyCollectionChangedEventHandler> TVirtualTaskDependencyList::get_CollectionChanged() {
  // The handler is shared by the whole list, so it also reports changes outside this task's run.
  return Run_.List().get_CollectionChanged();
}

Ref<IEnumerator> TVirtualTaskDependencyList::InternalGetEnumerator() {
  return MakeRef<internal::WindowEnumerator>(Ref<IList>::Retain(static_cast<IList*>(this)));
}

// Sort raises here, whereas the requirement window ignores it, so code that handles both kinds of
// window must not call it freely.
int32_t TVirtualTaskDependencyList::BinarySearch(const CObject&) { throw NotImplementedException(); }
int32_t TVirtualTaskDependencyList::BinarySearch(const CObject&, const Ref<IComparer>&) {
  throw NotImplementedException();
}
int32_t TVirtualTaskDependencyList::BinarySearch(int32_t, int32_t, const CObject&, const Ref<IComparer>&) {
  throw NotImplementedException();
}
CObject TVirtualTaskDependencyList::Clone() { throw NotImplementedException(); }
void TVirtualTaskDependencyList::RemoveRange(int32_t, int32_t) { throw NotImplementedException(); }
void TVirtualTaskDependencyList::Reverse() { throw NotImplementedException(); }
void TVirtualTaskDependencyList::Reverse(int32_t, int32_t) { throw NotImplementedException(); }
void TVirtualTaskDependencyList::Sort() { throw NotImplementedException(); }
void TVirtualTaskDependencyList::Sort(const Ref<IComparer>&) { throw NotImplementedException(); }
void TVirtualTaskDependencyList::Sort(int32_t, int32_t, const Ref<IComparer>&) { throw NotImplementedException(); }

}  // namespace zelqo
