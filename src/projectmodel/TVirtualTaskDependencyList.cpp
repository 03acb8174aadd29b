#include "projectmodel/TVirtualTaskDependencyList.h"

#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TDependenciesManager.h"
#include "projectmodel/internal/WindowEnumerator.h"

namespace zelqo {

TVirtualTaskDependencyList::TVirtualTaskDependencyList(Ref<TDependenciesManager> owner, const CObject& taskID,
                                                       int32_t top, int32_t count, int32_t version)
    : Owner_(std::move(owner)),
      TaskID_(taskID),
      Index_(top),
      Count_(count),
      Version_(version),
      Stamp_(Owner_->ChangeStamp()) {}

void TVirtualTaskDependencyList::Sync() {
  if (UpdateCount_ > 0 || Stamp_ == Owner_->ChangeStamp()) return;
  Owner_->GetRange(TaskID_, Index_, Count_);
  Stamp_ = Owner_->ChangeStamp();
}

int32_t TVirtualTaskDependencyList::Count() {
  Sync();
  return Count_;
}

TObject* TVirtualTaskDependencyList::SyncRoot() { throw NotImplementedException(); }

CObject TVirtualTaskDependencyList::get_Item(int32_t index) {
  Sync();
  return Owner_->get_Item(Index_ + index);
}

void TVirtualTaskDependencyList::set_Item(int32_t index, const CObject& value) {
  Sync();
  Owner_->set_Item(Index_ + index, value);
}

int32_t TVirtualTaskDependencyList::Add(const CObject& value) { return Owner_->Add(value); }

int32_t TVirtualTaskDependencyList::Add(const Ref<ITaskDependency>& dependency) { return Owner_->Add(dependency); }

int32_t TVirtualTaskDependencyList::Add(const Ref<ITaskDependency>& dependency, bool notify) {
  return Owner_->Add(dependency, notify);
}

void TVirtualTaskDependencyList::Insert(int32_t, const CObject& value) { Owner_->Add(value); }

void TVirtualTaskDependencyList::AddRange(const Ref<ICollection>& c) { Owner_->AddRange(c); }

void TVirtualTaskDependencyList::Clear() {
  Sync();
  ++UpdateCount_;
  try {
    for (int32_t i = 0; i < Count_; ++i) Owner_->RemoveAt(Index_);
  } catch (...) {
    --UpdateCount_;
    throw;
  }
  --UpdateCount_;
  Owner_->GetRange(TaskID_, Index_, Count_);
  Stamp_ = Owner_->ChangeStamp();
}

int32_t TVirtualTaskDependencyList::IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
  Sync();
  if (Count_ == 0) return -1;
  if (startIndex > Count_)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::startIndex,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
  if (searchCount < 0 || startIndex > Count_ - searchCount)
    throw ArgumentOutOfRangeException(CString(u"searchCount"), CString(u"ArgumentOutOfRange_Count"));
  for (int32_t i = startIndex; i < startIndex + searchCount; ++i)
    if (Owner_->get_Item(Index_ + i) == value) return i;
  return -1;
}

void TVirtualTaskDependencyList::RemoveAt(int32_t index) {
  Sync();
  Owner_->RemoveAt(Index_ + index);
}

void TVirtualTaskDependencyList::Remove(const CObject& value) {
  const int32_t at = IndexOf(value);
  if (at >= 0) RemoveAt(at);
}

Ref<ITaskDependency> TVirtualTaskDependencyList::get_Item_dependency(int32_t index) {
  return Query<ITaskDependency>(get_Item(index).ToInterface());
}

void TVirtualTaskDependencyList::set_Item_dependency(int32_t, const Ref<ITaskDependency>&) {
  throw NotImplementedException();
}

Ref<ITaskDependency> TVirtualTaskDependencyList::FindByID(const CObject& id) {
  Sync();
  for (int32_t i = 0; i < Count_; ++i) {
    Ref<ITaskDependency> dependency = Owner_->get_Item_dependency(Index_ + i);
    if (dependency && dependency->get_ID() == id) return dependency;
  }
  return nullptr;
}

Ref<ITaskDependency> TVirtualTaskDependencyList::FindByPredecessorID(const CObject& predecessorID) {
  Sync();
  // The run is sorted by predecessor key: the first greater key ends the search.
  for (int32_t i = 0; i < Count_; ++i) {
    Ref<ITaskDependency> dependency = Owner_->get_Item_dependency(Index_ + i);
    const int32_t c = CObject::CompareTo(dependency->get_PredecessorID(), predecessorID);
    if (c == 0) return dependency;
    if (c > 0) break;
  }
  return nullptr;
}

CObject TVirtualTaskDependencyList::AddingNew() {
  return CObject(Factory::Instance()->CreateTaskDependency(CObject(), CObject(), TaskID_,
                                                              DependencyType(Relation_FinishStart), CTimeSpan()));
}

Ref<NotifyCollectionChangedEventHandler> TVirtualTaskDependencyList::get_CollectionChanged() {
  return Owner_->get_CollectionChanged();
}

Ref<IEnumerator> TVirtualTaskDependencyList::InternalGetEnumerator() {
  return MakeRef<internal::WindowEnumerator>(Ref<IList>::Retain(static_cast<IList*>(this)));
}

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
