/*
 * Implements the operations of a task's schedule information in which one write affects other
 * fields. A non-empty make span is what counts as scheduled, so writing the window, Assign and
 * Reset all empty it; set the window first and the make span after it. The interval and dependency
 * lists are created on demand, and a null member means that nothing has been stored yet.
 */
#include "scheduler/core/TTaskScheduleInformation.h"

#include "framework/system/Exception.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/TimeIntervalList.h"

namespace zelqo {

TTaskScheduleInformation::TTaskScheduleInformation(const CObject& identifier) : Implements(identifier) {}

// The flag, not the value, says that a length is known, because zero is a valid length. The sorter
// relies on it to compute each task once.
void TTaskScheduleInformation::set_CriticalPathLength(const CTimeSpan& value) {
  CriticalPathLength_ = value;
  CriticalPathIsSet_ = true;
}

TimeInterval TTaskScheduleInformation::get_MakeSpan() {
  ZELQO_ASSERT(IsScheduled());
  return MakeSpan_;
}

void TTaskScheduleInformation::set_Window(const TimeInterval& value) {
  Window_ = value;
  MakeSpan_ = TimeInterval::Empty();
}

Ref<IScheduledIntervalList> TTaskScheduleInformation::get_ScheduledIntervals() {
  if (!ScheduledIntervals_) ScheduledIntervals_ = MakeRef<TScheduledIntervalList>();
  // Hands out the stored list itself, so intervals the caller adds become part of this
  // information.
  return ScheduledIntervals_;
}

TimeInterval TTaskScheduleInformation::GetScheduledSpan() {
  // Tests the member instead of calling the getter, which would create a list just for reading.
  if (!ScheduledIntervals_ || ScheduledIntervals_->Count() == 0) return Window_;
  // Starting from the extremes lets the first piece replace both ends. Pieces may come in any
  // order: 13 to 15 and 8 to 10 give 8 to 15, gap included.
  CDateTime start = CDateTime::MaxValue();
  CDateTime stop = CDateTime::MinValue();
  const int32_t count = ScheduledIntervals_->Count();
  for (int32_t i = 0; i < count; ++i) {
    const TimeInterval piece = ScheduledIntervals_->get_Item_interval(i)->get_Interval();
    if (piece.Start() < start) start = piece.Start();
    if (piece.Stop() > stop) stop = piece.Stop();
  }
  ZELQO_ASSERT(start <= stop);
  return TimeInterval::Create(start, stop);
}

// Flags, direction and the boundary tasks are copied as well. The requirement list is shared with
// the source, while the intervals are cloned so that placing one information leaves the other
// alone.
void TTaskScheduleInformation::Assign(const Ref<ITaskScheduleInformation>& source) {
  Constraint_ = source->get_Constraint();
  ConstraintDate_ = source->get_ConstraintDate();
  Direction_ = source->get_Direction();
  EstimatedTaskDuration_ = source->get_EstimatedTaskDuration();
  Flags_ = source->get_Flags();
  Priority_ = source->get_Priority();
  LeftTask_ = source->get_LeftTask();
  LeftBoundaryType_ = source->get_LeftBoundaryType();
  RightTask_ = source->get_RightTask();
  RightBoundaryType_ = source->get_RightBoundaryType();
  ResourceRequirements_ = source->get_ResourceRequirements();
  Status_ = source->get_Status();
  Window_ = source->get_Window();
  Ref<ICloneable> intervals = Query<ICloneable>(source->get_ScheduledIntervals());
  ScheduledIntervals_ = Query<IScheduledIntervalList>(intervals->Clone().ToInterface());
  MakeSpan_ = TimeInterval::Empty();
  CurrentMakeSpan_ = TimeInterval::Empty();
}

// The list stays null until the first dependency arrives, so readers have to test for null, as the
// sorter's walks do.
void TTaskScheduleInformation::AddPredecessor(const Ref<ITaskDependency>& dependency) {
  if (!Predecessors_) Predecessors_ = Factory::Instance()->CreateTaskDependencyList();
  Predecessors_->Add(dependency);
}

void TTaskScheduleInformation::AddSuccessor(const Ref<ITaskDependency>& dependency) {
  if (!Successors_) Successors_ = Factory::Instance()->CreateTaskDependencyList();
  Successors_->Add(dependency);
}

// Flags, boundary types and the critical-path length are kept as well. The interval list is
// released, not cleared, so a list handed out earlier keeps its contents.
void TTaskScheduleInformation::Reset() {
  CurrentMakeSpan_ = TimeInterval::Empty();
  MakeSpan_ = TimeInterval::Empty();
  Window_ = TimeInterval::Empty();
  ScheduledIntervals_ = nullptr;
  Direction_ = Direction_Undefined;
  LeftTask_ = nullptr;
  RightTask_ = nullptr;
}

CObject TTaskScheduleInformation::Clone() {
  // Fields that Assign leaves out start from their defaults here: the clone has index 0, speed
  // factor 1.0 and no dependencies.
  auto copy = MakeRef<TTaskScheduleInformation>(ID_);
  copy->Assign(Ref<ITaskScheduleInformation>::Retain(this));
  return CObject(Ref<ITaskScheduleInformation>(copy));
}

}  // namespace zelqo
