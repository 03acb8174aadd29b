// CObjectHash: a value's GetHashCode as the hasher of the standard unordered containers, whose
// default equality is CObject's operator==.
//
//   std::unordered_set<CObject, CObjectHash> seen;
#pragma once

#include <cstddef>

#include "framework/system/CObject.h"

namespace zelqo {

struct CObjectHash {
  size_t operator()(const CObject& value) const { return static_cast<size_t>(value.GetHashCode()); }
};

}  // namespace zelqo
