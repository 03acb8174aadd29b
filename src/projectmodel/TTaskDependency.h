// TTaskDependency: a link that makes a successor task wait for a predecessor task, with a
// relation (finish-start, ...) and a lag. Its identity as a link is its pair of task keys:
// two dependencies are equal, and hash alike, when their predecessor and successor keys are
// equal, whatever their own IDs, relations and lags. A key is a task's ID or the task itself.
//
//   Ref<ITaskDependency> d = MakeRef<TTaskDependency>(CObject(int64_t{-3}), CObject(int64_t{-1}),
//                                                     CObject(int64_t{-2}), Relation_FinishStart, lag);
//
// Lifetime: reference-counted; the cached Predecessor and Successor are counted references.
#pragma once

#include "framework/collections/ICloneable.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TTaskDependency : public Implements<TInterfaceWithID, ITaskDependency, ICloneable> {
 public:
  TTaskDependency(const CObject& id, const CObject& successorID);
  TTaskDependency(const CObject& id, const CObject& predecessorID, const CObject& successorID,
                  DependencyType relation, const CTimeSpan& lag);

  // The dependency behind an interface when it is one, else null.
  static TTaskDependency* Of(ITaskDependency* dependency) {
    return dependency ? internal::CastAnswer<TTaskDependency>(dependency) : nullptr;
  }
  // The cached tasks borrowed, valid while the dependency holds them: for a walk that only
  // needs their addresses, without counting a reference on (so touching) each task.
  ITask* PredecessorTask() const { return Predecessor_.get(); }
  ITask* SuccessorTask() const { return Successor_.get(); }

  Ref<ITask> get_Predecessor() override { return Predecessor_; }
  void set_Predecessor(const Ref<ITask>& value) override { Predecessor_ = value; }
  CObject get_PredecessorID() override { return PredecessorID_; }
  // A new key drops the cached predecessor.
  void set_PredecessorID(const CObject& value) override;
  DependencyType get_Relation() override { return Relation_; }
  void set_Relation(DependencyType value) override;
  Ref<ITask> get_Successor() override { return Successor_; }
  void set_Successor(const Ref<ITask>& value) override { Successor_ = value; }
  CObject get_SuccessorID() override { return SuccessorID_; }
  CTimeSpan get_Lag() override { return Lag_; }
  void set_Lag(const CTimeSpan& value) override;

  // By the two keys; anything but a dependency raises ArgumentException.
  bool Equals(const CObject& other) override;
  bool Equals(const Ref<IInterfaceWithID>& other) override;
  int32_t GetHashCode() override;
  // Same ID, keys, relation and lag; the cached tasks are not copied.
  CObject Clone() override;

 private:
  bool SameKeys(ITaskDependency* other);

  Ref<ITask> Predecessor_;
  CObject PredecessorID_;
  DependencyType Relation_;
  Ref<ITask> Successor_;
  CObject SuccessorID_;
  CTimeSpan Lag_;
};

}  // namespace zelqo
