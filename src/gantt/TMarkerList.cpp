/*
 * Gives the observable collection's untyped items typed marker access, creates new markers and
 * clones the list.
 */
#include "gantt/TMarkerList.h"

#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "gantt/TMarker.h"

namespace zelqo {

// A null item comes back as null, while an item that is no IMarker raises InvalidCastException, so
// the two cases stay distinct.
Ref<IMarker> TMarkerList::get_Item_marker(int32_t index) {
  const CObject item = get_Item(index);
  if (item.IsNull()) return nullptr;
  Ref<IMarker> marker = Query<IMarker>(item.ToInterface());
  if (!marker) throw InvalidCastException(CString(u"Invalid class typecast"));
  return marker;
}

void TMarkerList::set_Item_marker(int32_t index, const Ref<IMarker>& value) { set_Item(index, CObject(value)); }

CObject TMarkerList::AddingNew() { return CObject(Ref<IMarker>(MakeRef<TMarker>())); }

CObject TMarkerList::Clone() {
  Ref<TMarkerList> copy = MakeRef<TMarkerList>();
  if (Capacity() > 0) copy->SetCapacity(Capacity());
  for (int32_t i = 0; i < Count(); ++i) {
    const CObject item = get_Item(i);
    Ref<ICloneable> cloneable = item.IsNull() ? nullptr : Query<ICloneable>(item.ToInterface());
    // Null items are added too, which keeps every index the same in the copy.
    copy->Add(cloneable ? cloneable->Clone() : item);
  }
  return CObject(Ref<IMarkerList>(copy));
}

}  // namespace zelqo
