/*
 * Reports pick list changes only when the value differs, and clones a unit with its version,
 * adding the service state only when this unit has one.
 */
#include "remote/extenders/TExtendedUnitOfMeasure.h"

namespace zelqo {

void TExtendedUnitOfMeasure::set_PickList(const CString& value) {
  if (CString::Equals(PickList_, value)) return;
  PickList_ = value;
  OnPropertyChanged(CString(u"PickList"));
}

CObject TExtendedUnitOfMeasure::Clone() {
  CObject copy = WithVersion(TUnitOfMeasure::Clone());
  if (auto state = Query<IServiceState<UnitFields>>(copy.ToInterface()); state && get_ServiceState())
    state->set_ServiceState(*get_ServiceState());
  return copy;
}

}  // namespace zelqo
