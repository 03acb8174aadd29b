/*
 * Stores a new UserID before raising its change notice, so listeners read the new value, and
 * completes the base class's clone through interface queries.
 */
#include "remote/extenders/TExtendedResource.h"

namespace zelqo {

void TExtendedResource::set_UserID(int64_t value) {
  if (UserID_ == value) return;
  UserID_ = value;
  OnPropertyChanged(CString(u"UserID"));
}

CObject TExtendedResource::Clone() {
  CObject copy = TDBRResource::Clone();
  if (Ref<IExtendedResource> resource = Query<IExtendedResource>(copy.ToInterface())) resource->set_UserID(UserID_);
  return WithVersion(copy);
}

}  // namespace zelqo
