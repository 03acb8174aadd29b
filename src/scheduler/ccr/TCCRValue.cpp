/*
 * Converts between the list's untyped elements and load values, and orders those values for
 * sorting by descending load factor.
 */
#include "scheduler/ccr/TCCRValue.h"

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo {

namespace {

Ref<ICCRValue> ValueOf(const CObject& value) { return CObjectCast<Ref<ICCRValue>>::Default()->ReverseCast(value); }

}  // namespace

TCCRValue::TCCRValue(const Ref<IBaseInterface>& resourceOrClass, const Ref<ICCRPoint>& point, double loadFactor)
    : Point_(point), ResourceOrClass_(resourceOrClass), LoadFactor_(loadFactor) {}

Ref<ICCRValue> TCCRValueList::get_Item_value(int32_t index) { return ValueOf(get_Item(index)); }

void TCCRValueList::set_Item_value(int32_t index, const Ref<ICCRValue>& value) { set_Item(index, CObject(value)); }

// The sign is turned round to get descending order: 1.25 against 0.5 gives -1, so 1.25 goes first,
// and 0.5 against 1.25 gives 1.
int32_t TCCRValue_ListSorter::Compare(const CObject& x, const CObject& y) {
  const double a = ValueOf(x)->get_LoadFactor(), b = ValueOf(y)->get_LoadFactor();
  if (b > a) return 1;
  return b == a ? 0 : -1;
}

}  // namespace zelqo
