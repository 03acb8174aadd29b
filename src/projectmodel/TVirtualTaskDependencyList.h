// TVirtualTaskDependencyList: the predecessors of one task, a window over that task's run
// in its project's dependency manager. Positions are relative to the window; reads go
// straight to the manager. The window always shows the task's current predecessors: after
// any change of the manager it re-finds its run (by binary search) before the next use.
// Its CollectionChanged is the manager's.
//
// Lifetime: reference-counted; keeps its manager alive (a counted reference), so a window
// that outlives its project's manager still reads valid storage.
// Thread rules: none.
#pragma once

#include <cstdint>

#include "framework/collections/EnumerableObject.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/internal/TaskRun.h"

namespace zelqo {

class TDependenciesManager;

class TVirtualTaskDependencyList
    : public Implements<EnumerableObject, IAddingNew, ITaskDependencyList, INotifyCollectionChanged, IList, ICollection,
                        ArrayList> {
 public:
  TVirtualTaskDependencyList(Ref<TDependenciesManager> owner, const CObject& taskID, int32_t top, int32_t count,
                             int32_t version);

  // ICollection
  int32_t Count() override;
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override;
  // Does nothing.
  void CopyTo(ObjectArray&, int32_t) override {}

  // IList; item i is the manager's item at the run's start + i (not checked against Count).
  bool IsReadOnly() override { return false; }
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  int32_t Add(const CObject& value) override;
  // Removes exactly this task's predecessors.
  void Clear() override;
  // False.
  bool Contains(const CObject&) override { return false; }
  int32_t IndexOf(const CObject& value) override { return IndexOf(value, 0, Count()); }
  // index is ignored: the manager sorts value in.
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  // Only a predecessor of this task is removed.
  void Remove(const CObject& value) override;

  // ArrayList
  void AddRange(const Ref<ICollection>& c) override;
  int32_t BinarySearch(const CObject& value) override;
  int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) override;
  int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) override;
  CObject Clone() override;
  int32_t IndexOf(const CObject& value, int32_t startIndex) override {
    return IndexOf(value, startIndex, Count() - startIndex);
  }
  int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) override;
  // Does nothing.
  void InsertRange(int32_t, const Ref<ICollection>&) override {}
  void RemoveRange(int32_t index, int32_t count) override;
  void Reverse() override;
  void Reverse(int32_t index, int32_t count) override;
  void Sort() override;
  void Sort(const Ref<IComparer>& comparer) override;
  void Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) override;

  // ITaskDependencyList
  Ref<ITaskDependency> get_Item_dependency(int32_t index) override;
  // NotImplementedException.
  void set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) override;
  int32_t Add(const Ref<ITaskDependency>& dependency) override;
  int32_t Add(const Ref<ITaskDependency>& dependency, bool notify) override;
  Ref<ITaskDependency> FindByID(const CObject& id) override;
  Ref<ITaskDependency> FindByPredecessorID(const CObject& predecessorID) override;

  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  // A new dependency on this task (null ID and predecessor, finish-start, no lag) from the
  // installed factory, added to no list.
  CObject AddingNew() override;

  const CObject& TaskID() const noexcept { return Run_.TaskID(); }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

 private:
  internal::TaskRun<TDependenciesManager> Run_;
};

}  // namespace zelqo
