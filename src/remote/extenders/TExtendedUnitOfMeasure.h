// TExtendedUnitOfMeasure: a unit of measure with the service's version, what the service last
// sent or stored of it, and its pick list. A new
// pick list raises PropertyChanged "PickList" (null and empty differ).
//
// Lifetime and thread rules: those of TUnitOfMeasure.
#pragma once

#include "projectmodel/isa95/UnitOfMeasure.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

class TExtendedUnitOfMeasure
    : public Implements<WithServiceState<Versioned<TUnitOfMeasure>, UnitFields>, IExtendedUnitOfMeasure> {
 public:
  explicit TExtendedUnitOfMeasure(const CObject& id) : Implements(id) {}

  CString get_PickList() override { return PickList_; }
  void set_PickList(const CString& value) override;

  // The unit's copy with its version and service state (the unit editor commits the copy in
  // the unit's place, and a newer version that came in meanwhile merges with it); the pick
  // list is not copied.
  CObject Clone() override;

 private:
  CString PickList_;
};

}  // namespace zelqo
