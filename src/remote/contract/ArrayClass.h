// ArrayClass: the identity of one array class of the contract, with its element class (none
// for Int64Array). One static instance per class.
#pragma once

#include "remote/contract/remoting/TROClass.h"

namespace zelqo::contract {

class ArrayClass : public TROClass {
 public:
  ArrayClass(const char* name, Factory create, const TROClass* itemClass)
      : TROClass(TROClassKind::Array, name, nullptr, create), ItemClass_(itemClass) {}

  const TROClass* ItemClass() const noexcept { return ItemClass_; }

 private:
  const TROClass* ItemClass_;
};

}  // namespace zelqo::contract
