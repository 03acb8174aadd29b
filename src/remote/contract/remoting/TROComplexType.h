// TROComplexType: the base of every struct and array that the service contract passes.
// Reference-counted (a CObject can carry one; Ref is its ownership); a value reads and writes
// itself through a TROSerializer, and copies itself from another value with Assign.
//
// Thread rules: a value is used by one thread at a time.
#pragma once

#include "framework/system/BaseInterface.h"
#include "remote/contract/remoting/TROClass.h"

namespace zelqo {

class TROSerializer;

class TROComplexType : public TBaseInterfacedObject {
 public:
  virtual const TROClass& GetClass() const = 0;

  // Copies what the source shares with this value. At the root nothing is copied from
  // another complex value, and a source that is none (or null) raises EROException.
  virtual void Assign(TObject* source);
  virtual void ReadComplex(TROSerializer& serializer) = 0;
  virtual void WriteComplex(TROSerializer& serializer) = 0;

  // Asks the memory ahead of a walk for what this value will read, in stages, each reading
  // only what the one before fetched: stage 0 what the value holds itself, stage 1 the
  // values it refers to, later stages the same within those. Fetches nothing by default.
  virtual void Prefetch(int stage) const noexcept { (void)stage; }

  // The class name.
  CString ToString() override;
};

}  // namespace zelqo
