// Versioned<Base>: a model class that also carries the service's version of the object
// (IVersionedObject). The extended model classes stand on it:
//
//   class TExtendedTaskDependency : public Versioned<TTaskDependency> { using Versioned::Versioned; };
//
// The version is stored without any notice; copies decide themselves whether it travels.
#pragma once

#include <cstdint>

#include "framework/system/CObject.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

template <class Base>
class Versioned : public Implements<Base, IVersionedObject> {
 public:
  using Implements<Base, IVersionedObject>::Implements;

  int64_t GetVersion() override { return Version_; }
  void SetVersion(int64_t value) override { Version_ = value; }

 protected:
  // Gives copy this object's version (a copy made by a factory of unversioned classes
  // has none to take).
  CObject WithVersion(const CObject& copy) {
    if (Ref<IVersionedObject> versioned = Query<IVersionedObject>(copy.ToInterface())) versioned->SetVersion(Version_);
    return copy;
  }

  int64_t Version_ = 0;
};

}  // namespace zelqo
