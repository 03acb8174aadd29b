#include "remote/extenders/TExtendedUnitOfMeasure.h"

namespace zelqo {

void TExtendedUnitOfMeasure::set_PickList(const CString& value) {
  if (CString::Equals(PickList_, value)) return;
  PickList_ = value;
  OnPropertyChanged(CString(u"PickList"));
}

CObject TExtendedUnitOfMeasure::Clone() { return WithVersion(TUnitOfMeasure::Clone()); }

}  // namespace zelqo
