// TSortedResourceRequirementList: all resource requirements of one project, sorted by
// (task key, ID), so a task's requirements are one contiguous run; the project answers each
// task's ResourceRequirements with a window over its run (TVirtualResourceRequirementList)
// that always shows the task's current requirements.
//
//   list->Add(requirement);                                         // sorted insert
//   Ref<IResourceRequirementList> mine = list->TaskResourceRequirements(taskID, true);
//
// Speed: the items live in a balanced tree, so inserting at the front (new local IDs count
// down) costs O(log n); windows re-find their run only when they are read after a change.
// Many runs looked up without a change between (a scheduler's load asks for every task's)
// are found by the key's object in an index built in one pass over the list.
// Inherited Insert and item writes place by position without an order check: callers use
// Add.
//
// Lifetime: reference-counted; windows hold the list by a counted reference.
// Thread rules: callers serialise changes; reads may run on several threads at once (a
// background run reads the project the windows read), so the index behind them changes
// under its own lock.
#pragma once

#include <mutex>

#include "framework/collections/FlatIndex.h"
#include "framework/system/IComparer.h"
#include "projectmodel/TResourceRequirementList.h"

namespace zelqo {

// Orders requirements by task key, then ID.
class TResourceRequirementComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

// Orders a requirement (x) against a task key (y) by its task key.
class TResourceRequirementTaskIDComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

class TSortedResourceRequirementList : public Implements<TResourceRequirementList, ISortedResourceRequirementList> {
 public:
  TSortedResourceRequirementList();

  using TResourceRequirementList::Remove;
  // value must hold a requirement (ArgumentOutOfRangeException otherwise); sorted insert.
  int32_t Add(const CObject& value) override;
  // Sorted insert; the same task key and ID twice raises "Argument_AddingDuplicate__".
  int32_t Add(const Ref<IResourceRequirement>& requirement) override;
  // value must hold a requirement; removes the entry with its task key and ID, if any.
  void Remove(const CObject& value) override;
  void Remove(const Ref<IResourceRequirement>& requirement);
  // Add of every element, in enumeration order.
  void AddRange(const Ref<ICollection>& c) override;

  bool HasResourceRequirements(const CObject& taskID) override;
  // A window over the task's run; for a task without requirements null, or with
  // alwaysReturnList an empty window that shows requirements added later.
  Ref<IResourceRequirementList> TaskResourceRequirements(const CObject& taskID, bool alwaysReturnList) override;
  // The task's run: start 0 and count 0 when it has none.
  void GetRange(const CObject& taskID, int32_t& startIndex, int32_t& itemCount);
  // Changes with every change of the list; windows compare it to know they must re-find
  // their run.
  uint64_t ChangeStamp() const noexcept { return static_cast<uint32_t>(Version()); }

 private:
  // The searches of the two comparers' orders, through the stored casts of the items.
  int32_t SearchRequirement(IResourceRequirement* requirement);
  int32_t SearchTask(const CObject& taskID);
  IResourceRequirement* RequirementAt(int32_t index);
  struct Run {
    int32_t Start;
    int32_t Count;
  };
  // The task key's run found through the index of key objects into run, or false when the
  // search must find it (no index yet, or another object as key).
  bool IndexedRun(const CObject& taskID, Run& run);
  // Under KeyObjectsLock_.
  void IndexKeyObjects();

  Ref<IComparer> TaskIDComparer_;
  Ref<IComparer> ResourceRequirementComparer_;
  // The run of each key object among the items as they were at KeyObjectsVersion_; built
  // once that version was searched often enough.
  std::mutex KeyObjectsLock_;
  FlatIndex<const void*, Run> KeyObjects_;
  int32_t KeyObjectsVersion_ = -1;
  int32_t SearchesAtVersion_ = 0;
  bool KeyObjectsIndexed_ = false;
};

}  // namespace zelqo
