#include "scheduler/core/ScheduleOrderComparers.h"

#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

namespace {

// -1 when a comes first, 1 when b does, 0 when the rule does not separate them.
int32_t FirstWhen(bool a, bool b) { return a == b ? 0 : (a ? -1 : 1); }
template <class T>
int32_t HigherFirst(T a, T b) { return a == b ? 0 : (a > b ? -1 : 1); }
template <class T>
int32_t LowerFirst(T a, T b) { return a == b ? 0 : (a < b ? -1 : 1); }

bool FixedByConstraintClass(const Ref<ITaskScheduleInformation>& information) {
  return information->get_Constraint() <= Constraint(Constraint_MFO);
}

bool SameProject(const Ref<ITask>& x, const Ref<ITask>& y) {
  Ref<IProject> a = x->get_Project();
  Ref<IProject> b = y->get_Project();
  if (!a || !b) return !a && !b;
  return a->Equals(CObject(b));
}

}  // namespace

const Ref<ITaskScheduleInformation>& internal::InformationLookup::Of(const CObject& task) {
  auto [at, added] = Found_.try_emplace(task.GetReference().get());
  if (added) at->second = Scheduler_->TaskInformation(internal::CastItem<ITask>(task));
  return at->second;
}

int32_t TStandardScheduleOrderSorter::Compare(const CObject& x, const CObject& y) {
  const Ref<ITaskScheduleInformation>& i = Informations_.Of(x);
  const Ref<ITaskScheduleInformation>& j = Informations_.Of(y);
  if (int32_t c = FirstWhen(!i->get_AllowTaskReschedule(), !j->get_AllowTaskReschedule())) return c;
  if (int32_t c = FirstWhen(FixedByConstraintClass(i), FixedByConstraintClass(j))) return c;
  Ref<ITask> a = internal::CastItem<ITask>(x);
  Ref<ITask> b = internal::CastItem<ITask>(y);
  if (SameProject(a, b)) {
    if (int32_t c = HigherFirst(i->get_Priority(), j->get_Priority())) return c;
    return LowerFirst(i->get_Index(), j->get_Index());
  }
  const int32_t released = StatusCode::Released;
  if (i->get_Status().ToInteger() == released && j->get_Status().ToInteger() == released) {
    if (int32_t c = LowerFirst(a->get_Start(), b->get_Start())) return c;
  }
  if (int32_t c = HigherFirst(i->get_Priority(), j->get_Priority())) return c;
  return HigherFirst(i->get_Status().ToInteger(), j->get_Status().ToInteger());
}

bool TCriticalPathScheduleOrderSorter::IsFixed(const Ref<ITaskScheduleInformation>& information,
                                               ScheduleDirection direction) {
  const ConstraintFlag constraint = information->get_Constraint().ToFlag();
  if (constraint == Constraint_Ignore) return false;
  switch (direction.ToFlag()) {
    case Direction_Forwards:
      return constraint == Constraint_DNL || constraint == Constraint_MSO;
    case Direction_Backwards:
      return constraint == Constraint_DNL || constraint == Constraint_MFO || constraint == Constraint_FAB;
    default:
      return false;
  }
}

int32_t TCriticalPathScheduleOrderSorter::Compare(const CObject& x, const CObject& y) {
  const Ref<ITaskScheduleInformation>& i = Informations_.Of(x);
  const Ref<ITaskScheduleInformation>& j = Informations_.Of(y);
  if (int32_t c = HigherFirst(i->get_Priority(), j->get_Priority())) return c;
  const bool fixedI = IsFixed(i, Direction_);
  const bool fixedJ = IsFixed(j, Direction_);
  if (int32_t c = FirstWhen(fixedI, fixedJ)) return c;
  if (fixedI && fixedJ) {
    if (int32_t c = LowerFirst(i->get_Constraint().ToInteger(), j->get_Constraint().ToInteger())) return c;
  }
  if (int32_t c = HigherFirst(i->get_CriticalPathLength(), j->get_CriticalPathLength())) return c;
  return i->get_Index() < j->get_Index() ? -1 : 1;
}

}  // namespace zelqo
