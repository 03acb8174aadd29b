/*
 * Answers an interface query on the date-changing arguments with their cancel interface or null.
 */
#include "timebar/TimebarEvents.h"

namespace zelqo {

Ref<IInterface> DateChangingEventArgs::QueryInterface(const GUID& iid) {
  if (iid == IDateChangingEventArgs::IID) return Ref<IInterface>::Retain(static_cast<IDateChangingEventArgs*>(this));
  return nullptr;
}

}  // namespace zelqo
