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

}  // namespace

const internal::InformationLookup::Entry& internal::InformationLookup::EntryOf(const CObject& task) {
  auto [at, added] = Found_.try_emplace(task.GetReference().get());
  if (added) {
    Entry& entry = at->second;
    entry.Task = internal::CastItem<ITask>(task);
    entry.Information = Scheduler_->TaskInformation(entry.Task);
    if (entry.Task) entry.Project = entry.Task->get_Project();
  }
  return at->second;
}

bool TStandardScheduleOrderSorter::SameProject(const internal::InformationLookup::Entry& x,
                                               const internal::InformationLookup::Entry& y) {
  IProject* a = x.Project.get();
  IProject* b = y.Project.get();
  if (!a || !b) return !a && !b;
  if (a == b) return true;
  auto [at, added] = EqualProjects_[a].try_emplace(b);
  if (added) at->second = a->Equals(CObject(y.Project));
  return at->second;
}

int32_t TStandardScheduleOrderSorter::Compare(const CObject& x, const CObject& y) {
  const internal::InformationLookup::Entry& ex = Informations_.EntryOf(x);
  const internal::InformationLookup::Entry& ey = Informations_.EntryOf(y);
  const Ref<ITaskScheduleInformation>& i = ex.Information;
  const Ref<ITaskScheduleInformation>& j = ey.Information;
  if (int32_t c = FirstWhen(!i->get_AllowTaskReschedule(), !j->get_AllowTaskReschedule())) return c;
  if (int32_t c = FirstWhen(FixedByConstraintClass(i), FixedByConstraintClass(j))) return c;
  const Ref<ITask>& a = ex.Task;
  const Ref<ITask>& b = ey.Task;
  if (SameProject(ex, ey)) {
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
