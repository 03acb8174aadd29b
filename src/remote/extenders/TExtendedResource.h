// TExtendedResource: the application's one resource class, a drum-buffer-rope resource with
// the service's version, what the service last sent or stored of it and the service user
// linked to it. Writing another UserID raises
// PropertyChanged "UserID".
//
// Lifetime and thread rules: those of TDBRResource.
#pragma once

#include <cstdint>

#include "projectmodel/isa95/DBRResource.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

class TExtendedResource
    : public Implements<WithServiceState<Versioned<TDBRResource>, ResourceFields>, IExtendedResource> {
 public:
  explicit TExtendedResource(const CObject& id) : Implements(id) {}

  int64_t get_UserID() override { return UserID_; }
  void set_UserID(int64_t value) override;

  // The resource's copy with its UserID and version.
  CObject Clone() override;

 private:
  int64_t UserID_ = 0;
};

}  // namespace zelqo
