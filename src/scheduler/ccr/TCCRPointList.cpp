#include "scheduler/ccr/TCCRPointList.h"

#include <algorithm>

#include "framework/collections/generic/CList.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "scheduler/ccr/TCCRFactory.h"
#include "scheduler/ccr/TCCRPoint.h"

namespace zelqo {

namespace {

using TaskList = CList<Ref<ICCRTask>>;

// The profile's own points are TCCRPoints: one cast, no interface query per step.
Ref<ICCRPoint> CCRPointOf(const Ref<IAvailabilityPoint>& point) {
  if (auto* own = internal::CastAnswer<TCCRPoint>(point.get())) return Ref<ICCRPoint>::Retain(own);
  return CObjectCast<Ref<ICCRPoint>>::Default()->ReverseCast(CObject(point));
}

// A new list holding the tasks of tasks, with room for one more.
Ref<TaskList> CopyOf(const Ref<List<Ref<ICCRTask>>>& tasks) {
  Ref<TaskList> copy = MakeRef<TaskList>();
  if (auto* own = dynamic_cast<TaskList*>(tasks.get())) {
    copy->SetCapacity(static_cast<int32_t>(own->end() - own->begin()) + 1);
    for (const Ref<ICCRTask>& t : *own) copy->Add(t);
  } else {
    copy->AddRange(tasks);
  }
  return copy;
}

// Position 1 follows the profile's first point at the empty date, which carries no load of
// its own: a point there takes no tasks from it.
constexpr int32_t FirstLoadedPosition = 2;

}  // namespace

void TCCRPointList::Insert(int32_t index, const CObject& value) {
  AvailabilityPointList::Insert(index, value);
  Ref<IAvailabilityPoint> point = get_Item_point(index);
  if (!(point->get_Units() > 0)) return;
  Ref<ICCRPoint> ccr = CCRPointOf(point);
  Ref<TaskList> tasks;
  if (index >= FirstLoadedPosition) {
    Ref<IAvailabilityPoint> before = get_Item_point(index - 1);
    Ref<ICCRPoint> loaded = Query<ICCRPoint>(before);
    tasks = loaded && loaded->get_Tasks() ? CopyOf(loaded->get_Tasks()) : MakeRef<TaskList>();
    ccr->set_Tasks(tasks);
    // Only a split of the step before: the same tasks carry it.
    if (point->get_Units() == before->get_Units()) return;
  } else {
    tasks = MakeRef<TaskList>();
    ccr->set_Tasks(tasks);
  }
  if (CurrentTask_) tasks->Add(CurrentTask_);
}

void TCCRPointList::set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) {
  if (!CurrentTask_) {
    AvailabilityPointList::set_Item_point(index, value);
    return;
  }
  if (!value) throw ArgumentNullException(CString(u"Value"));
  Load(get_Item_point(index), value->get_Units());
}

void TCCRPointList::Load(const Ref<IAvailabilityPoint>& point, double units) {
  Ref<ICCRPoint> ccr = CCRPointOf(point);
  point->set_Units(units);
  if (!ccr->get_Tasks()) ccr->set_Tasks(MakeRef<TaskList>());
  ccr->get_Tasks()->Add(CurrentTask_);
}

void TCCRPointList::RemoveAt(int32_t index) {
  if (CurrentTask_) {
    Ref<ICCRPoint> ccr = Query<ICCRPoint>(get_Item_point(index));
    if (ccr && ccr->get_Tasks()) {
      Ref<List<Ref<ICCRTask>>> tasks = ccr->get_Tasks();
      tasks->Remove(CurrentTask_);
      if (tasks->Count() == 0) AvailabilityPointList::RemoveAt(index);
      return;
    }
  }
  AvailabilityPointList::RemoveAt(index);
}

void TCCRPointList::AddLoad(const CDateTime& start, const CDateTime& stop, double delta) {
  if (start >= stop) throw ArgumentException(ZelqoResources::StartMustBeBeforeStop());
  ZELQO_ASSERT(CurrentTask_);
  auto raised = [delta](double units) { return std::max(units + delta, 0.0); };
  Factory* factory = TCCRFactory::Shared();
  // A point at stop keeps the step it splits as it was.
  int32_t e;
  if (stop == CDateTime::MaxValue()) {
    e = Count();
  } else if (!Find(stop, e)) {
    Ref<IAvailabilityPoint> before = get_Item_point(e - 1);
    Insert(e, CObject(factory->CreateAvailabilityPoint(stop, before->get_Units(), before->get_Flags())));
  }
  // From start on, every step rises.
  int32_t s;
  if (Find(start, s)) {
    Ref<IAvailabilityPoint> at = get_Item_point(s);
    Load(at, raised(at->get_Units()));
  } else {
    Insert(s, CObject(factory->CreateAvailabilityPoint(start, raised(get_Item_point(s - 1)->get_Units()), {})));
    ++e;
  }
  for (int32_t i = s + 1; i < e; ++i) {
    Ref<IAvailabilityPoint> step = get_Item_point(i);
    Load(step, raised(step->get_Units()));
  }
}

}  // namespace zelqo
