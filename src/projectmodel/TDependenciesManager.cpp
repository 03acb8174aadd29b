#include "projectmodel/TDependenciesManager.h"

#include <algorithm>
#include <utility>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "projectmodel/TTaskDependencyList.h"
#include "projectmodel/TVirtualTaskDependencyList.h"

namespace zelqo {

namespace {

using CollectionAction = NotifyCollectionChangedAction;

Ref<ITaskDependency> AsDependency(const CObject& value) {
  Ref<ITaskDependency> dependency;
  if (value.GetKind() == System_Interface) dependency = Query<ITaskDependency>(value.ToInterface());
  if (!dependency) throw InvalidCastException(CString(u"Invalid class typecast"));
  return dependency;
}

const CString& PredecessorIDName() {
  static const CString name(u"PredecessorID");
  return name;
}

Ref<PropertyChangedEventHandler> PropertyEvent(const CObject& item) {
  if (item.GetKind() != System_Interface || item.IsNull()) return nullptr;
  Ref<INotifyPropertyChanged> notifier = Query<INotifyPropertyChanged>(item.ToInterface());
  return notifier ? notifier->get_PropertyChanged() : nullptr;
}

}  // namespace

int32_t TDependenciesManagerDependencyComparer::Compare(const CObject& x, const CObject& y) {
  ITaskDependency* a = PeekDependency(x);
  ITaskDependency* b = PeekDependency(y);
  const int32_t bySuccessor = CObject::CompareTo(a->get_SuccessorID(), b->get_SuccessorID());
  if (bySuccessor != 0) return bySuccessor;
  return CObject::CompareTo(a->get_PredecessorID(), b->get_PredecessorID());
}

int32_t TDependenciesManagerTaskIDComparer::Compare(const CObject& x, const CObject& y) {
  return CObject::CompareTo(PeekDependency(x)->get_SuccessorID(), y);
}

size_t TDependenciesManager::KeyHash::operator()(const CObject& key) const {
  return key.IsNull() ? 0 : static_cast<size_t>(static_cast<uint32_t>(key.GetHashCode()));
}

TDependenciesManager::TDependenciesManager()
    : DependencyComparer_(MakeRef<TDependenciesManagerDependencyComparer>()),
      TaskIDComparer_(MakeRef<TDependenciesManagerTaskIDComparer>()) {
  set_DependencyList(MakeRef<TTaskDependencyList>());
}

TDependenciesManager::~TDependenciesManager() { set_DependencyList(nullptr); }

TObject* TDependenciesManager::SyncRoot() { throw NotImplementedException(); }

void TDependenciesManager::set_DependencyList(const Ref<ITaskDependencyList>& value) {
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TDependenciesManager::InnerChanged>(this);
  if (Ref<INotifyCollectionChanged> old = Query<INotifyCollectionChanged>(DependencyList_))
    old->get_CollectionChanged()->Remove(handler);
  IndexDrop();
  DependencyList_ = value;
  Own_ = dynamic_cast<TTaskDependencyList*>(DependencyList_.get());
  ++ChangeStamp_;
  Indexed_ = false;
  IndexStale_ = false;
  if (Ref<INotifyCollectionChanged> list = Query<INotifyCollectionChanged>(DependencyList_)) {
    list->get_CollectionChanged()->Add(handler);
    // Only our own list reports every change (its ranges too) as events.
    Indexed_ = Own_ != nullptr;
    if (Indexed_ && CollectionChanged_) IndexBuild();
  }
}

Ref<NotifyCollectionChangedEventHandler> TDependenciesManager::get_CollectionChanged() {
  if (!CollectionChanged_) {
    CollectionChanged_ = MakeRef<NotifyCollectionChangedDelegate>();
    // From now on edits in place may have listeners, and only watched items report them.
    if (Indexed_ && !IndexStale_ && !Built_) IndexBuild();
  }
  return CollectionChanged_;
}

void TDependenciesManager::InnerChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  ++ChangeStamp_;
  if (Built_) {
    switch (e->Action().Value) {
      case CollectionAction::Add:
        for (int32_t i = 0; i < e->NewItems()->Count(); ++i) IndexAdd(e->NewItems()->get_Item(i));
        break;
      case CollectionAction::Remove:
        for (int32_t i = 0; i < e->OldItems()->Count(); ++i) IndexRemove(e->OldItems()->get_Item(i));
        break;
      case CollectionAction::Replace:
        for (int32_t i = 0; i < e->OldItems()->Count(); ++i) IndexRemove(e->OldItems()->get_Item(i));
        for (int32_t i = 0; i < e->NewItems()->Count(); ++i) IndexAdd(e->NewItems()->get_Item(i));
        break;
      case CollectionAction::Reset:
        IndexDrop();
        IndexBuild();
        break;
      default:
        break;
    }
  }
  if (UpdateCount_ == 0 && CollectionChanged_) CollectionChanged_->Invoke(this, e);
}

void TDependenciesManager::DependencyChanged(TObject* sender, PropertyChangedEventArgs* e) {
  if (CString::IsNullOrEmpty(e->PropertyName) || e->PropertyName == PredecessorIDName()) {
    // Rare: forget the index now and rebuild it when successors are next asked for.
    IndexDrop();
    IndexStale_ = true;
  }
  // A dependency edited in place (relation, lag) is a change of the list to its listeners,
  // as in the model's other observable lists: a Replace of the item by itself.
  if (UpdateCount_ > 0 || !CollectionChanged_) return;
  auto* dependency = dynamic_cast<IBaseInterface*>(sender);
  if (!dependency) return;
  const CObject item(Ref<IBaseInterface>::Retain(dependency));
  NotifyCollectionChangedEventArgs changed(CollectionAction(CollectionAction::Replace), item, item);
  CollectionChanged_->Invoke(this, &changed);
}

void TDependenciesManager::IndexAdd(const CObject& item) {
  Ref<ITaskDependency> dependency;
  if (item.GetKind() == System_Interface) dependency = Query<ITaskDependency>(item.ToInterface());
  if (!dependency) return;
  Successors_[dependency->get_PredecessorID()].push_back(item);
  if (Ref<PropertyChangedEventHandler> event = PropertyEvent(item))
    event->Add(PropertyChangedEventHandlerProc::Of<&TDependenciesManager::DependencyChanged>(this));
}

void TDependenciesManager::IndexRemove(const CObject& item) {
  Ref<ITaskDependency> dependency;
  if (item.GetKind() == System_Interface) dependency = Query<ITaskDependency>(item.ToInterface());
  if (!dependency) return;
  if (Ref<PropertyChangedEventHandler> event = PropertyEvent(item))
    event->Remove(PropertyChangedEventHandlerProc::Of<&TDependenciesManager::DependencyChanged>(this));
  auto bucket = Successors_.find(dependency->get_PredecessorID());
  if (bucket == Successors_.end()) return;
  std::vector<CObject>& items = bucket->second;
  auto at = std::find_if(items.begin(), items.end(), [&](const CObject& i) { return CObject::ReferenceEquals(i, item); });
  if (at != items.end()) items.erase(at);
  if (items.empty()) Successors_.erase(bucket);
}

void TDependenciesManager::IndexDrop() {
  auto handler = PropertyChangedEventHandlerProc::Of<&TDependenciesManager::DependencyChanged>(this);
  for (auto& [key, items] : Successors_)
    for (const CObject& item : items)
      if (Ref<PropertyChangedEventHandler> event = PropertyEvent(item)) event->Remove(handler);
  // A new index: an emptied one keeps a bucket for every task it held.
  Successors_ = {};
  Built_ = false;
}

void TDependenciesManager::IndexBuild() {
  Built_ = true;
  IndexStale_ = false;
  if (!DependencyList_) return;
  for (int32_t i = 0; i < DependencyList_->Count(); ++i) IndexAdd(DependencyList_->get_Item(i));
}

std::vector<CObject> TDependenciesManager::SuccessorsOf(const CObject& taskID) {
  std::vector<CObject> result;
  if (!DependencyList_) return result;
  if (Indexed_) {
    if (!Built_) IndexBuild();
    auto bucket = Successors_.find(taskID);
    if (bucket == Successors_.end()) return result;
    // List order: each dependency's place by binary search. A list that is not sorted
    // (items inserted by position) fails the check and is scanned instead.
    std::vector<std::pair<int32_t, CObject>> placed;
    placed.reserve(bucket->second.size());
    bool sorted = true;
    for (const CObject& item : bucket->second) {
      const int32_t at = SearchPair(item);
      if (at < 0 || !CObject::ReferenceEquals(DependencyList_->get_Item(at), item)) {
        sorted = false;
        break;
      }
      placed.emplace_back(at, item);
    }
    if (sorted) {
      std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& p : placed) result.push_back(std::move(p.second));
      return result;
    }
  }
  for (int32_t i = 0; i < DependencyList_->Count(); ++i) {
    CObject item = DependencyList_->get_Item(i);
    if (AsDependency(item)->get_PredecessorID() == taskID) result.push_back(std::move(item));
  }
  return result;
}

int32_t TDependenciesManager::SearchPair(const CObject& value) {
  if (Own_) return Own_->SearchPair(PeekDependency(value));
  return DependencyList_->BinarySearch(value, DependencyComparer_);
}

int32_t TDependenciesManager::SearchSuccessor(const CObject& key) {
  if (Own_) return Own_->SearchSuccessor(key);
  return DependencyList_->BinarySearch(key, TaskIDComparer_);
}

int32_t TDependenciesManager::SortedInsert(const Ref<ITaskDependency>& dependency) {
  const CObject value(dependency);
  const int32_t found = SearchPair(value);
  if (found >= 0) throw ArgumentException(CString(u"Argument_AddingDuplicate__"));
  const int32_t at = ~found;
  Insert(at, value);
  return at;
}

void TDependenciesManager::set_Item(int32_t index, const CObject& value) {
  const CObject oldItem = DependencyList_->get_Item(index);
  ++UpdateCount_;
  try {
    DependencyList_->RemoveAt(index);
    try {
      SortedInsert(AsDependency(value));
    } catch (...) {
      // The new value could not go in: the old one must not be lost.
      DependencyList_->Insert(index, oldItem);
      throw;
    }
  } catch (...) {
    --UpdateCount_;
    throw;
  }
  --UpdateCount_;
  if (CollectionChanged_) {
    NotifyCollectionChangedEventArgs e(CollectionAction(CollectionAction::Replace), value, oldItem);
    CollectionChanged_->Invoke(this, &e);
  }
}

int32_t TDependenciesManager::Add(const CObject& value) {
  if (value.GetKind() != System_Interface || value.IsNull()) throw ArgumentOutOfRangeException();
  if (Ref<ITaskDependency> dependency = Query<ITaskDependency>(value.ToInterface())) return SortedInsert(dependency);
  if (Ref<ITaskDependencyList> list = Query<ITaskDependencyList>(value.ToInterface())) return AddRange(list);
  throw ArgumentOutOfRangeException();
}

int32_t TDependenciesManager::Add(const Ref<ITaskDependency>& dependency) { return SortedInsert(dependency); }

int32_t TDependenciesManager::Add(const Ref<ITaskDependency>& dependency, bool) { return SortedInsert(dependency); }

int32_t TDependenciesManager::AddRange(const Ref<ITaskDependencyList>& list) {
  // Taken first: list may be a window of this manager, which changes as items go in.
  std::vector<Ref<ITaskDependency>> items;
  for (int32_t i = 0; i < list->Count(); ++i) items.push_back(list->get_Item_dependency(i));
  for (const Ref<ITaskDependency>& item : items) SortedInsert(item);
  return -1;
}

int32_t TDependenciesManager::AddRange(const Ref<ITaskDependencyList>& list, bool) { return AddRange(list); }

void TDependenciesManager::AddRange(const Ref<ICollection>& c) {
  std::vector<CObject> items;
  for (Ref<IEnumerator> e = c->GetEnumerator(); e->MoveNext();) items.push_back(e->Current());
  for (const CObject& item : items) SortedInsert(AsDependency(item));
}

void TDependenciesManager::Clear() {
  DependencyList_->Clear();
  ++Version_;
}

bool TDependenciesManager::Contains(const CObject& value) { return SearchPair(value) >= 0; }

int32_t TDependenciesManager::IndexOf(const CObject& value) {
  const int32_t at = SearchSuccessor(value);
  return at >= 0 ? at : -1;
}

void TDependenciesManager::Insert(int32_t index, const CObject& value) {
  DependencyList_->Insert(index, value);
  ++Version_;
}

void TDependenciesManager::RemoveAt(int32_t index) {
  DependencyList_->RemoveAt(index);
  ++Version_;
}

void TDependenciesManager::Remove(const CObject& value) {
  const int32_t at = SearchPair(value);
  if (at >= 0) DependencyList_->RemoveAt(at);
}

void TDependenciesManager::RemoveRange(int32_t index, int32_t count) {
  for (int32_t i = 0; i < count; ++i) RemoveAt(index);
}

int32_t TDependenciesManager::BinarySearch(const CObject& value) {
  return DependencyList_->BinarySearch(value, DependencyComparer_);
}

int32_t TDependenciesManager::BinarySearch(const CObject& value, const Ref<IComparer>& comparer) {
  return DependencyList_->BinarySearch(value, comparer);
}

int32_t TDependenciesManager::BinarySearch(int32_t index, int32_t count, const CObject& value,
                                           const Ref<IComparer>& comparer) {
  return DependencyList_->BinarySearch(index, count, value, comparer);
}

int32_t TDependenciesManager::IndexOf(const CObject&, int32_t) { throw NotImplementedException(); }
int32_t TDependenciesManager::IndexOf(const CObject&, int32_t, int32_t) { throw NotImplementedException(); }
void TDependenciesManager::InsertRange(int32_t, const Ref<ICollection>&) { throw NotImplementedException(); }
void TDependenciesManager::Reverse() { throw NotImplementedException(); }
void TDependenciesManager::Reverse(int32_t, int32_t) { throw NotImplementedException(); }
void TDependenciesManager::Sort() { throw NotImplementedException(); }
void TDependenciesManager::Sort(const Ref<IComparer>&) { throw NotImplementedException(); }
void TDependenciesManager::Sort(int32_t, int32_t, const Ref<IComparer>&) { throw NotImplementedException(); }

Ref<ITaskDependency> TDependenciesManager::get_Item_dependency(int32_t index) {
  return DependencyList_->get_Item_dependency(index);
}

void TDependenciesManager::set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) {
  set_Item(index, CObject(value));
}

void TDependenciesManager::GetRange(const CObject& taskID, int32_t& start, int32_t& count) {
  const int32_t found = IndexOf(taskID);
  if (found < 0) {
    start = 0;
    count = 0;
    return;
  }
  start = found;
  while (start > 0 && TaskIDComparer_->Compare(DependencyList_->get_Item(start - 1), taskID) == 0) --start;
  int32_t stop = found + 1;
  const int32_t total = DependencyList_->Count();
  while (stop < total && TaskIDComparer_->Compare(DependencyList_->get_Item(stop), taskID) == 0) ++stop;
  count = stop - start;
}

Ref<ITaskDependencyList> TDependenciesManager::FindPredecessors(const CObject& taskID) {
  int32_t start = 0;
  int32_t count = 0;
  GetRange(taskID, start, count);
  if (count < 1) return nullptr;
  return MakeRef<TVirtualTaskDependencyList>(Ref<TDependenciesManager>::Retain(this), taskID, start, count, Version_);
}

Ref<ITaskDependencyList> TDependenciesManager::GetPredecessors(const CObject& taskID) {
  if (Ref<ITaskDependencyList> window = FindPredecessors(taskID)) return window;
  return MakeRef<TVirtualTaskDependencyList>(Ref<TDependenciesManager>::Retain(this), taskID, 0, 0, Version_);
}

Ref<ITaskDependencyList> TDependenciesManager::FindSuccessors(const CObject&) { throw NotImplementedException(); }

Ref<IList> TDependenciesManager::GetSuccessors(const CObject& taskID) {
  std::vector<CObject> items = SuccessorsOf(taskID);
  if (items.empty()) return nullptr;
  Ref<CArrayList> list = MakeRef<CArrayList>(static_cast<int32_t>(items.size()));
  for (const CObject& item : items) list->Add(item);
  return list;
}

bool TDependenciesManager::HasSuccessors(const CObject& taskID) { return !SuccessorsOf(taskID).empty(); }

Ref<IEnumerator> TDependenciesManager::InternalGetEnumerator() { return DependencyList_->GetEnumerator(); }

}  // namespace zelqo
