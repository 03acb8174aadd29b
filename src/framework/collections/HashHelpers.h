// Prime bucket counts for CHashtable.
#pragma once

#include <cstdint>

namespace zelqo {

class HashHelpers {
 public:
  HashHelpers() = delete;

  // The smallest prime of the size table at or above min; beyond the table the next prime
  // found by trial division. A negative min raises ArgumentException "Arg_HTCapacityOverflow".
  static int32_t GetPrime(int32_t min);
  // Trial division; 2 is the only even prime (and 1 counts as prime, as the table never
  // asks for it).
  static bool IsPrime(int32_t candidate);
};

}  // namespace zelqo
