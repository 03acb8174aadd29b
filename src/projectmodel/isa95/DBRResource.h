// TDBRResource: the resource the default factory makes for every resource: an ISA-95
// resource that says whether it is a capacity-constrained resource (CCRType, Never at
// creation). The resource editor binds a field named "CCRType" to the published property.
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/system/TypeInfo.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/isa95/S95Resource.h"

namespace zelqo {

// The names of CCRTypeFlag by ordinal, for its published property.
extern constinit TypeInfo CCRTypeFlagTypeInfo;

class TDBRResource : public Implements<TS95Resource, IDBRResource> {
 public:
  explicit TDBRResource(const CObject& id) : Implements(id) {}

  CCRTypeFlag get_CCRType() override { return CCRType_; }
  // Raises "CCRType" only when the value changes.
  void set_CCRType(CCRTypeFlag value) override;

 protected:
  CCRTypeFlag CCRType_ = CCRType_Never;
};

}  // namespace zelqo
