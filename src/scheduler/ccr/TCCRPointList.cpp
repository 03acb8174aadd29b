#include "scheduler/ccr/TCCRPointList.h"

#include "framework/collections/generic/CList.h"

namespace zelqo {

namespace {

Ref<ICCRPoint> CCRPointOf(const Ref<IAvailabilityPoint>& point) {
  return CObjectCast<Ref<ICCRPoint>>::Default()->ReverseCast(CObject(point));
}

// Position 1 follows the profile's first point at the empty date, which carries no load of
// its own: a point there takes no tasks from it.
constexpr int32_t FirstLoadedPosition = 2;

}  // namespace

void TCCRPointList::Insert(int32_t index, const CObject& value) {
  AvailabilityPointList::Insert(index, value);
  Ref<IAvailabilityPoint> point = get_Item_point(index);
  if (!(point->get_Units() > 0)) return;
  Ref<List<Ref<ICCRTask>>> tasks = MakeRef<CList<Ref<ICCRTask>>>();
  CCRPointOf(point)->set_Tasks(tasks);
  if (index >= FirstLoadedPosition) {
    Ref<IAvailabilityPoint> before = get_Item_point(index - 1);
    if (Ref<ICCRPoint> loaded = Query<ICCRPoint>(before); loaded && loaded->get_Tasks())
      tasks->AddRange(loaded->get_Tasks());
    // Only a split of the step before: the same tasks carry it.
    if (point->get_Units() == before->get_Units()) return;
  }
  if (CurrentTask_) tasks->Add(CurrentTask_);
}

void TCCRPointList::set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) {
  if (!CurrentTask_) {
    AvailabilityPointList::set_Item_point(index, value);
    return;
  }
  if (!value) throw ArgumentNullException(CString(u"Value"));
  Ref<IAvailabilityPoint> point = get_Item_point(index);
  Ref<ICCRPoint> ccr = CCRPointOf(point);
  point->set_Units(value->get_Units());
  if (!ccr->get_Tasks()) ccr->set_Tasks(MakeRef<CList<Ref<ICCRTask>>>());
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

}  // namespace zelqo
