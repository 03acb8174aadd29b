// The dependency interfaces: a dependency between a predecessor and a successor task, a list
// of dependencies, and the per-project dependency manager that keeps one list sorted by
// successor and hands out each task's predecessors as a window into it.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

class ITaskDependency : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{6AEA594A-D565-4376-97D4-CC2B61161466}");

  virtual Ref<ITask> get_Predecessor() = 0;
  virtual void set_Predecessor(const Ref<ITask>& value) = 0;
  virtual CObject get_PredecessorID() = 0;
  virtual void set_PredecessorID(const CObject& value) = 0;
  virtual DependencyType get_Relation() = 0;
  virtual void set_Relation(DependencyType value) = 0;
  virtual Ref<ITask> get_Successor() = 0;
  virtual void set_Successor(const Ref<ITask>& value) = 0;
  // Set only when the dependency is made.
  virtual CObject get_SuccessorID() = 0;
  virtual CTimeSpan get_Lag() = 0;
  virtual void set_Lag(const CTimeSpan& value) = 0;

 protected:
  ~ITaskDependency() = default;
};

class ITaskDependencyList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{92C68E17-2524-4B7B-9FAA-25BB04436F30}");

  virtual Ref<ITaskDependency> get_Item_dependency(int32_t index) = 0;
  virtual void set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) = 0;
  using IList::Add;
  virtual int32_t Add(const Ref<ITaskDependency>& dependency) = 0;
  virtual int32_t Add(const Ref<ITaskDependency>& dependency, bool notify) = 0;
  virtual void AddRange(const Ref<ICollection>& c) = 0;
  virtual int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) = 0;
  virtual int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) = 0;
  // Null when none.
  virtual Ref<ITaskDependency> FindByID(const CObject& id) = 0;
  virtual Ref<ITaskDependency> FindByPredecessorID(const CObject& predecessorID) = 0;

 protected:
  ~ITaskDependencyList() = default;
};

class IDependenciesManager : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{88AF303A-353F-4B87-8C5D-5D024763B845}");

  virtual Ref<ITaskDependency> get_Item_dependency(int32_t index) = 0;
  virtual void set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) = 0;
  virtual Ref<ITaskDependencyList> get_DependencyList() = 0;
  virtual void set_DependencyList(const Ref<ITaskDependencyList>& value) = 0;
  // A window over the task's run; null when the task has no predecessors.
  virtual Ref<ITaskDependencyList> FindPredecessors(const CObject& taskID) = 0;
  virtual Ref<ITaskDependencyList> FindSuccessors(const CObject& taskID) = 0;
  // A new list of the dependencies on the task, in list order; null when there is none.
  virtual Ref<IList> GetSuccessors(const CObject& taskID) = 0;
  using IList::Add;
  virtual int32_t Add(const Ref<ITaskDependency>& dependency) = 0;
  virtual int32_t Add(const Ref<ITaskDependency>& dependency, bool notify) = 0;
  virtual int32_t AddRange(const Ref<ITaskDependencyList>& list) = 0;
  virtual int32_t AddRange(const Ref<ITaskDependencyList>& list, bool notify) = 0;
  virtual bool HasSuccessors(const CObject& taskID) = 0;
  virtual bool HasPredecessors(const CObject& taskID) = 0;
  // FindPredecessors, or an empty window for the task when it has none.
  virtual Ref<ITaskDependencyList> GetPredecessors(const CObject& taskID) = 0;

 protected:
  ~IDependenciesManager() = default;
};

}  // namespace zelqo
