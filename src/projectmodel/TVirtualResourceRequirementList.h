// TVirtualResourceRequirementList: the resource requirements of one task, a window over
// that task's run in its project's sorted requirement list. Positions are relative to the
// window; reads go straight to the list. After any change of the list the window re-finds
// its run (by binary search) before it is next used, so it always shows the task's current
// requirements. Its CollectionChanged is the list's.
//
// Lifetime: reference-counted; keeps its list alive (a counted reference).
// Thread rules: none.
#pragma once

#include <cstdint>

#include "framework/collections/EnumerableObject.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/system/IComparer.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/internal/TaskRun.h"

namespace zelqo {

class TSortedResourceRequirementList;

class TVirtualResourceRequirementList
    : public Implements<EnumerableObject, IResourceRequirementList, INotifyCollectionChanged, IList, ICollection,
                        ArrayList> {
 public:
  TVirtualResourceRequirementList(Ref<TSortedResourceRequirementList> owner, const CObject& taskID, int32_t top,
                                  int32_t count, int32_t version);

  // ICollection
  int32_t Count() override;
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override;
  // Does nothing.
  void CopyTo(ObjectArray&, int32_t) override {}

  // IList; item i is the list's item at the run's start + i (not checked against Count).
  bool IsReadOnly() override { return false; }
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  // The list's sorted Add.
  int32_t Add(const CObject& value) override;
  // Removes exactly this task's requirements.
  void Clear() override { RemoveRange(0, Count()); }
  bool Contains(const CObject& value) override { return IndexOf(value) != -1; }
  int32_t IndexOf(const CObject& value) override { return IndexOf(value, 0, Count()); }
  // index is ignored: the list sorts value in.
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
  int32_t IndexOf(const CObject& value, int32_t startIndex) override {
    return IndexOf(value, startIndex, Count() - startIndex);
  }
  int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) override;
  // Does nothing.
  void InsertRange(int32_t, const Ref<ICollection>&) override {}
  void RemoveRange(int32_t index, int32_t count) override;
  void Reverse() override;
  void Reverse(int32_t index, int32_t count) override;
  // Do nothing: the window's order is the list's.
  void Sort() override {}
  void Sort(const Ref<IComparer>&) override {}
  void Sort(int32_t, int32_t, const Ref<IComparer>&) override {}

  // IResourceRequirementList
  Ref<IResourceRequirement> get_Item_requirement(int32_t index) override;
  void set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) override;
  // By the requirement's own ID (not its resource's).
  Ref<IResourceRequirement> Lookup(const CObject& id) override;

  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

 private:
  internal::TaskRun<TSortedResourceRequirementList> Run_;
};

}  // namespace zelqo
