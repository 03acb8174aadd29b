/*
 * Implements the changing, comparing and copying of a link between two tasks. The setters return
 * early on an equal value, so listeners hear only of real changes. Equality and hash both rest on
 * the two task keys alone and must stay in step.
 */
#include "projectmodel/TTaskDependency.h"

#include "framework/system/CException.h"

namespace zelqo {

namespace {
int32_t KeyHash(const CObject& key) { return key.IsNull() ? 0 : key.GetHashCode(); }
}  // namespace

TTaskDependency::TTaskDependency(const CObject& id, const CObject& successorID)
    : Implements(id), SuccessorID_(successorID) {}

TTaskDependency::TTaskDependency(const CObject& id, const CObject& predecessorID, const CObject& successorID,
                                 DependencyType relation, const CTimeSpan& lag)
    : Implements(id), PredecessorID_(predecessorID), Relation_(relation), SuccessorID_(successorID), Lag_(lag) {}

void TTaskDependency::set_PredecessorID(const CObject& value) {
  if (PredecessorID_ == value) return;
  // Dropped before the event is raised, so a listener never sees the new key beside the old task.
  Predecessor_ = nullptr;
  PredecessorID_ = value;
  OnPropertyChanged(CString(u"PredecessorID"));
}

void TTaskDependency::set_Relation(DependencyType value) {
  if (Relation_ == value) return;
  Relation_ = value;
  OnPropertyChanged(CString(u"Relation"));
}

void TTaskDependency::set_Lag(const CTimeSpan& value) {
  if (Lag_.Ticks() == value.Ticks()) return;
  Lag_ = value;
  OnPropertyChanged(CString(u"Lag"));
}

bool TTaskDependency::SameKeys(ITaskDependency* other) {
  return PredecessorID_ == other->get_PredecessorID() && SuccessorID_ == other->get_SuccessorID();
}

bool TTaskDependency::Equals(const CObject& other) {
  Ref<ITaskDependency> dependency;
  // Any other kind of value leaves dependency null and raises below.
  if (other.GetKind() == System_Interface) dependency = Query<ITaskDependency>(other.ToInterface());
  if (!dependency) throw ArgumentException();
  return SameKeys(dependency.get());
}

bool TTaskDependency::Equals(const Ref<IInterfaceWithID>& other) {
  Ref<ITaskDependency> dependency = Query<ITaskDependency>(other);
  if (!dependency) throw ArgumentException();
  return SameKeys(dependency.get());
}

// A null key counts as 0. XOR ignores direction, so A to B hashes like B to A, and Equals tells
// them apart. Changing the predecessor key changes the hash, so do not do it while a hash table
// holds the link.
int32_t TTaskDependency::GetHashCode() { return KeyHash(PredecessorID_) ^ KeyHash(SuccessorID_); }

CObject TTaskDependency::Clone() {
  return CObject(Ref<ITaskDependency>(MakeRef<TTaskDependency>(ID_, PredecessorID_, SuccessorID_, Relation_, Lag_)));
}

}  // namespace zelqo
