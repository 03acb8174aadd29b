// TTaskDependencyList: a plain, unsorted observable list of dependencies (CObject values
// holding ITaskDependency). It is the dependency manager's inner storage and what
// Factory::CreateTaskDependencyList makes; every change raises the observable collection's
// events.
#pragma once

#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/internal/SequenceList.h"

namespace zelqo {

// The dependency behind a list item without taking a reference (comparers run O(log n) times
// per search, and counting would dominate them); InvalidCastException when it holds none.
ITaskDependency* PeekDependency(const CObject& item);

class TTaskDependencyList final : public Implements<internal::SequenceList, ITaskDependencyList> {
 protected:
  // The item's dependency interface, found once when it is stored.
  const void* TagOf(const CObject& value) override;

 public:
  using SequenceList::Add;

  // Null when the item is no dependency.
  Ref<ITaskDependency> get_Item_dependency(int32_t index) override;
  // A plain replace, with the collection's Replace event.
  void set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) override;
  // Appends; notify is ignored.
  int32_t Add(const Ref<ITaskDependency>& dependency) override;
  int32_t Add(const Ref<ITaskDependency>& dependency, bool notify) override;
  void AddRange(const Ref<ICollection>& c) override { SequenceList::AddRange(c); }
  int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) override {
    return SequenceList::BinarySearch(value, comparer);
  }
  int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) override {
    return SequenceList::BinarySearch(index, count, value, comparer);
  }
  using SequenceList::BinarySearch;
  // Binary searches by the manager's orders without casting each visited item: by
  // (successor key, predecessor key) of dependency, and by successor key alone. The list
  // must be sorted by that order.
  int32_t SearchPair(ITaskDependency* dependency);
  int32_t SearchSuccessor(const CObject& key);

  // NotImplementedException: a plain list has no key order to search by.
  Ref<ITaskDependency> FindByID(const CObject& id) override;
  Ref<ITaskDependency> FindByPredecessorID(const CObject& predecessorID) override;
};

}  // namespace zelqo
