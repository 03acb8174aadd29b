/*
 * Adds typed access to array lists of CObject: plain intervals are wrapped in new objects on the
 * way in, and items are cast back to their interface on the way out. Storage and index checks stay
 * with the untyped get_Item, set_Item and Add.
 */
#include "projectmodel/TimeIntervalList.h"

#include "framework/system/CException.h"
#include "projectmodel/TimeIntervalObjects.h"
#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

TimeInterval TimeIntervalList::get_Item_interval(int32_t index) {
  Ref<ITimeInterval> item = internal::CastItem<ITimeInterval>(get_Item(index));
  if (!item) throw NullReferenceException();
  return item->get_Interval();
}

void TimeIntervalList::set_Item_interval(int32_t index, const TimeInterval& value) {
  set_Item(index, CObject(Ref<ITimeInterval>(MakeRef<TInterfacedTimeInterval>(value))));
}

int32_t TimeIntervalList::Add(const TimeInterval& value) {
  return Add(CObject(Ref<ITimeInterval>(MakeRef<TInterfacedTimeInterval>(value))));
}

Ref<IScheduledInterval> TScheduledIntervalList::get_Item_interval(int32_t index) {
  // A null item comes back as a null reference here; TimeIntervalList raises instead.
  return internal::CastItem<IScheduledInterval>(get_Item(index));
}

void TScheduledIntervalList::set_Item_interval(int32_t index, const Ref<IScheduledInterval>& value) {
  set_Item(index, CObject(value));
}

int32_t TScheduledIntervalList::Add(const TimeInterval& value) {
  return Add(CObject(Ref<IScheduledInterval>(MakeRef<TScheduledInterval>(value))));
}

// The explicit CObject selects the inherited untyped Add, so this overload does not call itself.
int32_t TScheduledIntervalList::Add(const Ref<IScheduledInterval>& value) { return Add(CObject(value)); }

CObject TScheduledIntervalList::Clone() {
  auto copy = MakeRef<TScheduledIntervalList>(Ref<ICollection>::Retain(this));
  return CObject(Ref<IScheduledIntervalList>(copy));
}

}  // namespace zelqo
