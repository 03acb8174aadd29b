// TCCRPointList: the points of a capacity-constrained-resource profile. While a task's load
// is added (CurrentTask set), every point the profile inserts, raises or removes keeps its
// task list right: a point with units above 0 lists the CCR tasks whose load makes them up.
//
// The bookkeeping follows the order in which the profile adds over an interval: first a
// point at the stop (carrying the units of the step it splits), then one at the start
// (carrying the raised units), then every point between them replaced by one with raised
// units. Points are CCR points (the profile's factory makes them); a point with units above 0
// that is no CCR point raises the framework's cast error.
//
// Lifetime: reference-counted; holds its points and the current task. Thread rules: none.
#pragma once

#include "projectmodel/AvailabilityPointList.h"
#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class TCCRPointList : public Implements<AvailabilityPointList, ICCRPointList> {
 public:
  Ref<ICCRTask> get_CurrentTask() override { return CurrentTask_; }
  void set_CurrentTask(const Ref<ICCRTask>& value) override { CurrentTask_ = value; }

  // A new point with units above 0 gets a list: the tasks of the point before it (which it
  // splits or follows) and, unless it only splits that step, the current task.
  void Insert(int32_t index, const CObject& value) override;
  // With a current task the point at index stays and takes value's units only, and the
  // current task joins its list.
  void set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) override;
  // With a current task the point at index leaves only when that task was its last one.
  void RemoveAt(int32_t index) override;

  // Adds delta (not below 0) over [start, stop) for the current task, which must be set:
  // the same points, units and task lists as the profile's add-to-interval through the
  // three operations above when no two steps merge, without making a point per step.
  // ArgumentException "StartMustBeBeforeStop" unless start lies before stop.
  void AddLoad(const CDateTime& start, const CDateTime& stop, double delta);

 private:
  // The point at index takes units, the current task joining its list.
  void Load(const Ref<IAvailabilityPoint>& point, double units);

  Ref<ICCRTask> CurrentTask_;
};

}  // namespace zelqo
