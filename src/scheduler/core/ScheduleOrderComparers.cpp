#include "scheduler/core/ScheduleOrderComparers.h"

#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

using internal::FirstWhen;
using internal::HigherFirst;
using internal::LowerFirst;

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

bool TStandardScheduleOrderSorter::DistinctProjectsEqual(IProject* a, IProject* b) {
  if (!a || !b) return false;
  auto [at, added] = EqualProjects_[a].try_emplace(b);
  if (added) at->second = a->Equals(CObject(Ref<IProject>::Retain(b)));
  return at->second;
}

internal::StandardOrderKeys TStandardScheduleOrderSorter::KeysOf(ITaskScheduleInformation* information, ITask* task,
                                                                IProject* project) {
  return {!information->get_AllowTaskReschedule(),
          information->get_Constraint() <= Constraint(Constraint_MFO),
          information->get_Priority(),
          information->get_Index(),
          information->get_Status().ToInteger(),
          task,
          project};
}

int32_t TStandardScheduleOrderSorter::Compare(const CObject& x, const CObject& y) {
  const internal::InformationLookup::Entry& ex = Informations_.EntryOf(x);
  const internal::InformationLookup::Entry& ey = Informations_.EntryOf(y);
  return CompareKeys(KeysOf(ex.Information.get(), ex.Task.get(), ex.Project.get()),
                     KeysOf(ey.Information.get(), ey.Task.get(), ey.Project.get()));
}

int32_t TStandardScheduleOrderSorter::CompareAcrossProjects(const internal::StandardOrderKeys& i,
                                                            const internal::StandardOrderKeys& j) {
  const int32_t released = StatusCode::Released;
  if (i.Status == released && j.Status == released) {
    if (int32_t c = LowerFirst(i.Task->get_Start(), j.Task->get_Start())) return c;
  }
  if (int32_t c = HigherFirst(i.Priority, j.Priority)) return c;
  return HigherFirst(i.Status, j.Status);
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
