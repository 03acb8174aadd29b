/*
 * Turns the loader's profiles into one flat task list in three passes that share a set of task IDs
 * already seen: tasks met on the profiles' points, then the loader's tasks without load factor,
 * then whatever keys of the schedule data are left. Sort makes sure of the profiles before it
 * looks at the level, so even a refused level may have caused a build.
 */
#include "scheduler/dbr/TDBRTask_Sorter.h"

#include <unordered_set>

#include "framework/collections/generic/GenericInterfaces.h"
#include "framework/system/CException.h"
#include "framework/system/CObjectHash.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TTaskList.h"

namespace zelqo {

TDBRTask_Sorter::TDBRTask_Sorter(const Ref<IDBRTask_Loader>& loader)
    : Implements(Query<ITaskLoader>(loader), ScheduleDirection(Direction_Backwards)), DBRLoader_(loader) {}

void TDBRTask_Sorter::Sort(const Ref<IScheduler>& scheduler, SortDirection, Ref<ITaskList>& order) {
  // Cleared first, so a caller that catches one of the exceptions below finds null, not an older
  // list.
  order = nullptr;
  if (!DBRLoader_->get_CCRProfiles()) {
    StatusCode filter;
    DBRLoader_->BuildCCRProfiles(scheduler, nullptr, filter);
  }
  if (!DBRLoader_->get_CCRProfiles())
    throw Exception(CString(u"Sorter was unable to retrieve CCR profiles from Loader."));
  switch (CCRScheduleLevel_) {
    case CCRLevel_Task:
      throw CException(CString(u"Method should be reimplemented"));
    case CCRLevel_Resource:
      order = ResourceLevelOrder(scheduler);
      return;
    default:
      throw Exception(CString(u"Wrong CCRLevel"));
  }
}

// With tasks 5 and 3 on one profile, 3 and 8 on the next, 9 without load factor and 7 on no
// profile, the order is 5, 3, 8, 9, 7.
Ref<ITaskList> TDBRTask_Sorter::ResourceLevelOrder(const Ref<IScheduler>& scheduler) {
  std::unordered_set<CObject, CObjectHash> seen;
  Ref<ITaskList> order = MakeRef<TTaskList>();
  for (Ref<IEnumerator> e = DBRLoader_->GetProfilesInWindow(TimeInterval::Empty())->GetEnumerator(); e->MoveNext();) {
    Ref<IAvailabilityPointList> points = Query<ICCRProfile>(e->Current().ToInterface())->get_Points();
    for (int32_t p = 0; p < points->Count(); ++p) {
      Ref<ICCRPoint> point = Query<ICCRPoint>(points->get_Item_point(p));
      // Null for a point that is no ICCRPoint; the loop condition then skips it, as it does a
      // point without a task list.
      Ref<List<Ref<ICCRTask>>> tasks = point ? point->get_Tasks() : nullptr;
      for (int32_t t = 0; tasks && t < tasks->Count(); ++t) {
        Ref<ITask> task = tasks->get_Item(t)->get_Task();
        if (seen.insert(task->get_ID()).second) order->Add(CObject(task));
      }
    }
  }
  Ref<IList> withoutLoad = DBRLoader_->get_TasksWithoutLoadFactor();
  for (int32_t i = 0; withoutLoad && i < withoutLoad->Count(); ++i) {
    order->Add(withoutLoad->get_Item(i));
    // Recorded because the last pass walks the whole schedule data and would add these tasks
    // again.
    seen.insert(Query<ITask>(withoutLoad->get_Item(i).ToInterface())->get_ID());
  }
  // A task that loads no profile at all (no requirements, or outside the profiled statuses)
  // would otherwise never be placed, unless a neighbour happened to reach it.
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduler->get_ScheduleData()->GetEnumerator());
       e->MoveNext();) {
    Ref<ITask> task = Query<ITask>(e->Key().ToInterface());
    if (seen.insert(task->get_ID()).second) order->Add(CObject(task));
  }
  return order;
}

}  // namespace zelqo
