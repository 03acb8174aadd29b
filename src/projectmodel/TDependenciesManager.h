// TDependenciesManager: all dependencies of one project in one list sorted by (successor
// key, predecessor key), so a task's predecessors are one contiguous run of it. The manager
// hands a run out as a window (TVirtualTaskDependencyList) that always shows the task's
// current predecessors, and answers a task's successors.
//
//   Ref<TDependenciesManager> m = MakeRef<TDependenciesManager>();
//   m->Add(dependency);                                   // sorted insert, refuses a duplicate pair
//   Ref<ITaskDependencyList> preds = m->GetPredecessors(taskID);   // live window
//   Ref<IList> succs = m->GetSuccessors(taskID);          // a new list, null when none
//
// Speed: the inner list keeps its items in a balanced tree, so inserting at the front (new
// local IDs count down and sort first) costs O(log n); successors come from an index by
// predecessor key kept from the inner list's own change events. The index is built when
// successors are first asked for or a listener may come, so a large import that nobody
// watches pays nothing for it. Windows re-find their run lazily: a change of the list only
// bumps a counter, and a window reading after a change re-finds its run by binary search, so
// live windows cost nothing per change.
//
// Lifetime: reference-counted; windows hold the manager by a counted reference (the manager
// holds no window). The manager watches its dependencies while the successor index exists:
// PredecessorID changes keep the index right (like the list order, it never moves a
// dependency), other edits reach the listeners as a Replace.
// Thread rules: none; callers serialise access.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/collections/EnumerableObject.h"
#include "framework/system/IComparer.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "projectmodel/DependencyInterfaces.h"

namespace zelqo {

class TTaskDependencyList;

// Orders dependencies by successor key, then predecessor key.
class TDependenciesManagerDependencyComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

// Orders a dependency (x) against a task key (y) by its successor key.
class TDependenciesManagerTaskIDComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

class TDependenciesManager
    : public Implements<EnumerableObject, INotifyCollectionChanged, IDependenciesManager, ITaskDependencyList, IList,
                        ICollection, ArrayList> {
 public:
  // With a new, empty TTaskDependencyList as the inner list.
  TDependenciesManager();
  ~TDependenciesManager() override;

  // ICollection
  int32_t Count() override { return DependencyList_ ? DependencyList_->Count() : 0; }
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override;
  // Does nothing.
  void CopyTo(ObjectArray&, int32_t) override {}

  // IList
  bool IsReadOnly() override { return DependencyList_->IsReadOnly(); }
  CObject get_Item(int32_t index) override { return DependencyList_->get_Item(index); }
  // Removes the old item and sorts value in; one Replace event (index -1) and no Add or
  // Remove. When value cannot go in (a duplicate pair), the old item is put back.
  void set_Item(int32_t index, const CObject& value) override;
  // A dependency goes to the sorted insert; a dependency list is added item by item (-1).
  int32_t Add(const CObject& value) override;
  void Clear() override;
  bool Contains(const CObject& value) override;
  // value is a task key: the position of some dependency of that successor, or -1.
  int32_t IndexOf(const CObject& value) override;
  // No order check.
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  void Remove(const CObject& value) override;

  // ArrayList
  void AddRange(const Ref<ICollection>& c) override;
  int32_t BinarySearch(const CObject& value) override;
  int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) override;
  int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) override;
  // The null value.
  CObject Clone() override { return CObject(); }
  int32_t IndexOf(const CObject& value, int32_t startIndex) override;
  int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) override;
  void InsertRange(int32_t index, const Ref<ICollection>& c) override;
  void RemoveRange(int32_t index, int32_t count) override;
  void Reverse() override;
  void Reverse(int32_t index, int32_t count) override;
  void Sort() override;
  void Sort(const Ref<IComparer>& comparer) override;
  void Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) override;

  // ITaskDependencyList and IDependenciesManager
  Ref<ITaskDependency> get_Item_dependency(int32_t index) override;
  void set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) override;
  int32_t Add(const Ref<ITaskDependency>& dependency) override;
  int32_t Add(const Ref<ITaskDependency>& dependency, bool notify) override;
  // Null: the manager is searched by task key, not by these.
  Ref<ITaskDependency> FindByID(const CObject&) override { return nullptr; }
  Ref<ITaskDependency> FindByPredecessorID(const CObject&) override { return nullptr; }
  Ref<ITaskDependencyList> get_DependencyList() override { return DependencyList_; }
  // Moves the manager's handler to the new list; the new list is not re-sorted.
  void set_DependencyList(const Ref<ITaskDependencyList>& value) override;
  Ref<ITaskDependencyList> FindPredecessors(const CObject& taskID) override;
  Ref<ITaskDependencyList> FindSuccessors(const CObject& taskID) override;
  Ref<IList> GetSuccessors(const CObject& taskID) override;
  // Sorted insert of each item; answers -1.
  int32_t AddRange(const Ref<ITaskDependencyList>& list) override;
  int32_t AddRange(const Ref<ITaskDependencyList>& list, bool notify) override;
  bool HasSuccessors(const CObject& taskID) override;
  bool HasPredecessors(const CObject& taskID) override { return IndexOf(taskID) >= 0; }
  Ref<ITaskDependencyList> GetPredecessors(const CObject& taskID) override;

  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  // The run of the task's dependencies: start 0 and count 0 when it has none.
  void GetRange(const CObject& taskID, int32_t& start, int32_t& count);
  // Advanced by every change of the inner list; windows compare it to know they must
  // re-find their run.
  uint64_t ChangeStamp() const noexcept { return ChangeStamp_; }
  int32_t Version() const noexcept { return Version_; }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

 private:
  struct KeyHash {
    size_t operator()(const CObject& key) const;
  };
  struct KeyEqual {
    bool operator()(const CObject& a, const CObject& b) const { return a == b; }
  };
  using SuccessorIndex = std::unordered_map<CObject, std::vector<CObject>, KeyHash, KeyEqual>;

  int32_t SortedInsert(const Ref<ITaskDependency>& dependency);
  void InnerChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void DependencyChanged(TObject* sender, PropertyChangedEventArgs* e);

  // The successor index: dependencies by predecessor key, kept only over our own list type,
  // whose every change arrives as an event. Building it also subscribes to every item.
  void IndexAdd(const CObject& item);
  void IndexRemove(const CObject& item);
  void IndexDrop();
  void IndexBuild();
  // The dependencies whose predecessor key is taskID, in list order.
  std::vector<CObject> SuccessorsOf(const CObject& taskID);

  // The search by the manager's order: through our own list's stored casts when the inner
  // list is one, else with the comparers.
  int32_t SearchPair(const CObject& value);
  int32_t SearchSuccessor(const CObject& key);

  Ref<ITaskDependencyList> DependencyList_;
  TTaskDependencyList* Own_ = nullptr;  // DependencyList_ when it is our own list
  Ref<IComparer> DependencyComparer_;
  Ref<IComparer> TaskIDComparer_;
  int32_t Version_ = 0;
  int32_t UpdateCount_ = 0;
  uint64_t ChangeStamp_ = 0;
  Ref<NotifyCollectionChangedEventHandler> CollectionChanged_;

  bool Indexed_ = false;
  // The index and the items' subscriptions exist; Indexed_ and not stale.
  bool Built_ = false;
  // A predecessor key changed under the index: it is rebuilt before the next use.
  bool IndexStale_ = false;
  SuccessorIndex Successors_;
};

}  // namespace zelqo
